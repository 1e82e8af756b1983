#!/usr/bin/env bash
# The same autopilot battles from the desktop build and from the WebAssembly
# build under node must give the same result lines (all but the wall time):
# a battle is a function of its seed and its input, whatever the compiler.
# Usage: same_battles.sh NATIVE_OUTPOST TOOLCHAIN_ROOT
set -euo pipefail
native="$1"
root="$2"
passed=0
failed=0
strip_wall_time() { sed -E 's/,"wallSeconds":[-+.0-9e]+//'; }
for seed in 1 2 3 7; do
  flags=(--headless --autopilot --battles 2 --seed "$seed" --pref IsTutorial=1)
  save=$(mktemp -d)
  desktop=$("$native" "${flags[@]}" --save "$save" --data data | strip_wall_time)
  rm -rf "$save"
  web=$(chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root sh -c \
    "cd /outpost/build/app && node outpost.js ${flags[*]} --save /tmp/battles-$seed" | strip_wall_time)
  if [ -n "$desktop" ] && [ "$desktop" = "$web" ]; then
    echo "PASS seed $seed: $(echo "$desktop" | wc -l) battles alike"
    passed=$((passed + 1))
  else
    echo "FAIL seed $seed"
    echo "  desktop: $desktop"
    echo "  web:     $web"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
