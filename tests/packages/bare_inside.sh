#!/usr/bin/env bash
# Inside one bare root (scripts/bare.sh): every package from dist/ installed
# with the tool its page names, on the interpreters Debian installed there
# and nothing else, and a first program run headless on each that reads its
# drawing back. dist/ and the first programs are in /root/bare; JNA's jar,
# which Maven users get from Maven Central, is /root/bare/jna.jar.
#
#   bash tests/packages/bare_inside.sh dummy      SDL_VIDEODRIVER=dummy, software renderer
#   bash tests/packages/bare_inside.sh offscreen  the offscreen driver on Mesa's GL
#                                                 (only the wheel and the npm package)
#   bash tests/packages/bare_inside.sh programs   the Rust crates and the Go module:
#       a first program of each built with Debian's libsdl2-dev and toolchain
#       alone (cargo run where Debian's cargo is new enough for the crates,
#       go run with cgo), the four libraries compiled in from the sources
#       the packages carry, run on the system's SDL2 on the dummy driver
set -u
mode=${1:-dummy}
here=/root/bare
dist=$here/dist
version=$(cat "$here/version")
status=0
fail() { echo "FAIL ($(. /etc/os-release && echo "$VERSION_CODENAME"), $mode): $*"; status=1; }
unset DISPLAY WAYLAND_DISPLAY FLATSDL_LIB_DIR FLATSDL_SDL2
if [ "$mode" = offscreen ]; then
  export SDL_VIDEODRIVER=offscreen
  unset SDL_RENDER_DRIVER
else
  export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
fi
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
if [ "$mode" = programs ]; then
  echo "== $(. /etc/os-release && echo "$PRETTY_NAME"), programs: $(go version | cut -d' ' -f3)," \
    "$(command -v cargo >/dev/null && cargo --version | cut -d' ' -f1,2 || echo "no cargo")," \
    "SDL2 $(dpkg-query -W -f='${Version}' libsdl2-dev)"
  # Rust: the crates unpacked, the host of tests/packages/rust-host with its
  # own lock file (Cargo.lock 4: cargo 1.78 or later; the crates want Rust
  # 1.77), the crates' dependencies from crates.io.
  if command -v cargo >/dev/null; then
    mkdir -p "$place/rust/crates"
    for crate in flatsdl-sys flatsdl; do
      tar -xzf "$dist/$crate-$version.crate" -C "$place/rust/crates" && mv "$place/rust/crates/$crate-$version" "$place/rust/crates/$crate"
    done
    cp -r "$here/rust-host" "$place/rust/"
    # (The target folder, as the registry in ~/.cargo, stays in the root
    # between runs.)
    got=$(cd "$place/rust/rust-host" && CARGO_TARGET_DIR=/root/rust-target cargo run --quiet --locked 2>&1)
    case "$got" in
      "version $version pixel ff1e14ff key Some(113) clock 1") echo "rust (cargo run, compiled in): $got" ;;
      *) fail "cargo run of the crates' host printed: $got" ;;
    esac
  else
    echo "rust: Debian's cargo here is older than the crates' Rust 1.77 (rustup's cargo builds them)"
  fi
  # Go: a new module requiring the module from dist/'s proxy folder by
  # version, purego from Go's proxy, checked against the binding's go.sum.
  module=$(cat "$here/go-module")
  mkdir -p "$place/go/app" && cp "$here/go/main.go" "$here/go/go.sum" "$place/go/app/"
  # A module cache of this run's own (an earlier dist/'s module of the same
  # version would stand in for this one); the build cache stays.
  export GOPATH="$place/go/path" GOCACHE=/root/.cache/go-build GOTOOLCHAIN=local GONOSUMDB="$module" \
    GOPROXY="file://$dist/go-proxy,https://proxy.golang.org" GOFLAGS="-modcacherw -mod=mod" CGO_ENABLED=1
  got=$(cd "$place/go/app" && go mod init example.org/app >/dev/null 2>&1 && go get "$module@v$version" >/dev/null 2>&1 &&
    go run . 2>&1)
  case "$got" in
    "ffi cgo pixel ff1e14ff key 97 clock 1") echo "go (go run, cgo, compiled in): $got" ;;
    *) fail "go run of the Go module's program printed: $got" ;;
  esac
  [ $status = 0 ] && echo "bare root: every program ran"
  exit $status
fi

echo "== $(. /etc/os-release && echo "$PRETTY_NAME"), $mode: $(python3 --version), node $(node --version)," \
  "$(luajit -v | cut -d' ' -f1,2), $(java -version 2>&1 | head -n 1)"
# Nothing of SDL2, X11, Wayland or Mesa is installed (Mesa's EGL, for
# offscreen, brings X11's and Wayland's client libraries with it).
libraries="libSDL2-2.0.so.0 libX11.so.6 libwayland-client.so.0 libEGL.so.1"
[ "$mode" = dummy ] || libraries=libSDL2-2.0.so.0
for library in $libraries; do
  ! ldconfig -p | grep -q "$library" || fail "the root has $library"
