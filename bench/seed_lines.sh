#!/bin/bash
# The autopilot's result lines for seeds FIRST..LAST, three battles each, with
# the wall-clock field cut so that two builds can be compared with diff; the
# last line counts the wins and says how many times real time the battle
# frames ran, on the CPU time of logic and physics.
#   bash bench/seed_lines.sh build-rel/app/outpost [FIRST [LAST [DATA]]]
set -euo pipefail
outpost=$1
first=${2:-1}
last=${3:-10}
data=${4:-$(dirname "$0")/../data}
lines=$(mktemp)
for seed in $(seq "$first" "$last"); do
  save=$(mktemp -d)
  "$outpost" --data "$data" --headless --autopilot --battles 3 --seed "$seed" --save "$save" --pref IsTutorial=1 --stats >>"$lines"
  rm -rf "$save"
done
grep '"result"' "$lines" | sed 's/,"wallSeconds":[0-9.e+-]*//'
python3 - "$lines" <<'PY'
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
battles = [line for line in lines if "result" in line]
costs = [line for line in lines if "meanFrameMs" in line]
wins = sum(b["result"] == "win" for b in battles)
frames = sum(c["frames"] for c in costs)
cpu = sum(c["frames"] * c["meanFrameMs"] / 1000 for c in costs)
print(f"# {len(battles)} battles, {wins} won; {frames} battle frames in {cpu:.2f} s of CPU: "
      f"{frames / 60 / cpu:.0f}x real time")
PY
rm -f "$lines"
