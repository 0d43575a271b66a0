#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-30}
scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DJH_FUZZ=ON -DJH_TESTS=OFF -DJH_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"
shopt -s nullglob
# The targets run side by side, as many at once as there are cores; each is one process.
run_one() {
  local bin=$1 name corpus work log rc
  name=$(basename "$bin")
  corpus=tests/fuzz/corpus/${name#fuzz_}
  work=$(mktemp -d)
  log=build-fuzz/$name.log
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  set +e
  "$bin" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -max_len=65536 "$work" >"$log" 2>&1
  rc=$?
  set -e
  rm -rf "$work"
  echo "fuzz: $name for ${SECONDS_EACH}s: exit $rc"
  # A failure shows the sanitizer's report, not only the reproducer's name.
  if [ "$rc" -ne 0 ]; then grep -m 1 -A 30 -E '^==[0-9]+==|^ERROR|deadly signal' "$log" || true; fi
  tail -n 3 "$log"
  return "$rc"
}
export -f run_one
export SECONDS_EACH
targets=()
for bin in build-fuzz/tests/fuzz/fuzz_*; do
  [ -x "$bin" ] && targets+=("$bin")
done
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$1"' _ {}