done
want="10,20,30,255"
check() { # WHAT OUTPUT: the first field is the pixel read back; offscreen, drawn by Mesa's GL driver
  case "$2" in
    "$want"*) ;;
    *) fail "$1 printed: $2"; return ;;
  esac
  [ "$mode" != offscreen ] || [[ $2 == *mesa ]] || { fail "$1 drew without Mesa's GL driver: $2"; return; }
  echo "$1: $2"
}

# The wheel, with pip in a venv.
python3 -m venv "$place/venv" && "$place/venv/bin/pip" install --quiet --no-index --no-deps \
  --disable-pip-version-check "$dist"/flatsdl-"$version"-cp310-abi3-manylinux_*_"$(uname -m)".whl ||
  fail "the wheel does not install"
got=$(cd / && "$place/venv/bin/python" -c '
import flatsdl as f
window = f.createWin(b"bare", 0, 0, 16, 16, 0)
renderer = f.createRenderer(window)
f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
mesa = any("gallium" in line or "/dri/" in line for line in open("/proc/self/maps"))
print(",".join(map(str, f.read_pixels(renderer, 16, 16)[:4])), f.FAST, "mesa" if mesa else "")' 2>&1)
check "wheel (pip, Python $(python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])'))" "$got"

# The npm package, with npm on this Node.
mkdir -p "$place/node" && (cd "$place/node" && npm init -y >/dev/null &&
  npm install --no-audit --no-fund --loglevel=error "$dist/flatsdl-$version.tgz" >/dev/null) ||
  fail "the npm package does not install"
got=$(cd "$place/node" && node -e "
  const f = require('flatsdl');
  const window = f.createWin('bare', 0, 0, 16, 16, 0);
  const renderer = f.createRenderer(window);
  f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255);
  const mesa = /gallium|\/dri\//.test(require('fs').readFileSync('/proc/self/maps', 'utf8'));
  console.log([...f.read_pixels(renderer, 16, 16).subarray(0, 4)].join(','), f.FAST, mesa ? 'mesa' : '');" 2>&1)
check "npm package (node $(node --version))" "$got"
[ "$mode" = offscreen ] && { [ $status = 0 ] && echo "bare root: every package ran"; exit $status; }

# The rock, with luarocks into a tree of its own.
luarocks --lua-version 5.1 install --tree "$place/rocks" "$dist"/flatsdl-"$version"-1.linux-x86_64.rock >/dev/null 2>&1 ||
  fail "the rock does not install"
got=$(cd / && luajit -e "package.path = '$place/rocks/share/lua/5.1/?.lua;' .. package.path
  local f = require('flatsdl')
  local window = f.createWin('bare', 0, 0, 16, 16, 0)
  local renderer = f.createRenderer(window)
  f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
  print(table.concat({ f.read_pixels(renderer, 16, 16):byte(1, 4) }, ','))" 2>&1)
check "rock (luarocks, $(luajit -v | cut -d' ' -f1,2))" "$got"

# The jars, with java on a plain class path beside JNA's jar; the FFM one
# where the JDK is 22 or later.
java_version=$(java -XshowSettings:properties -version 2>&1 | sed -n 's/^ *java.version = //p')
for artifact in jna ffm; do
  [ "$artifact" = jna ] || [ "${java_version%%.*}" -ge 22 ] || continue
  # Java 24 and later warn at the first native call without it; 17 takes it too.
  options=(-Djna.encoding=UTF-8 --enable-native-access=ALL-UNNAMED)
  got=$(cd / && java "${options[@]}" -cp "$dist/flatsdl-$artifact-$version.jar:$here/jna.jar" "$here/Hello.java" 2>&1)
  # tests/packages/java-classpath/Hello.java fills with 12, 34, 56.
  case "$got" in
    "pixel 0c2238ff sdl2 [jar]") echo "$artifact jar (java $java_version, plain class path): $got" ;;
    *) fail "the $artifact jar (java $java_version, plain class path) printed: $got" ;;
  esac
done

# The Rust and Go programs are built with libsdl2-dev added, so in roots of
# their own ("programs" above).

# A message that names what is missing: here the system has no SDL2, so the
# wheel told to use the system's says so and what to install.
got=$(cd / && FLATSDL_SDL2=system "$place/venv/bin/python" -c 'import flatsdl' 2>&1)
case "$got" in
  *"libSDL2-2.0.so.0: cannot open shared object file"*"apt-get install libsdl2-2.0-0"*) echo "message: FLATSDL_SDL2=system names libSDL2-2.0.so.0 and the package to install" ;;
  *) fail "the wheel with FLATSDL_SDL2=system on a root without SDL2 said: $got" ;;
esac
[ $status = 0 ] && echo "bare root: every package ran"
exit $status
