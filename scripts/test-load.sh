#!/usr/bin/env bash
# The tests under load: twice as many test jobs as cores while one busy loop per core runs beside
# them. No test may depend on the machine's speed, so this passes whenever scripts/test.sh does.
#   scripts/test-load.sh                    the normal build in build/ (made by scripts/test.sh)
#   scripts/test-load.sh build-asan         the sanitizer build
#   scripts/test-load.sh build -R Mall --repeat until-fail:20    more ctest arguments
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
[ $# -gt 0 ] && shift
if [ ! -f "$BUILD/CTestTestfile.cmake" ]; then
  echo "no test build in $BUILD: run scripts/test.sh (or scripts/test.sh --sanitize) first" >&2
  exit 2
fi
source scripts/sanitizer-env.sh
CORES=$(nproc)
busy=()
stop_busy() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for ((i = 0; i < CORES; i++)); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
echo "load: $CORES busy loops, $((2 * CORES)) test jobs"
ctest --test-dir "$BUILD" --output-on-failure -j $((2 * CORES)) "$@"
