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
ctest --output-on-failure --parallel "${VELQUARTO_JOBS:-$(nproc)}" "$@"
