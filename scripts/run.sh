#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts the client. With no account
# service given (JIANGHU_GAME_ACCOUNT_HOST unset) it first starts the bundled stand-in server on
# loopback, on free ports, in local play, and points the client at it. Arguments go to the client
# (e.g. --edition store, --offscreen); STANDIN_SCENARIO picks a fixture scenario (by default "world",
# where every road of the game answers); JIANGHU_JOBS
# bounds the build's parallel jobs (every core by default); JIANGHU_TRACE=1 turns the trace on.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
JOBS=${JIANGHU_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja "${launcher[@]}" >/dev/null
cmake --build build -j "$JOBS" --target jianghu jianghu-standin

STANDIN_PID=""
cleanup() { if [ -n "$STANDIN_PID" ]; then kill "$STANDIN_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT

store=0
for a in "$@"; do [ "$a" = store ] && store=1; done

if [ -z "${JIANGHU_GAME_ACCOUNT_HOST:-}" ]; then
  PORTS=$(mktemp)
  trace=(--quiet)
  if [ "${JIANGHU_TRACE:-0}" = 1 ]; then trace=(); fi
  scenario=${STANDIN_SCENARIO:-world}
  build/tools/standin/jianghu-standin --http-port 0 --game-port 0 --local-play "${trace[@]}" \
    --scenario "$scenario" >"$PORTS" &
  STANDIN_PID=$!
  for _ in $(seq 100); do grep -q '^standin account=' "$PORTS" && break; sleep 0.1; done
  line=$(grep -m1 '^standin http=' "$PORTS" || true)
  if [ -z "$line" ]; then echo "run: the stand-in server did not start" >&2; exit 1; fi
  http=${line#*http=}; http=${http%% *}
  export JIANGHU_GAME_ACCOUNT_HOST=${http%:*}
  export JIANGHU_GAME_ACCOUNT_PORT=${http##*:}
  export JIANGHU_GAME_STORE_ACCOUNT_HOST=$JIANGHU_GAME_ACCOUNT_HOST
  export JIANGHU_GAME_STORE_ACCOUNT_PORT=$JIANGHU_GAME_ACCOUNT_PORT
  echo "run: the stand-in server answers on $http (scenario $scenario; it keeps nothing after it stops)"
  account=$(grep -m1 '^standin account=' "$PORTS" || true)
  passport=${account#*account=}; passport=${passport%% *}
  password=${account#*password=}; password=${password%% *}
  if [ "$store" = 1 ]; then
    echo "run: the store edition signs in by itself as the test user orca_${JIANGHU_STORE_LOCAL_SIGN_IN_CODE:-1001}"
  elif [ -n "$passport" ] && [ "$passport" != none ]; then
    echo "run: log in with account $passport, password $password, or tap \"fast\" to register a new account"
  else
    echo "run: tap \"fast\" on the login screen to register a new account"
  fi
  rm -f "$PORTS"
fi

echo "run: Ctrl-C stops the client"
build/jianghu "$@"
