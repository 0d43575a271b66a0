#!/usr/bin/env bash
# Exit 0 when the CTest log holds at least one failed test and every failed test passed
# its own body and then died in LeakSanitizer's tracer; exit 1 otherwise.
set -euo pipefail
log=${1:?usage: only-tracer-crashes.sh LastTest.log}
[ -f "$log" ] || exit 1
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $0; tracer = 0; passed = 0; next }
  /Tracer caught signal/ { tracer = 1 }
  /^\[  PASSED  \]/ { passed = 1 }
  /^Test Failed\./ { failed++; if (!(tracer && passed)) other++ }
  END { exit (failed > 0 && other == 0) ? 0 : 1 }
' "$log"
