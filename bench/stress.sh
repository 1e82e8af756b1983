#!/bin/bash
# The CPU cost of a battle frame with 500, 1,000 and 2,000 extra creatures
# (logic plus physics, the autopilot playing), and the ratio of the largest
# crowd to the smallest: linear would be 4.
#   bash bench/stress.sh build-rel/app/outpost [DATA]
set -euo pipefail
outpost=$1
data=${2:-$(dirname "$0")/../data}
results=$(mktemp)
for crowd in 500 1000 2000; do
  save=$(mktemp -d)
  stats=$("$outpost" --data "$data" --headless --autopilot --stress "$crowd" --stats --seed 1 --save "$save" \
    --pref IsTutorial=1 | tail -1)
  rm -rf "$save"
  echo "$crowd $stats" >>"$results"
done
python3 - "$results" <<'PY'
import json, sys
rows = {}
for line in open(sys.argv[1]):
    crowd, stats = line.split(" ", 1)
    rows[int(crowd)] = json.loads(stats)
print(f"{'crowd':>6} {'frames':>7} {'mean ms':>8} {'worst ms':>9}")
for crowd, s in sorted(rows.items()):
    print(f"{crowd:>6} {s['frames']:>7} {s['meanFrameMs']:>8.3f} {s['worstFrameMs']:>9.2f}")
print(f"2000 / 500: {rows[2000]['meanFrameMs'] / rows[500]['meanFrameMs']:.2f}x")
PY
rm -f "$results"
