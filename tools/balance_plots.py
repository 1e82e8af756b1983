#!/usr/bin/env python3
"""Turns the report.json of `outpost --report DIR` into PNG plots and one HTML page.

    /usr/bin/python3 tools/balance_plots.py DIR/report.json OUTDIR

writes OUTDIR/winrate.png, length.png, losses.png, stratagems.png, money.png
(and missions.png for a report of every mission, `--missions all`) and
OUTDIR/index.html that shows them with the win-rate table. Needs matplotlib
(Debian: python3-matplotlib).
"""
import html
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

SIDES = (("without", "no upgrades", "#c0392b"), ("with", "upgrades owned", "#2e86c1"))


def level_plot(report, field, ylabel, title, path, percent=False):
    levels = [entry["level"] for entry in report["levels"]]
    fig, ax = plt.subplots(figsize=(7, 4))
    width = 0.38
    for i, (side, label, colour) in enumerate(SIDES):
        values = [entry[side][field] * (100 if percent else 1) for entry in report["levels"]]
        ax.bar([x + (i - 0.5) * width for x in levels], values, width, label=label, color=colour)
    ax.set_xticks(levels)
    ax.set_xlabel("level")
    ax.set_ylabel(ylabel)
    if percent:
        ax.set_ylim(0, 118)
        ax.set_yticks(range(0, 101, 20))
    ax.set_title(title)
    ax.legend(loc="upper center", ncol=2)
    ax.grid(axis="y", alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def later_missions(report):
    """The report's missions when it played more than each level's first."""
    missions = report.get("missions", [])
    return missions if any(entry["mission"] > 0 for entry in missions) else []


def mission_label(entry):
    return f"{entry['level']}.{entry['mission'] + 1}"


def mission_plot(missions, path):
    fig, ax = plt.subplots(figsize=(max(7, len(missions) * 0.45), 4))
    width = 0.38
    xs = range(len(missions))
    for i, (side, label, colour) in enumerate(SIDES):
        ax.bar([x + (i - 0.5) * width for x in xs], [entry[side]["winRate"] * 100 for entry in missions], width,
               label=label, color=colour)
    ax.set_xticks(list(xs))
    ax.set_xticklabels([mission_label(entry) for entry in missions], fontsize="small")
    ax.set_xlabel("level.mission")
    ax.set_ylabel("win rate (%)")
    ax.set_ylim(0, 118)
    ax.set_yticks(range(0, 101, 20))
    ax.set_title("Autopilot win rate by mission")
    ax.legend(loc="upper center", ncol=2)
    ax.grid(axis="y", alpha=0.3)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def losses_plot(report, path):
    waves = sorted({int(w) for entry in report["levels"] for side, _, _ in SIDES for w in entry[side]["lossWaves"]})
    fig, ax = plt.subplots(figsize=(7, 4))
    levels = [entry["level"] for entry in report["levels"]]
    bottom = [0] * len(levels)
    cmap = plt.get_cmap("viridis", max(len(waves), 1))
    for i, wave in enumerate(waves):
        counts = [sum(entry[side]["lossWaves"].get(str(wave), 0) for side, _, _ in SIDES) for entry in report["levels"]]
        ax.bar(levels, counts, bottom=bottom, color=cmap(i), label=f"wave {wave}")
        bottom = [b + c for b, c in zip(bottom, counts)]
    causes = {}
    for entry in report["levels"]:
        for side, _, _ in SIDES:
            for cause, count in entry[side]["losses"].items():
                causes[cause or "unknown"] = causes.get(cause or "unknown", 0) + count
    ax.set_xticks(levels)
    ax.set_xlabel("level")
    ax.set_ylabel("battles lost")
    ax.set_title("Where losses happen (wave reached); by cause: " +
                 ", ".join(f"{cause} {count}" for cause, count in sorted(causes.items())))
    if waves:
        ax.legend(fontsize="small", ncol=2)
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def stratagems_plot(report, path):
    entries = sorted(report["stratagems"], key=lambda s: -s["battles"])
    names = [s["name"] for s in entries]
    fig, ax = plt.subplots(figsize=(7, 4))
    ax.bar(names, [s["battles"] for s in entries], color="#7f8c8d", label="battles taken in")
    ax.bar(names, [s["wins"] for s in entries], color="#27ae60", label="of them won")
    for x, s in enumerate(entries):
        ax.text(x, s["battles"], f"{s['winRate'] * 100:.0f}%", ha="center", va="bottom", fontsize="small")
    ax.set_ylabel("battles")
    ax.set_title("Stratagems taken, and the win rate of the battles they were taken in")
    ax.tick_params(axis="x", labelrotation=30)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)


