# Sourced by the Windows legs (scripts/test-windows, scripts/test-windows-gui):
# a throwaway Wine prefix, and the world the programs are tested in: the Linux
# simulated module on COM5 and the local web service over https on
# 127.0.0.1, with a program folder whose settings reach both.
# Needs BUILD_DIR (the Linux programs, absolute).

# start_prefix: WORK, a Wine prefix in it with one Wine server, removed with
# everything started here when the script ends.
start_prefix() {
  WORK=$(mktemp -d /tmp/mr561-windows.XXXXXX)
  export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  pids=()
  cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WORK"
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM
  # One Wine server for the whole run, its messages kept out of the output.
  mkdir -p "$WINEPREFIX"
  wineserver -p >/dev/null 2>&1
  wineboot -i >/dev/null 2>&1
}

# start_world: HOME_DIR (the program folder, with mr561ci.INI and ca.pem), WEB
# (the service's https address), the module on COM5.
start_world() {
  HOME_DIR="$WORK/home"
  mkdir -p "$HOME_DIR"
  cp -r config/. "$HOME_DIR/"
  "$BUILD_DIR/mr561-module-sim" --home "$HOME_DIR" --state "$HOME_DIR/module.state" \
    --port-file "$HOME_DIR/module.port" >"$WORK/module-sim.log" 2>&1 &
  pids+=($!)
  # The service's certificate, from a CA made for this run.
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=mr561ci test CA" \
    -keyout "$WORK/ca.key" -out "$HOME_DIR/ca.pem" >/dev/null 2>&1
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$WORK/server.key" -out "$WORK/server.csr" >/dev/null 2>&1
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n' >"$WORK/server.ext"
  openssl x509 -req -in "$WORK/server.csr" -CA "$HOME_DIR/ca.pem" -CAkey "$WORK/ca.key" -CAcreateserial -days 2 \
    -extfile "$WORK/server.ext" -out "$WORK/server.pem" >/dev/null 2>&1
  "$BUILD_DIR/mr561-webservice" --home "$HOME_DIR" --port 0 --port-file "$HOME_DIR/web.port" \
    --tls-cert "$WORK/server.pem" --tls-key "$WORK/server.key" >"$WORK/webservice.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$HOME_DIR/module.port" ] && [ -s "$HOME_DIR/web.port" ] && break
    sleep 0.1
  done
  if ! [ -s "$HOME_DIR/module.port" ] || ! [ -s "$HOME_DIR/web.port" ]; then
    echo "windows: the simulated module or the web service did not start" >&2
    cat "$WORK"/*.log >&2
    exit 1
  fi
  PTY=$(head -n1 "$HOME_DIR/module.port")
  WEB="https://127.0.0.1:$(head -n1 "$HOME_DIR/web.port")"
  # The module's pseudo-terminal is COM5 inside the prefix.
  ln -sf "$PTY" "$WINEPREFIX/dosdevices/com5"
  sed -i "s#^DownloadPage=.*#DownloadPage=$WEB/RA5VUVUZ/#" "$HOME_DIR/deployment.ini"
  printf '[Form]\r\nCUSTOMERID=2\r\n[Server]\r\nPORTS=COM5\r\nVANTOR=%s/RA5VUVUZ/api/\r\nCHOMEPAGE=%s/RA5VUVUZ/customer/page/\r\nCAFILE=ca.pem\r\n' \
    "$WEB" "$WEB" >"$HOME_DIR/mr561ci.INI"

}
