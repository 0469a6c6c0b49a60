# Sourced by the scripts that need an X server of their own
# (tests/gui/under-openbox.sh, scripts/test-windows-gui, scripts/guide).
# start_xvfb SCREEN (e.g. 1400x900x24): starts Xvfb on a display it picks
# itself (so that servers started at the same moment never share one); sets
# display (":N") and xvfb (its process id). Returns 1, with both empty, when no
# X server could be started.
start_xvfb() {
  display=""
  xvfb=""
  local fifo dir n=""
  dir=$(mktemp -d) || return 1
  fifo="$dir/display"
  mkfifo "$fifo" || { rm -rf "$dir"; return 1; }
  # Xvfb writes the display's number once it accepts clients: read as an
  # event, however long a busy machine takes (a server that ends closes the
  # pipe, which ends the read).
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  read -r n <"$fifo" || n=""
  rm -rf "$dir"
  if [ -n "$n" ] && kill -0 "$xvfb" 2>/dev/null; then
    display=":$n"
    return 0
  fi
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
  xvfb=""
  return 1
}
