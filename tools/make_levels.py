#!/usr/bin/env python3
"""Generates the shipped level catalogues resources/Levels/{normal,freestyle}_levels.json.

Every level is built backwards from its goal board: starting from the goal, k reverse moves
are applied (the reverse of "tap T under angle a: T - 1, neighbour R + 1" is T + 1, R - 1),
each under a random angle; the angles, read from the last reverse move to the first, are the
level's opening "sequence". Playing the recorded taps forwards under that sequence wins the
level, so each level is winnable with its own opening arrows (tools/level_checker.cpp proves
it independently with the game's move table). Deterministic: the same seed gives the same files.

Usage: python3 tools/make_levels.py [--out DIR] [--seed N]
"""

import argparse
import json
import os
import random
import sys

# Cells are (row, column) pairs; "columns" and "mapNumbers" list them in this order.
COLUMN_ORDER = [(2, 0), (2, 1), (2, 2), (1, 0), (1, 1), (1, 2), (0, 0), (0, 1), (0, 2)]
ANGLES = [0, 45, 90, 135, 180, 225, 270, 315]
# The neighbour step of each arrow angle; the board wraps at its edges.
STEP = {0: (0, -1), 45: (-1, -1), 90: (-1, 0), 135: (-1, 1),
        180: (0, 1), 225: (1, 1), 270: (1, 0), 315: (1, -1)}
LIMIT = 9  # authored start heights (and every board on the way to the goal) stay within +-9

NORMAL_COUNT = 45
FREESTYLE_COUNT = 30


def raised(cell, angle):
    """The cell that rises when `cell` is tapped under `angle`."""
    da, db = STEP[angle]
    return ((cell[0] + da) % 3, (cell[1] + db) % 3)


def tag(cell):
    return "%d:%d" % cell


def excess(board, goal):
    """Moves needed at least: every move lowers the total height above the goal by at most 1."""
    return sum(max(0, board[c] - goal[c]) for c in board)


def unmove(board, cell, angle):
    """Applies the reverse of a tap: the tapped cell goes back up, its neighbour back down."""
    board = dict(board)
    board[cell] += 1
    board[raised(cell, angle)] -= 1
    return board


def build_level(number, goal, taps, thresholds=None, has_map=False):
    """A level whose start is `goal` with the forward `taps` [(cell, angle), ...] undone."""
    board = dict(goal)
    for cell, angle in reversed(taps):
        board = unmove(board, cell, angle)
        assert all(-LIMIT <= h <= LIMIT for h in board.values()), (number, board)
    k = len(taps)
    sequence = [angle for _, angle in taps]
    while len(sequence) < 3:  # a tutorial of fewer taps still needs three opening arrows
        sequence.append(sequence[-1])
    return {
        "levelNumber": number,
        "columns": [board[c] for c in COLUMN_ORDER],
        "loseStarAt": thresholds or star_thresholds(k),
        "mapNumbers": [goal[c] for c in COLUMN_ORDER] if has_map else [],
        "sequence": sequence,
    }


def star_thresholds(k):
    """Move counts that cost the stars: a play in k moves keeps all three."""
    return [k + 2, k + 4 + k // 2, k + 8 + k]


def random_taps(rng, goal, k):
    """k forward taps found by undoing random moves from the goal, tending away from it."""
    for _ in range(10000):
        board = dict(goal)
        reverse = []
        for _ in range(k):
            angle = rng.choice(ANGLES)
            cells = list(board)
            rng.shuffle(cells)
            # Prefer an undo that adds to the distance from the goal, so that few moves cancel.
            best = None
            for cell in cells:
                nxt = unmove(board, cell, angle)
                if any(abs(h) > LIMIT for h in nxt.values()):
                    continue
                if excess(nxt, goal) > excess(board, goal) or rng.random() < 0.1:
                    best = (cell, nxt)
                    break
                if best is None:
                    best = (cell, nxt)
            if best is None:
                break
            reverse.append((best[0], angle))
            board = best[1]
        if len(reverse) != k or board == goal:
            continue
        if excess(board, goal) < k - k // 4:  # too many cancelling moves: an easier level
            continue
        return list(reversed(reverse))
    raise RuntimeError("no level of %d moves found" % k)


def moves_for(number, count, first=3, last=16):
    """Difficulty grows with the level number: k from `first` up to `last` moves."""
    return round(first + (last - first) * (number - 1) / (count - 1))


def zero_goal():
    return {c: 0 for c in COLUMN_ORDER}


def cells(**heights):
    """A goal from keyword cells such as c2_2=-4 (all others 0)."""
    board = zero_goal()
    for name, h in heights.items():
        board[(int(name[1]), int(name[3]))] = h
    return board


def normal_levels(rng):
    # Tutorials: the scripts open one cell at a time, so these are won by taps on that cell:
    # level 1 one tap on 2:2 (the cell of height 1); level 4 taps on 1:0 whose arrows all wrap
    # around the edge; level 7 a tap on 2:0, a skip of the second arrow, then taps on 1:1.
    tutorials = {
        1: [((2, 2), 90)],
        4: [((1, 0), 0), ((1, 0), 45), ((1, 0), 315)],
        7: [((2, 0), 0), None, ((1, 1), 45), ((1, 1), 180)],
    }
    skipped_angle = {7: 270}  # the arrow that would spoil level 7 if it were used on 1:1
    levels = []
    for n in range(1, NORMAL_COUNT + 1):
        if n in tutorials:
            taps = tutorials[n]
            moves = [t for t in taps if t is not None]
            level = build_level(n, zero_goal(), moves, star_thresholds(len(moves)))
            if None in taps:
                level["sequence"] = [skipped_angle[n] if t is None else t[1] for t in taps]
            levels.append(level)
            continue
        k = max(3, moves_for(n, NORMAL_COUNT))
        levels.append(build_level(n, zero_goal(), random_taps(rng, zero_goal(), k)))
    return levels


def random_map(rng):
    """A small target map: values -3..5, not all 0."""
    while True:
        goal = {c: rng.randint(-3, 5) for c in COLUMN_ORDER}
        if sum(1 for h in goal.values() if h) >= 4:
            return goal


def freestyle_levels(rng):
    levels = []
    # Tutorial: only 2:2 takes taps; it starts negative and is tapped three times.
    goal = cells(c0_0=1, c0_2=1, c1_1=3, c1_2=2, c2_0=-1, c2_2=-4)
    levels.append(build_level(1, goal, [((2, 2), 45), ((2, 2), 90), ((2, 2), 45)], has_map=True))
    for n in range(2, FREESTYLE_COUNT + 1):
        k = moves_for(n, FREESTYLE_COUNT, first=4, last=14)
        goal = random_map(rng)
        levels.append(build_level(n, goal, random_taps(rng, goal, k), has_map=True))
    for level in levels:
        assert len(level["mapNumbers"]) == 9
    return levels


def dump(levels):
    """One level per line, keys in the catalogue's order."""
    lines = ["    " + json.dumps(level, separators=(", ", ": ")) for level in levels]
    return '{\n  "levels": [\n' + ",\n".join(lines) + "\n  ]\n}\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "resources", "Levels"))
    parser.add_argument("--seed", type=int, default=20240611)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make, salt in (("normal_levels", normal_levels, 1), ("freestyle_levels", freestyle_levels, 2)):
        levels = make(random.Random(args.seed * 10 + salt))
        path = os.path.join(args.out, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(dump(levels))
        print("%s: %d levels" % (path, len(levels)), file=sys.stderr)


if __name__ == "__main__":
    main()
