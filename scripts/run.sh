#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts the client. With no server given
# (JIANGHU_SERVER_LIST unset) it starts the bundled stand-in server on loopback and plays against it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target jianghu

STANDIN_PID=""
cleanup() { [ -n "$STANDIN_PID" ] && kill "$STANDIN_PID" 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "${JIANGHU_SERVER_LIST:-}" ] && [ -x build/tools/standin/jianghu-standin ]; then
  cmake --build build -j "$(nproc)" --target jianghu-standin
  PORTS=$(mktemp)
  build/tools/standin/jianghu-standin --print-ports >"$PORTS" &
  STANDIN_PID=$!
  for _ in $(seq 50); do grep -q http "$PORTS" && break; sleep 0.1; done
  cat "$PORTS"
fi

export JIANGHU_TRACE=${JIANGHU_TRACE:-1}
build/jianghu "$@"
