#!/usr/bin/env bash
# The program's first window on a real desktop (run by under-openbox.sh): its
# window class is the one the desktop entry names as StartupWMClass, so the
# desktop files the window under the menu entry; it carries the program's
# icon; and the login window offers no maximising.
# Usage: window-class.sh PROGRAM DESKTOP-ENTRY
set -u
program=$1
entry=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [ -z "$expected" ]; then
  echo "FAIL: $entry names no StartupWMClass"
  exit 1
fi
home=$(mktemp -d)
# No settings yet: the first window is the login.
QTWEBENGINE_DISABLE_SANDBOX=1 "$program" --home "$home" >"$home/out.txt" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
# Waited for while the program runs (a busy machine starts it slowly); given
# up only when it ended or after two minutes.
win=""
for _ in $(seq 1200); do
  win=$(xwininfo -root -tree | awk '/"CustomerID Installation"/ {print $1; exit}')
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$win" ]; then
  echo "FAIL: no login window appeared"
  cat "$home/out.txt"
  exit 1
fi
fail=0
class=$(xprop -id "$win" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
if [ "$class" != "$expected" ]; then
  echo "FAIL: window class \"$class\", the desktop entry names \"$expected\""
  fail=1
fi
# The program's icon comes in every size from 16 pixels on; Qt's stand-in
# for a window without one is a single 48-pixel picture.
icons=$(xprop -id "$win" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
case $icons in
  *"Icon (16 x 16)"*"Icon (128 x 128)"*) ;;
  *) echo "FAIL: the login window does not carry the program's icon: ${icons:-none}"; fail=1 ;;
esac
# The window manager says what it allows once it manages the window.
actions=""
for _ in $(seq 600); do
  actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
  case $actions in *_NET_WM_ACTION_CLOSE*) break ;; esac
  sleep 0.1
done
case $actions in
  *_NET_WM_ACTION_CLOSE*) ;;
  *) echo "FAIL: the window manager allows nothing: $actions"; fail=1 ;;
esac
case $actions in
  *MAXIMIZE*|*_NET_WM_ACTION_RESIZE*) echo "FAIL: the login can be maximised or resized: $actions"; fail=1 ;;
esac
[ $fail -eq 0 ] && echo "window class $class, icon set, login fixed: $actions"
exit $fail
