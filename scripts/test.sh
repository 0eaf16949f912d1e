#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs all tests, the PostgreSQL
# provider's included against a private cluster made for the run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build_all
cd "$ROOT"
PG_DIR="$(mktemp -d)"
stop_cluster() {
  bash "$ROOT/scripts/pg-cluster.sh" stop "$PG_DIR" || true
  rm -rf "$PG_DIR"
}
trap stop_cluster EXIT
bash "$ROOT/scripts/pg-cluster.sh" start "$PG_DIR"
# shellcheck disable=SC1091
source "$PG_DIR/env"
ctest --preset default -j "$(nproc)"
# The operator suite again, under the sanitizers.
bash "$ROOT/scripts/sanitizers.sh"
# The translator under sanitizers, for a bounded time.
bash "$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
