#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs all tests.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build_all
cd "$ROOT"
ctest --preset default -j "$(nproc)"
# The translator under sanitizers, for a bounded time.
bash "$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
