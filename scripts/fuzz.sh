#!/usr/bin/env bash
# Builds the translator's fuzz target under sanitizers (preset "fuzz", build/fuzz) and runs it
# for a bounded time: scripts/fuzz.sh [seconds]. FUZZ_SEED repeats an earlier run; an input
# that crashes, trips a sanitizer or hangs is kept in build/fuzz/findings and fails the run.
# Replay one with: build/fuzz/fuzz/tessela_fuzz_translator --replay <file>
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
use_ccache
cd "$ROOT"
seconds="${1:-60}"
# A fixed seed keeps the test command repeatable; FUZZ_SEED explores others.
seed="${FUZZ_SEED:-20261217}"
fase "configuração (fuzz)" cmake --preset fuzz >/dev/null
fase "compilação (fuzz)" cmake --build --preset fuzz -j "$(nproc)"
findings="$ROOT/build/fuzz/findings"
rm -rf "$findings"
mkdir -p "$findings"
echo "Fuzzing the translator for ${seconds} s, seed ${seed} (FUZZ_SEED=${seed} repeats it)"
status=0
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  fase "fuzz" build/fuzz/fuzz/tessela_fuzz_translator --seconds "$seconds" --seed "$seed" --findings "$findings" \
  tests/platform/db/tsql/corpus.txt fuzz/seeds.txt || status=$?
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
  echo "The fuzz target found a fault (seed ${seed}); inputs kept in ${findings}:" >&2
  ls -l "$findings" >&2
  exit 1
fi
