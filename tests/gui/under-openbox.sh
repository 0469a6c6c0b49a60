#!/usr/bin/env bash
# Runs a window test under a real X server with a window manager: Xvfb at
# 1400x900 (MR561_SCREEN=WIDTHxHEIGHT for another size) with openbox, so that
# windows get frames and are placed as on a dealer's desktop. Exits 77
# (skipped) when either cannot be started. MR561_TASKBAR=PIXELS keeps a strip
# of that height free at the foot of the screen, as Windows' taskbar does.
# Usage: under-openbox.sh PROGRAM ARGS...
set -u
for tool in Xvfb openbox xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup installs it); no window-manager test run"
    exit 77
  fi
done

. "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "${MR561_SCREEN:-1400x900}x24" || true
if [ -z "$display" ]; then
  echo "SKIP: no X server could be started (Xvfb)"
  exit 77
fi

home=$(mktemp -d)
config=()
if [ -n "${MR561_TASKBAR:-}" ] && [ -f /etc/xdg/openbox/rc.xml ]; then
  sed "/<margins>/,/<\/margins>/s#<bottom>[0-9]*</bottom>#<bottom>$MR561_TASKBAR</bottom>#" \
    /etc/xdg/openbox/rc.xml >"$home/rc.xml"
  config=(--config-file "$home/rc.xml")
fi
DISPLAY=$display HOME=$home openbox --sm-disable "${config[@]}" >/dev/null 2>&1 &
wm=$!
# openbox announces itself on the root window once it manages windows: waited
# for while it runs (a busy machine takes its time), given up only after a
# minute or when it ended.
managing=0
for _ in $(seq 600); do
  if DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    managing=1
    break
  fi
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
if [ $managing -eq 0 ]; then
  kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  echo "SKIP: openbox could not be started"
  exit 77
fi

DISPLAY=$display QT_QPA_PLATFORM=xcb MR561_WINDOW_MANAGER=openbox "$@"
rc=$?
kill "$wm" "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
rm -rf "$home"
exit $rc
