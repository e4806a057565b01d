#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer for a while:  scripts/fuzz.sh TARGET [SECONDS]
# The targets are tests/fuzz/targets/<TARGET>.cpp. The build (clang with
# address and undefined-behaviour checks) goes to build-fuzz/; the inputs it
# grows stay there. An input that fails is copied into the target's corpus,
# tests/fuzz/corpus/<TARGET>/, so the normal test run replays it from then on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: $0 TARGET [SECONDS]   (targets: $(ls "$root/tests/fuzz/targets" | sed 's/\.cpp$//' | tr '\n' ' '))" >&2
  exit 2
fi
target="$1"
seconds="${2:-60}"
if [ ! -f "$root/tests/fuzz/targets/$target.cpp" ]; then
  echo "no fuzz target '$target'" >&2
  exit 2
fi

bash "$root/scripts/setup.sh"
# clang and its fuzzer runtime only here, so the normal build stays lean.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build="${VELQUARTO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELQUARTO_FUZZ=ON -DVELQUARTO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel "${VELQUARTO_JOBS:-3}" --target "fuzz_$target"

corpus="$root/tests/fuzz/corpus/$target"
grown="$build/fuzz-work/$target/corpus"
found="$build/fuzz-work/$target/found"
mkdir -p "$corpus" "$grown" "$found"

# The run's private folders, in memory where the machine has it (the
# targets write files for each input), removed at the end however it ends.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  runtime="$(mktemp -d -p /dev/shm)"
else
  runtime="$(mktemp -d)"
fi
chmod 700 "$runtime"
mkdir "$runtime/tmp"
log="$runtime/fuzz.log"
trap 'rm -rf "$runtime"' EXIT
status=0
start="$(date +%s.%N)"
set +e
TMPDIR="$runtime/tmp" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$found/" "$grown" "$corpus" 2>&1 | tee "$log" >&2
status="${PIPESTATUS[0]}"
set -e
end="$(date +%s.%N)"

# The speed of the run: inputs tried per second of the whole run, start-up
# and the corpus's first reading included.
runs="$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)"
if [ -n "$runs" ]; then
  awk -v t="$target" -v n="$runs" -v a="$start" -v b="$end" 'BEGIN {
    s = b - a; if (s <= 0) s = 1e-9
    printf "fuzz_%s: %d inputs in %.1f s: %.0f inputs/s (goal: at least 1000 inputs/s)\n", t, n, s, n / s
  }'
else
  echo "fuzz_$target: the run stopped before libFuzzer gave its figures: no speed." >&2
fi

kept=0
for f in "$found"/crash-* "$found"/timeout-* "$found"/oom-*; do
  [ -f "$f" ] || continue
  cp "$f" "$corpus/"
  kept=$((kept + 1))
done
if [ "$kept" -gt 0 ]; then
  echo "$kept failing input(s) kept in $corpus: the test fuzz.$target replays them." >&2
fi
exit "$status"
