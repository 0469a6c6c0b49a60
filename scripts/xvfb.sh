# Sourced by the scripts that need an X server of their own
# (tests/gui/under-openbox.sh, scripts/test-windows-gui).
# start_xvfb SCREEN (e.g. 1400x900x24): starts Xvfb on the first free display
# from :91 on; sets display (":N") and xvfb (its process id). Returns 1, with
# both empty, when no X server could be started.
start_xvfb() {
  display=""
  xvfb=""
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; return 0; fi
    kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; xvfb=""
  done
  return 1
}
