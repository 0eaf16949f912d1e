#!/usr/bin/env bash
# Builds the translator's fuzz target in the sanitizer build (preset "sanitizers",
# build/sanitizers, address and undefined-behaviour sanitizers, the libraries the operator suite
# under the sanitizers uses) and runs it for a bounded time: scripts/fuzz.sh [seconds]. One run
# per core, side by side, each from its own seed (FUZZ_SEED, FUZZ_SEED+1, ...; FUZZ_JOBS sets
# how many); an input that crashes, trips a sanitizer or hangs is kept in build/fuzz/findings
# and fails the run. Replay one with: build/sanitizers/fuzz/tessela_fuzz_translator --replay <file>
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
use_ccache
cd "$ROOT"
seconds="${1:-60}"
# A fixed seed keeps the test command repeatable; FUZZ_SEED explores others.
seed="${FUZZ_SEED:-20261217}"
jobs="${FUZZ_JOBS:-$(nproc)}"
# Already configured and built by scripts/sanitizers.sh in the test command.
if [ ! -f build/sanitizers/CMakeCache.txt ]; then
  fase "configuração (fuzz)" cmake --preset sanitizers >/dev/null
fi
fase "compilação (fuzz)" cmake --build build/sanitizers --target tessela_fuzz_translator -j "$(nproc)"
findings="$ROOT/build/fuzz/findings"
rm -rf "$findings"
mkdir -p "$findings" "$ROOT/build/fuzz/saidas"

fuzz_lado_a_lado() {
  local pids=() i status=0
  for ((i = 0; i < jobs; i++)); do
    build/sanitizers/fuzz/tessela_fuzz_translator --seconds "$seconds" --seed "$((seed + i))" --findings "$findings" \
      tests/platform/db/tsql/corpus.txt fuzz/seeds.txt >"$ROOT/build/fuzz/saidas/fuzz-$i.txt" 2>&1 &
    pids+=($!)
  done
  for ((i = 0; i < jobs; i++)); do
    if ! wait "${pids[$i]}"; then
      cat "$ROOT/build/fuzz/saidas/fuzz-$i.txt" >&2
      status=1
    fi
    tail -n 1 "$ROOT/build/fuzz/saidas/fuzz-$i.txt"
  done
  return "$status"
}

echo "Fuzzing the translator for ${seconds} s in ${jobs} runs, seeds ${seed} to $((seed + jobs - 1)) (FUZZ_SEED=${seed} repeats them)"
status=0
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  fase "fuzz" fuzz_lado_a_lado || status=$?
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
  echo "The fuzz target found a fault (seeds from ${seed}); inputs kept in ${findings}:" >&2
  ls -l "$findings" >&2
  exit 1
fi
