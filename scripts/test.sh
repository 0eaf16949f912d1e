#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs all tests, the PostgreSQL
# provider's included against a private cluster made for the run. At its end it prints the
# wall and CPU time of each phase and the slowest test programs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
mkdir -p "$ROOT/build"
export TESSELA_FASES="$ROOT/build/fases.tsv"
: >"$TESSELA_FASES"
LOGS=("$ROOT/build/ctest-base.log" "$ROOT/build/ctest-relatorios.log")
rm -f "${LOGS[@]}"
PG_DIR="$(mktemp -d)"
ao_sair() {
  bash "$ROOT/scripts/pg-cluster.sh" stop "$PG_DIR" >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
  bash "$ROOT/scripts/tempos.sh" "$TESSELA_FASES" "${LOGS[@]}"
}
trap ao_sair EXIT
build_all
cd "$ROOT"
fase "cluster PostgreSQL" bash "$ROOT/scripts/pg-cluster.sh" start "$PG_DIR"
# shellcheck disable=SC1091
source "$PG_DIR/env"
# The tests see the fonts every test machine has and no others; the report suites then run again
# with families that stand in for Arial, Courier and the generic names on other desktops.
FONTCONFIG_FILE="$ROOT/tests/fontes/base.conf" \
  fase "testes" ctest --preset default -j "$(nproc)" --output-log "${LOGS[0]}"
FONTCONFIG_FILE="$ROOT/tests/fontes/extras.conf" \
  fase "testes de relatórios" ctest --preset default -j "$(nproc)" -L relatorios --output-log "${LOGS[1]}"
# The operator suite again, under the sanitizers.
bash "$ROOT/scripts/sanitizers.sh"
# The translator under sanitizers, for a bounded time.
bash "$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