def win_table(entries, first_column="Level", label=lambda entry: entry["level"]):
    rows = [f"| {first_column} | Win rate, no upgrades | Win rate, upgrades (nodes) | Mean length (s) | Mean money |",
            "|---|---|---|---|---|"]
    for entry in entries:
        without, with_ = entry["without"], entry["with"]
        rows.append(f"| {label(entry)} | {without['winRate'] * 100:.0f}% ({without['wins']}/{without['battles']}) "
                    f"| {with_['winRate'] * 100:.0f}% ({with_['wins']}/{with_['battles']}, {with_['nodes']}) "
                    f"| {without['meanGameSeconds']:.0f} / {with_['meanGameSeconds']:.0f} "
                    f"| {without['meanMoney']:.0f} / {with_['meanMoney']:.0f} |")
    return "\n".join(rows)


def page(report, images):
    cells = "".join(f'<figure><img src="{name}" alt="{html.escape(title)}"><figcaption>{html.escape(title)}'
                    f"</figcaption></figure>" for name, title in images)
    table = "<table><tr>" + "".join(f"<th>{h}</th>" for h in
                                    ("Level", "Win rate, no upgrades", "Win rate, upgrades", "Nodes owned",
                                     "Mean length (s)", "Mean money")) + "</tr>"
    for entry in report["levels"]:
        w, u = entry["without"], entry["with"]
        table += (f"<tr><td>{entry['level']}</td><td>{w['winRate'] * 100:.0f}%</td><td>{u['winRate'] * 100:.0f}%</td>"
                  f"<td>{u['nodes']}</td><td>{w['meanGameSeconds']:.0f} / {u['meanGameSeconds']:.0f}</td>"
                  f"<td>{w['meanMoney']:.0f} / {u['meanMoney']:.0f}</td></tr>")
    table += "</table>"
    failed = len(report.get("failed", []))
    return f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Outpost balance</title>
<style>body{{font-family:sans-serif;max-width:1000px;margin:2em auto}}img{{max-width:100%}}
table{{border-collapse:collapse}}td,th{{border:1px solid #ccc;padding:4px 8px;text-align:right}}</style></head>
<body><h1>Outpost balance</h1>
<p>{len(report['battles'])} autopilot battles: {report['seeds']} seeds for each level from {report['levelRange'][0]}
to {report['levelRange'][1]}, without meta upgrades and with {report['nodesPerLevel']} node a level before the one
played.{f' {failed} could not be played.' if failed else ''}</p>
{table}{cells}</body></html>
"""


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: balance_plots.py REPORT.json OUTDIR")
    with open(sys.argv[1]) as f:
        report = json.load(f)
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    images = [("winrate.png", "Win rate by level"), ("length.png", "Battle length"),
              ("losses.png", "Where losses happen"), ("stratagems.png", "Stratagems taken"),
              ("money.png", "Money earned by level")]
    level_plot(report, "winRate", "win rate (%)", "Autopilot win rate by level", os.path.join(out, images[0][0]),
               percent=True)
    level_plot(report, "meanGameSeconds", "game seconds", "Mean battle length", os.path.join(out, images[1][0]))
    losses_plot(report, os.path.join(out, images[2][0]))
    stratagems_plot(report, os.path.join(out, images[3][0]))
    level_plot(report, "meanMoney", "money", "Mean money earned in a battle", os.path.join(out, images[4][0]))
    missions = later_missions(report)
    if missions:
        images.append(("missions.png", "Win rate by mission"))
        mission_plot(missions, os.path.join(out, images[-1][0]))
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(page(report, images))
    print(win_table(report["levels"]))
    if missions:
        print()
        print(win_table(missions, "Level.mission", mission_label))


if __name__ == "__main__":
    main()
