#!/usr/bin/python3
"""Draws docs/levels.png from the grading rows that pillars_level_tool writes.

Usage: /usr/bin/python3 tools/levels/plot_levels.py [DOCS_DIR]   (reads levels-normal.csv and levels-freestyle.csv)
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def panel(ax, rows, title):
    n = [int(r["level"]) for r in rows]
    ax.plot(n, [float(r["difficulty"]) for r in rows], color="#8a5a00", lw=1.6, label="difficulty (0-100)")
    ax.plot(n, [100 * float(r["greedy3"]) for r in rows], color="#2b7bb9", lw=1, alpha=0.8,
            label="greedy player: three stars (%)")
    ax.plot(n, [100 * float(r["planner3"]) for r in rows], color="#3a9d3a", lw=1, alpha=0.5,
            label="planner, taps only: three stars (%)")
    ax.plot(n, [100 * float(r["careful3"]) for r in rows], color="#c0392b", lw=1.4,
            label="careful player, with its skips: three stars (%)")
    ax.axhline(50, color="#c0392b", lw=0.6, ls=":")
    ax.set_title(title)
    ax.set_xlabel("level")
    ax.set_xlim(1, max(n))
    ax.set_ylim(0, 102)
    ax.grid(alpha=0.3)
    ax.legend(loc="lower left", fontsize=8)


def main():
    docs = sys.argv[1] if len(sys.argv) > 1 else "docs"
    fig, axes = plt.subplots(2, 1, figsize=(11, 8), dpi=100)
    panel(axes[0], read(os.path.join(docs, "levels-normal.csv")), "Normal levels")
    panel(axes[1], read(os.path.join(docs, "levels-freestyle.csv")), "Freestyle levels")
    fig.tight_layout()
    fig.savefig(os.path.join(docs, "levels.png"))


if __name__ == "__main__":
    main()
