#!/bin/bash
# The CPU cost of a battle frame with 500, 1,000 and 2,000 extra creatures
# (logic plus physics, the autopilot playing), and the ratio of the largest
# crowd to the smallest: linear would be 4. Each run measures the same 1,800
# battle frames (the soldier and the base held up); the three crowds are
# taken in turn, ROUNDS times (default 5), and the medians reported, so that
# a burst of other work on the machine moves the figure little.
#   bash bench/stress.sh build-rel/app/outpost [DATA] [ROUNDS]
set -euo pipefail
outpost=$1
data=${2:-$(dirname "$0")/../data}
rounds=${3:-5}
results=$(mktemp)
for ((round = 1; round <= rounds; ++round)); do
  for crowd in 500 1000 2000; do
    save=$(mktemp -d)
    stats=$("$outpost" --data "$data" --headless --autopilot --stress "$crowd" --stats --seed 1 --save "$save" \
      --pref IsTutorial=1 | tail -1)
    rm -rf "$save"
    echo "$round $crowd $stats" >>"$results"
  done
done
python3 - "$results" <<'PY'
import json, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    round_, crowd, stats = line.split(" ", 2)
    runs.setdefault(int(crowd), {})[int(round_)] = json.loads(stats)
frames = {s["frames"] for by_round in runs.values() for s in by_round.values()}
if len(frames) != 1:
    sys.exit(f"the runs measured different frame counts {sorted(frames)}: a battle ended before its frames")
print(f"{len(runs[500])} rounds of {frames.pop()} battle frames; medians, with the lowest and highest")
print(f"{'crowd':>6} {'mean ms':>8} {'range':>13} {'worst ms':>9} {'range':>13}")
median = {}
for crowd, by_round in sorted(runs.items()):
    means = [s["meanFrameMs"] for s in by_round.values()]
    worst = [s["worstFrameMs"] for s in by_round.values()]
    median[crowd] = statistics.median(means)
    print(f"{crowd:>6} {median[crowd]:>8.3f} {min(means):>6.3f}-{max(means):<6.3f} "
          f"{statistics.median(worst):>9.2f} {min(worst):>6.2f}-{max(worst):<6.2f}")
ratios = [runs[2000][r]["meanFrameMs"] / runs[500][r]["meanFrameMs"] for r in sorted(runs[500])]
print(f"2000 / 500: {median[2000] / median[500]:.2f}x (the medians; round by round "
      f"{min(ratios):.2f}-{max(ratios):.2f}x)")
PY
rm -f "$results"
