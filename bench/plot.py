"""Draws bench/hosts.py's frame table as a horizontal bar chart (PNG): for
each host the median frames a second and, as a whisker, the rounds' range.
Reads {"python": VERSION, "rows": [[host, [fps, ...]], ...]} on standard input.

    /usr/bin/python3 bench/plot.py OUT.png < table.json
"""
import json
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

data = json.load(sys.stdin)
rows = data["rows"][::-1]
names = [name for name, _ in rows]
medians = [statistics.median(values) for _, values in rows]
low = [m - min(values) for m, (_, values) in zip(medians, rows)]
high = [max(values) - m for m, (_, values) in zip(medians, rows)]
figure, axes = plt.subplots(figsize=(8, 4.2), dpi=100)
axes.barh(names, medians, xerr=[low, high], color="#4878a8", ecolor="#333333", capsize=3)
for y, value in enumerate(medians):
    axes.text(value, y, f"  {value:,.0f}", va="center", fontsize=8)
axes.set_xlabel("frames a second (higher is better)")
axes.set_xlim(0, max(medians) * 1.25)
axes.set_title("The realistic frame in each host: 2,000 coloured fills and 200 turned copies a frame\n"
               f"SDL2's software renderer, one core, median and range of the rounds; Python {data['python']}",
               fontsize=9)
figure.tight_layout()
figure.savefig(sys.argv[1])
