#!/usr/bin/env bash
# Builds the operator suite under the address and undefined-behaviour sanitizers (preset
# "sanitizers", build/sanitizers) and runs it: any report fails the run. The suite runs as
# one shard of its tests per core, side by side (SANITIZER_SHARDS sets how many).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
use_ccache
cd "$ROOT"
fase "configuração (sanitizadores)" cmake --preset sanitizers >/dev/null
fase "compilação (sanitizadores)" cmake --build --preset sanitizers -j "$(nproc)"

# Runs every shard and waits for all; each shard's output goes to its own file, shown when it
# fails.
rodar_fatias() {
  local fatias="$1" saidas="$2"
  local pids=() i status=0
  for ((i = 0; i < fatias; i++)); do
    GTEST_TOTAL_SHARDS="$fatias" GTEST_SHARD_INDEX="$i" ./test_operador >"$saidas/fatia-$i.txt" 2>&1 &
    pids+=($!)
  done
  for ((i = 0; i < fatias; i++)); do
    if ! wait "${pids[$i]}"; then
      echo "A fatia $i de $fatias da suíte do operador falhou sob os sanitizadores:" >&2
      cat "$saidas/fatia-$i.txt" >&2
      status=1
    fi
  done
  for ((i = 0; i < fatias; i++)); do
    grep -hE '^\[  PASSED  \]|^\[  FAILED  \]' "$saidas/fatia-$i.txt" | sed "s/^/  fatia $i: /"
  done
  return "$status"
}

fatias="${SANITIZER_SHARDS:-$(nproc)}"
echo "The operator suite under the sanitizers, in $fatias shards"
saidas="$ROOT/build/sanitizers/fatias"
rm -rf "$saidas"
mkdir -p "$saidas"
cd build/sanitizers/tests/operador
export FONTCONFIG_FILE="$ROOT/tests/fontes/base.conf" QT_QPA_PLATFORM=offscreen TESSELA_SOURCE_DIR="$ROOT" \
  TESSELA_DICIONARIO="$ROOT/build/sanitizers/app/QVR_Tessela.DicD" \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fase "suíte do operador (sanitizadores)" rodar_fatias "$fatias" "$saidas"
