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
# The tests see the fonts every test machine has and no others; the report suites then run again
# with families that stand in for Arial, Courier and the generic names on other desktops.
FONTCONFIG_FILE="$ROOT/tests/fontes/base.conf" ctest --preset default -j "$(nproc)"
FONTCONFIG_FILE="$ROOT/tests/fontes/extras.conf" ctest --preset default -j "$(nproc)" -L relatorios
# The operator suite again, under the sanitizers.
bash "$ROOT/scripts/sanitizers.sh"
# The translator under sanitizers, for a bounded time.
bash "$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
