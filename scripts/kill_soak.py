#!/usr/bin/env python3
"""Kills autopilot campaigns with SIGKILL, over and over, and checks the save after each kill.

    python3 scripts/kill_soak.py [--kills 10000] [--workers 4] [--game build-rel/app/outpost]

Each worker plays one campaign on its own save folder, from a fresh save (the guided battle
first), restarting the game after every kill. Kills take turns: at a random moment, just before
the first save of a run (strace injects SIGKILL on its rename) and just after it (on the folder's
fsync that follows the rename). After each kill the save must be a readable JSON object of
integers, and must equal the progress the finished battles reported (their result lines), or
that plus one battle whose save happened before its summary showed: the level up by at most one,
a level up never without money, money never below what the last finished save held, the
meta-upgrade node unchanged. Prints the figures at the end, or when sent SIGTERM (after each
worker's current kill); exits 1 on the first broken save.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

MOMENTS = ("random", "before-save", "after-save")
PROGRESS_EVERY = 250  # kills, all workers together, between lines on stderr
progress_lock = threading.Lock()
progress_done = [0]
stopping = threading.Event()


def progress(save_file):
    """(level, money, node, tutorial) as the game reads them; None when there is no file yet."""
    if not os.path.exists(save_file):
        return None
    with open(save_file, "rb") as f:
        save = json.loads(f.read())  # raises on a broken file
    if not isinstance(save, dict) or not all(isinstance(v, int) for v in save.values()):
        raise ValueError("not an object of integers: %r" % save)
    return (save.get("CurrentLevel", 1), save.get("CurrentMoney", 0), save.get("MetaUpgradeIndex", -1),
            save.get("IsTutorial", 0))


class Worker:
    def __init__(self, game, data, index, kills, max_delay, rng):
        self.game, self.data, self.index, self.kills, self.max_delay = game, data, index, kills, max_delay
        self.rng = rng
        self.folder = tempfile.mkdtemp(prefix="outpost-soak-%d-" % index)
        self.counts = {m: 0 for m in MOMENTS}
        self.battles = 0
        self.wins = 0
        self.failure = None
        self.last = None  # the progress after the last check
        # What each node of the upgrade track costs: the autopilot buys them on the menu.
        with open(os.path.join(data, "assets", "progression", "MetaUpgradeList.json")) as f:
            self.prices = [node["Price"] for node in json.load(f)["_upgradeNodeDataList"]]

    def cost(self, after, upto):
        """What the nodes after `after` up to `upto` cost together."""
        return sum(self.prices[after + 1:upto + 1])

    def command(self, seed):
        return [self.game, "--headless", "--autopilot", "--battles", "1000", "--seed", str(seed), "--data", self.data,
                "--save", self.folder]

    def run_once(self, moment, seed):
        command = self.command(seed)
        if moment == "before-save":
            command = ["strace", "-f", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                       "inject=rename,renameat,renameat2:signal=KILL:when=1"] + command
        elif moment == "after-save":
            command = ["strace", "-f", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                       "inject=fsync:signal=KILL:when=2"] + command
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if moment == "random":
            timer = threading.Timer(self.rng.uniform(0, self.max_delay), process.kill)
            timer.start()
        out, _ = process.communicate()
        if moment == "random":
            timer.cancel()
        return [json.loads(line) for line in out.splitlines() if line.startswith('{"result"')]

    def check(self, lines):
        save_file = os.path.join(self.folder, "settings.json")
        now = progress(save_file)
        expected = self.last
        for line in lines:
            self.battles += 1
            level, money, node, tutorial = expected if expected else (1, 0, -1, 0)
            # The nodes bought on the menu before this battle, then its own money.
            bought = line.get("nodesBought", 0)
            money -= self.cost(node, node + bought)
            node += bought
            if line["result"] in ("win", "exit"):
                self.wins += 1
            # A won level moves on; the exit moves on to the next mission, and after a level's last to
            # the next level, which the result line does not tell: the save says which.
            level = line["level"] + (1 if line["result"] == "win" else 0)
            expected = (level, money + line["money"], node, 1)
            if line["savedMoney"] != expected[1]:
                return "battle %d reported savedMoney %d, expected %d" % (self.battles, line["savedMoney"], expected[1])
        if now is None:
            return None if expected is None else "the save is gone"
        if expected is None:
            expected = (1, 0, -1, 0)
        level, money, node, _ = now
        if node < expected[2]:
            return "node %d, expected %d or more" % (node, expected[2])
        # Nodes bought since the last finished battle were paid for from its money.
        expected = (expected[0], expected[1] - self.cost(expected[2], node), node, expected[3])
        if money < expected[1]:
            return "money %d below the finished save's %d" % (money, expected[1])
        if not expected[0] <= level <= expected[0] + 1:
            return "level %d, expected %d or one more" % (level, expected[0])
        # An exit after a level's last mission raises the level with the money it saved itself.
        wrapped_by_exit = bool(lines) and lines[-1]["result"] == "exit"
        if level == expected[0] + 1 and money == expected[1] and not wrapped_by_exit:
            return "level %d without its money (%d)" % (level, money)
        self.last = now
        return None

    def run(self):
        for kill in range(self.kills):
            if stopping.is_set():
                return
            moment = MOMENTS[kill % len(MOMENTS)]
            lines = self.run_once(moment, seed=self.index * 1000003 + kill)
            self.counts[moment] += 1
            with progress_lock:
                progress_done[0] += 1
                if progress_done[0] % PROGRESS_EVERY == 0:
                    print("%d kills so far" % progress_done[0], file=sys.stderr, flush=True)
            try:
                problem = self.check(lines)
            except ValueError as e:
                problem = "unreadable save: %s" % e
            if problem:
                self.failure = "worker %d, kill %d (%s): %s" % (self.index, kill + 1, moment, problem)
                print(self.failure, file=sys.stderr, flush=True)
                return


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=10000)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--game", default="build-rel/app/outpost")
    parser.add_argument("--data", default="data")
    parser.add_argument("--max-delay", type=float, default=3.0, help="seconds, for the random kills")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if not shutil.which("strace"):
        sys.exit("kill_soak: needs strace (apt-get install strace)")
    rng = random.Random(args.seed)
    share = [args.kills // args.workers + (1 if i < args.kills % args.workers else 0) for i in range(args.workers)]
    workers = [Worker(args.game, args.data, i, share[i], args.max_delay, random.Random(rng.random()))
               for i in range(args.workers)]
    signal.signal(signal.SIGTERM, lambda *_: stopping.set())
    start = time.time()
    threads = [threading.Thread(target=w.run) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    counts = {m: sum(w.counts[m] for w in workers) for m in MOMENTS}
    failures = [w.failure for w in workers if w.failure]
    print(json.dumps({"kills": sum(counts.values()), **{m.replace("-", "_"): counts[m] for m in MOMENTS},
                      "battlesReported": sum(w.battles for w in workers), "wins": sum(w.wins for w in workers),
                      "finalLevels": [w.last[0] if w.last else 1 for w in workers],
                      "finalMoney": [w.last[1] if w.last else 0 for w in workers],
                      "failures": len(failures), "seconds": round(time.time() - start, 1)}))
    for failure in failures:
        print(failure)
    for w in workers:
        if not w.failure:
            shutil.rmtree(w.folder, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
