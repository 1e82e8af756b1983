#!/bin/bash
# The autopilot's result lines for seeds FIRST..LAST, three battles each, with
# the wall-clock field cut so that two builds can be compared with diff; the
# last line is the run's speed against real time.
#   bash bench/seed_lines.sh build-rel/app/outpost [FIRST [LAST]]
set -euo pipefail
outpost=$1
first=${2:-1}
last=${3:-10}
data=$(dirname "$0")/../data
lines=$(mktemp)
for seed in $(seq "$first" "$last"); do
  save=$(mktemp -d)
  "$outpost" --data "$data" --headless --autopilot --battles 3 --seed "$seed" --save "$save" --pref IsTutorial=1 >>"$lines"
  rm -rf "$save"
done
sed 's/,"wallSeconds":[0-9.e+-]*//' "$lines"
python3 - "$lines" <<'PY'
import json, sys
battles = [json.loads(line) for line in open(sys.argv[1])]
game = sum(b["gameSeconds"] for b in battles)
wall = sum(b["wallSeconds"] for b in battles)
wins = sum(b["result"] == "win" for b in battles)
print(f"# {len(battles)} battles, {wins} won; {game:.0f} s of play in {wall:.2f} s: {game / wall:.0f}x real time")
PY
rm -f "$lines"
