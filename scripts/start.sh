#!/usr/bin/env bash
# Installs what the build needs, builds the program and its tools (not the tests) and starts
# it. The first time it creates a server folder with a company and a general database, asking
# for the first administrator and the company's name, and stores a named connection to it for
# the login dialog.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build_program
BIN="$ROOT/build/default/app"
SERVER="${TESSELA_SERVIDOR:-${XDG_DATA_HOME:-$HOME/.local/share}/Tessela/servidor}"
if [ ! -e "$SERVER/servidor.db" ]; then
  echo "Creating the server folder $SERVER"
  "$ROOT/build/default/tools/tessela-criar-servidor" --servidor "$SERVER" --empresa Empresa --geral TabelasQVR \
    --registrar-conexao "Tessela" --arquivo-de-conexoes "$BIN/qvr.conexao.ini"
fi
exec "$BIN/TesselaDuzad" "$@"
