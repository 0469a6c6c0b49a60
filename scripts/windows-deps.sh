# Sourced by the Windows setup scripts: where the cross-built libraries are
# cached and how Debian's source packages are fetched and keyed.
DEPS=${MR561_WIN_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/mr561ci-win64}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
APT_OPTS=(-o DPkg::Lock::Timeout=600)

# Debian's source packages: the release and its security and point updates,
# so that OpenSSL is built from the same version as the system's libssl.
SRC_LIST=/etc/apt/sources.list.d/mr561ci-deb-src.sources
deb_src_ready=""
ensure_deb_src() {
  [ -n "$deb_src_ready" ] && return 0
  if ! grep -q 'bookworm-security' "$SRC_LIST" 2>/dev/null || [ -z "$(apt-cache showsrc openssl 2>/dev/null)" ]; then
    echo "setup-windows: adding Debian's source packages ($SRC_LIST)"
    $SUDO tee "$SRC_LIST" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    $SUDO apt-get "${APT_OPTS[@]}" update -qq
  fi
  deb_src_ready=1
}

# The newest version of a source package that apt knows of.
source_version() {
  ensure_deb_src
  local best="" v
  while read -r v; do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done < <(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p')
  [ -n "$best" ] || { echo "setup-windows: no source package $1 known to apt" >&2; return 1; }
  echo "$best"
}

# Unpacks source package $1 at version $2 into folder $3 (patches applied).
unpack_source() {
  (cd "$(dirname "$3")" && apt-get source -qq --download-only "$1=$2" >/dev/null \
     && dpkg-source -x "$1"_*.dsc "$(basename "$3")" >/dev/null)
}

# built NAME VERSION: whether the cache holds NAME built from VERSION.
built() { [ "$(cat "$DEPS/stamps/$1" 2>/dev/null)" = "$2" ]; }
stamp() { mkdir -p "$DEPS/stamps" && echo "$2" >"$DEPS/stamps/$1"; }

work=""
trap '[ -z "$work" ] || rm -rf "$work"' EXIT
fresh_work() {
  [ -z "$work" ] || rm -rf "$work"
  work=$(mktemp -d)
}

