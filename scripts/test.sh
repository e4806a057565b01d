#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. The suites
# labelled "wm" start their own Xvfb and openbox (tests/wm/run_under_wm.sh), so
# this one run covers them too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${VELQUARTO_BUILD_DIR:-$root/build}"

export QT_QPA_PLATFORM=offscreen
runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'rm -rf "$runtime"' EXIT

cd "$build"
ctest --output-on-failure --parallel "${VELQUARTO_JOBS:-$(nproc)}" "$@"
