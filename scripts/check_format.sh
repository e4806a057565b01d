#!/usr/bin/env bash
# Checks every C++ source of the tree against the root .clang-format and names
# the files that differ. `scripts/check_format.sh --fix` formats them instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null || find src tests bench tools -name '*.h' -o -name '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One clang-format per batch of files; the files named in its complaints drifted.
mapfile -t drifted < <(printf '%s\0' "${files[@]}" \
  | xargs -0 -n 40 clang-format --dry-run 2>&1 \
  | sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(warning\|error\): code should be clang-formatted.*/\1/p' \
  | sort -u)
if [ "${#drifted[@]}" -gt 0 ]; then
  echo "These files differ from .clang-format (scripts/check_format.sh --fix formats them):" >&2
  printf '  %s\n' "${drifted[@]}" >&2
  exit 1
fi
echo "Formatting: ${#files[@]} files match .clang-format"
