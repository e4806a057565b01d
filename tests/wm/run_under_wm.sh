#!/usr/bin/env bash
# Runs one test program on a display of its own with a real window manager
# (Xvfb at 1366x768, or VELQUARTO_WM_SCREEN such as 1600x900x24, and
# openbox), so that stacking, minimising and focus are those a user meets.
# Exits 77 (skipped) when the display or the window manager can't be had:
# such a test says so, it never passes unseen.
#   run_under_wm.sh <test program> [arguments...]
set -u

skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}

for tool in Xvfb openbox xprop xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh installs it)"
done

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  # A test that held the window manager still and ended early leaves it stopped.
  [ -n "$wm_pid" ] && kill -CONT "$wm_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$wm_pid" ] && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The server picks a free display and writes its number on fd 3; the window
# manager is there once the root window names its check window. Machines
# under load are given a few tries.
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${VELQUARTO_WM_SCREEN:-1366x768x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n 1 "$work/display")"
  # openbox reads its settings from the XDG config home: a private empty one.
  XDG_CONFIG_HOME="$work/config" openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

started=""
for _ in 1 2 3; do
  if start_display; then
    started=yes
    break
  fi
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid=""
  xvfb_pid=""
done
[ -n "$started" ] || skip "Xvfb with openbox did not start: $(tail -n 3 "$work/xvfb.log" "$work/openbox.log" 2>/dev/null)"

export QT_QPA_PLATFORM=xcb
export VELQUARTO_WM=openbox
# For a test that holds the window manager still (wm::WindowManagerPause).
export VELQUARTO_WM_PID="$wm_pid"
"$@"
