#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velquarto.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${VELQUARTO_BUILD_DIR:-$root/build}"
exec "$build/bin/velquarto" "$@"
