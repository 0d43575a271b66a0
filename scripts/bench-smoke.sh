#!/usr/bin/env bash
# Runs every benchmark of a build once, briefly, and fails naming each
# one that crashes, exits non-zero or reports an error (no data found, no renderer, a wrong
# result). The figures are not judged here: a target missed (a cost ratio, a memory bound) is
# listed, as is a benchmark that needs a display or Xvfb the machine lacks.
#   scripts/bench-smoke.sh BUILD_DIR        (JOBS=n benchmarks at a time, default: every core)
set -uo pipefail

BUILD=${1:?usage: scripts/bench-smoke.sh BUILD_DIR}
JOBS=${JOBS:-$(nproc)}
OUT="$BUILD/bench-smoke"
mkdir -p "$OUT"
mapfile -t BENCHES < <(find "$BUILD/bench" -maxdepth 1 -type f -name 'bench_*' -perm -u+x | sort)
if [ "${#BENCHES[@]}" -eq 0 ]; then
  echo "bench-smoke: no benchmarks under $BUILD/bench (configure with -DJH_BENCH=ON and build)" >&2
  exit 1
fi

run_one() {
  local exe=$1 out=$2 name t0 rc err
  name=$(basename "$exe")
  t0=$(date +%s)
  env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_BATCHING=1 LP_NUM_THREADS=1 \
      timeout 600 "$exe" --benchmark_min_time=0.01 >"$out/$name.log" 2>&1
  rc=$?
  local took="$(( $(date +%s) - t0 )) s"
  err=$(grep -o "ERROR OCCURRED: .*" "$out/$name.log" | head -1)
  if [ $rc -ne 0 ]; then
    echo "FAIL $name: exit $rc after $took (see $out/$name.log)"
  elif [ -z "$err" ]; then
    echo "ok   $name ($took)"
  elif echo "$err" | grep -Eq "costs more than|grew|grows by|memory"; then
    echo "ok   $name ($took; figure not judged: ${err#ERROR OCCURRED: })"
  elif echo "$err" | grep -Eq "no display|Xvfb"; then
    echo "ok   $name ($took; not run here: ${err#ERROR OCCURRED: })"
  else
    echo "FAIL $name: ${err#ERROR OCCURRED: } (see $out/$name.log)"
  fi
}
export -f run_one

start=$SECONDS
results=$(printf '%s\n' "${BENCHES[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$1" "$2"' _ {} "$OUT")
echo "$results" | sort
failed=$(echo "$results" | grep -c '^FAIL' || true)
echo "bench-smoke: ${#BENCHES[@]} benchmarks, $failed failed, $((SECONDS - start)) s"
[ "$failed" -eq 0 ]
