#!/usr/bin/env bash
# The test command: installs what is missing, configures, builds and runs every test.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#   scripts/test.sh --software   normal build in build/, every test on SDL's software renderer
#                                (the same with JH_TEST_SOFTWARE=1 in the environment)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build
EXTRA=()
# The shuffled whole-program runs (CTest label "shuffle") look for tests that lean on each other;
# that does not depend on the renderer or the sanitizers, so only the normal pass runs them, and
# the other two passes stay affordable.
CTEST_EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
  BUILD=build-asan
  # Optimised, so that faults which only inlining shows (a pair of allocation forms split over
  # files) are seen too.
  EXTRA=(-DJH_SANITIZE=ON -DJH_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  CTEST_EXTRA=(-LE shuffle)
fi
# JH_WERROR=1 (CI's normal build) turns the build's warnings into errors.
if [ "$BUILD" = build ] && [ "${JH_WERROR:-0}" = "1" ]; then
  EXTRA+=(-DJH_WERROR=ON)
fi
if [ "${1:-}" = "--software" ] || [ "${JH_TEST_SOFTWARE:-0}" = "1" ]; then
  # SDL takes the render driver from the environment over the client's own choice.
  export SDL_RENDER_DRIVER=software
  CTEST_EXTRA=(-LE shuffle)
fi

scripts/setup.sh
JOBS=$(nproc)
cmake -S . -B "$BUILD" -G Ninja "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
source scripts/sanitizer-env.sh
set +e
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 300 "${CTEST_EXTRA[@]}"
rc=$?
set -e
# LeakSanitizer's own stop-the-world tracer can crash at the exit of a test that passed
# ("Tracer caught signal 11", no leak report). The known cause is switched off in
# sanitizer-env.sh; should another show, the failed tests run once more when every failure is
# that crash, and any other failure stands.
if [ "$rc" -ne 0 ] && [ "$BUILD" = build-asan ] &&
   scripts/only-tracer-crashes.sh "$BUILD/Testing/Temporary/LastTest.log"; then
  echo "only LeakSanitizer tracer crashes failed: running those tests again"
  ctest --test-dir "$BUILD" --output-on-failure --rerun-failed --timeout 600 "${CTEST_EXTRA[@]}"
  rc=$?
fi
exit "$rc"
