#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts the client. With no account
# service given (JIANGHU_GAME_ACCOUNT_HOST unset) it first starts the bundled stand-in server on
# loopback, on free ports, and points the client at it. Arguments go to the client
# (e.g. --edition store, --offscreen); STANDIN_SCENARIO picks a fixture scenario.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target jianghu jianghu-standin

STANDIN_PID=""
cleanup() { if [ -n "$STANDIN_PID" ]; then kill "$STANDIN_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT

if [ -z "${JIANGHU_GAME_ACCOUNT_HOST:-}" ]; then
  PORTS=$(mktemp)
  build/tools/standin/jianghu-standin --http-port 0 --game-port 0 \
    --scenario "${STANDIN_SCENARIO:-default}" >"$PORTS" &
  STANDIN_PID=$!
  for _ in $(seq 100); do grep -q '^standin http=' "$PORTS" && break; sleep 0.1; done
  line=$(grep -m1 '^standin http=' "$PORTS" || true)
  if [ -z "$line" ]; then echo "run: the stand-in server did not start" >&2; exit 1; fi
  echo "run: $line"
  http=${line#*http=}; http=${http%% *}
  export JIANGHU_GAME_ACCOUNT_HOST=${http%:*}
  export JIANGHU_GAME_ACCOUNT_PORT=${http##*:}
  export JIANGHU_GAME_STORE_ACCOUNT_HOST=$JIANGHU_GAME_ACCOUNT_HOST
  export JIANGHU_GAME_STORE_ACCOUNT_PORT=$JIANGHU_GAME_ACCOUNT_PORT
fi

export JIANGHU_TRACE=${JIANGHU_TRACE:-1}
build/jianghu "$@"
