#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds (warnings are errors)
# and runs every test headless; the tests labelled wm start their own Xvfb
# display with openbox (tests/wm/run_under_wm.sh). Arguments go to ctest.
#   scripts/test.sh --sanitize [ctest arguments]
# builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer
# (leak checks on) and runs every test there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"

if [ "${1:-}" = "--sanitize" ]; then
  shift
  export VELQUARTO_BUILD_DIR="${VELQUARTO_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
  export VELQUARTO_CMAKE_ARGS="-DVELQUARTO_SANITIZE=ON -DVELQUARTO_BUILD_BENCH=OFF"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:${LSAN_OPTIONS:-}"
else
  bash "$root/scripts/check_format.sh"
fi
bash "$root/scripts/build.sh"
build="${VELQUARTO_BUILD_DIR:-$root/build}"

export QT_QPA_PLATFORM=offscreen
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$runtime"' EXIT

cd "$build"
status=0
ctest --output-on-failure --parallel "${VELQUARTO_JOBS:-$(nproc)}" "$@" 2>&1 \
  | tee "$runtime/ctest.out" || status=$?

# Every skip with its reason at the end, so that none passes unseen: the
# programs CTest reports skipped (a wm suite with no Xvfb says why on its
# "SKIPPED:" line), and the test functions QtTest skipped inside a program
# that passed.
log="Testing/Temporary/LastTest.log"
skipped="$(sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*\*\*\*Skipped.*/\1/p' "$runtime/ctest.out")"
functions=""
[ -f "$log" ] && functions="$(grep -E '^SKIP +:' "$log" || true)"
if [ -n "$skipped" ] || [ -n "$functions" ]; then
  echo
  echo "Skipped, with their reasons:"
  for name in $skipped; do
    reason=""
    if [ -f "$log" ]; then
      # The output of that test in the log, between its "Test:" line and the end of its output.
      reason="$(awk -v name="$name" '
        index($0, "Test: " name) && substr($0, length($0) - length(name) + 1) == name { inside = 1; next }
        inside && /^<end of output>/ { exit }
        inside' "$log" | awk '/SKIP/ { from = 1 } from' | sed 's/^/    /')"
    fi
    echo "  $name:"
    echo "${reason:-    no reason printed (see $build/$log)}"
  done
  [ -n "$functions" ] && printf '%s\n' "$functions" | sed 's/^/  /'
fi
exit "$status"
