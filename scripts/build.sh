#!/usr/bin/env bash
# Configures and builds the tree into build/ (shared by run.sh and test.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELQUARTO_BUILD_DIR:-$root/build}"
type="${VELQUARTO_BUILD_TYPE:-RelWithDebInfo}"

if [ ! -f "$build/build.ninja" ]; then
  # shellcheck disable=SC2086 # the extra arguments are words on purpose
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${VELQUARTO_CMAKE_ARGS:-} >/dev/null
fi
jobs="${VELQUARTO_JOBS:-$(nproc)}"
cmake --build "$build" --parallel "$jobs"
