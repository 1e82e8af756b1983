#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Safe to run again.
# With --web, also what the browser version needs: debootstrap for its
# toolchain root (see scripts/web.sh), Python to serve it, Chromium to test it.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libbox2d-dev libglm-dev nlohmann-json3-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libcurl4-openssl-dev python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libgles-dev libegl-dev
)
if [ "${1:-}" = "--web" ]; then
  packages+=(debootstrap python3 chromium fonts-dejavu-core)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
