#!/usr/bin/env bash
# Builds the operator suite under the address and undefined-behaviour sanitizers (preset
# "sanitizers", build/sanitizers) and runs it: any report fails the run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
use_ccache
cd "$ROOT"
cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers -j "$(nproc)"
echo "The operator suite under the sanitizers"
cd build/sanitizers/tests/operador
FONTCONFIG_FILE="$ROOT/tests/fontes/base.conf" QT_QPA_PLATFORM=offscreen TESSELA_SOURCE_DIR="$ROOT" TESSELA_DICIONARIO="$ROOT/build/sanitizers/app/QVR_Tessela.DicD" \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ./test_operador
