# Sourced by the Windows setup scripts: where the cross-built libraries are
# cached and how Debian's source packages are fetched and keyed.
DEPS=${MR561_WIN_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/mr561ci-win64}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
APT_OPTS=(-o DPkg::Lock::Timeout=600)

# Debian's source packages: the release and its security and point updates,
# so that OpenSSL is built with its security fixes.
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

# The versions of a source package that apt knows of, newest first.
source_versions() {
  ensure_deb_src
  local sorted=() v i
  while read -r v; do
    i=${#sorted[@]}
    while [ "$i" -gt 0 ] && dpkg --compare-versions "$v" gt "${sorted[$((i - 1))]}"; do
      sorted[$i]=${sorted[$((i - 1))]}
      i=$((i - 1))
    done
    sorted[$i]=$v
  done < <(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  [ ${#sorted[@]} -gt 0 ] || { echo "setup-windows: no source package $1 known to apt" >&2; return 1; }
  printf '%s\n' "${sorted[@]}"
}

# The newest version of a source package that apt knows of.
source_version() { source_versions "$1" | head -n1; }

# build_newest PACKAGE FILE BUILD [RECIPE]: the newest version of source
# package PACKAGE that can be fetched (an index may name a version its mirror
# does not have yet), unpacked into $work/src, then BUILD is run in it and the
# version stamped (with RECIPE, a name for how it is built: a new RECIPE
# builds it again). Nothing is done when FILE (under $DEPS) exists and that
# version, or a newer one that cannot be fetched yet, has been built so.
build_newest() {
  local pkg=$1 file=$2 build=$3 recipe=${4:-} v
  for v in $(source_versions "$pkg"); do
    if built "$pkg" "$v${recipe:+ $recipe}" && [ -f "$DEPS/$file" ]; then return 0; fi
    fresh_work
    if unpack_source "$pkg" "$v" "$work/src" 2>/dev/null; then
      echo "setup-windows: cross-building $pkg $v into $DEPS"
      (cd "$work/src" && "$build" "$v")
      test -f "$DEPS/$file"
      stamp "$pkg" "$v${recipe:+ $recipe}"
      return 0
    fi
  done
  echo "setup-windows: no version of the $pkg source package can be fetched" >&2
  return 1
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

