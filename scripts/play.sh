#!/usr/bin/env bash
# Sets up, builds the game and starts it; arguments go to the game.
# With no display it runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DOUTPOST_TESTS=OFF > /dev/null
cmake --build build -j "$(nproc)" --target outpost
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]} " != *" --headless "* ]] &&
  [[ " ${args[*]} " != *" --screenshot "* ]]; then
  echo "No display found: running headless." >&2
  args=(--headless "${args[@]}")
fi
exec ./build/app/outpost --data data "${args[@]}"
