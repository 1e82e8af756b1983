#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL 2) and serves it.
#   bash scripts/web.sh             build, then serve on http://127.0.0.1:8000/outpost.html
#   bash scripts/web.sh --network   serve on every address of this machine, for a phone nearby
#   bash scripts/web.sh --port N    another port
#   bash scripts/web.sh --build     build only
# The compiler is Debian 13's emscripten, in a Debian 13 root made with
# debootstrap under build-web/ (this machine's own Debian stays as it is);
# SDL2 and Box2D are built there from Debian's source packages, once. The
# page, its script, WebAssembly and data pack land in build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."

address=127.0.0.1
port=8000
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --network) address=0.0.0.0 ;;
    --port) port="$2"; shift ;;
    --build) serve=0 ;;
    *) echo "web.sh: unknown option $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
  shift
done
if [ "$(id -u)" -ne 0 ]; then
  echo "web.sh: building the toolchain root needs root (debootstrap, chroot): run it with sudo" >&2
  exit 2
fi

bash scripts/setup.sh --web
mkdir -p build-web
root="$PWD/build-web/root"
jobs=$(nproc)
# Runs a command inside the toolchain root with a clean environment.
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

if [ ! -e "$root/.toolchain-ready" ]; then
  echo "web.sh: making the Debian 13 toolchain root (a few minutes, once)" >&2
  rm -rf "$root"
  debootstrap --variant=minbase --include=emscripten,cmake,make,dpkg-dev \
    trixie "$root" http://deb.debian.org/debian > build-web/debootstrap.log 2>&1 ||
    { tail -20 build-web/debootstrap.log >&2; exit 1; }
  echo "deb-src http://deb.debian.org/debian trixie main" >> "$root/etc/apt/sources.list"
  touch "$root/.toolchain-ready"
fi

if [ ! -e "$root/deps/.libraries-ready" ]; then
  echo "web.sh: building SDL2 and Box2D for the browser (a few minutes, once)" >&2
  in_root apt-get update -qq
  in_root sh -c 'rm -rf /sources && mkdir /sources && cd /sources && apt-get source -qq libsdl2 box2d' > build-web/sources.log 2>&1
  in_root sh -c "
    set -e
    cd /sources
    emcmake cmake -S libsdl2-*/ -B sdl2 -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/deps \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
    cmake --build sdl2 -j $jobs
    cmake --install sdl2
    emcmake cmake -S box2d-*/ -B box2d -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/deps \
      -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF
    cmake --build box2d -j $jobs
    cmake --install box2d" > build-web/libraries.log 2>&1 || { tail -30 build-web/libraries.log >&2; exit 1; }
  touch "$root/deps/.libraries-ready"
fi

# The header libraries are this machine's, the same the desktop build uses,
# so that both builds compute the same battles.
mkdir -p "$root/deps/include"
cp -a /usr/include/glm /usr/include/nlohmann /usr/include/stb "$root/deps/include/"

# A fresh copy of the sources, times kept, so that only what changed is rebuilt.
rm -rf "$root/outpost/source"
mkdir -p "$root/outpost/source"
tar -c CMakeLists.txt app engine game sim data web | tar -x -C "$root/outpost/source"
in_root sh -c "
  set -e
  emcmake cmake -S /outpost/source -B /outpost/build -DCMAKE_BUILD_TYPE=Release -DOUTPOST_WEB_DEPS=/deps > /dev/null
  cmake --build /outpost/build -j $jobs --target outpost"

site=build-web/site
mkdir -p "$site"
cp "$root"/outpost/build/app/outpost.{html,js,wasm,data} "$root"/outpost/build/app/{manifest.webmanifest,icon-192.png,icon-512.png} "$site/"
echo "web.sh: built $site/outpost.html (wasm $(stat -c %s "$site/outpost.wasm") bytes)" >&2

[ "$serve" = 1 ] || exit 0
echo "web.sh: serving on http://$address:$port/outpost.html (Ctrl-C stops)" >&2
exec python3 -m http.server --bind "$address" --directory "$site" "$port"
