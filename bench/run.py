#!/usr/bin/env python3
"""Measures the game beside a bare SDL2 window (same toolchain, same offscreen Mesa context) and
prints one Markdown table: start-up with and without multisampling, idle and animated puzzle
frames, the frames of a tap (beside the minimal program bench/frame_replay drawing the same
recorded frames) and of a level page turn, the main menu shown for 10 s, texture memory, peak
memory, engine frame costs, and the save files' costs from bench/save_bench.sh.

Usage: python3 bench/run.py [BUILD_DIR] [--runs N] [--json FILE] [--only start]
Whole processes are timed; each figure is the median of N runs (default 5). `--only start`
measures just the start-up rows, the game's runs and the bare window's taken in turn.
"""
import argparse
import glob
import gzip
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import replay  # noqa: E402

IDLE_FRAMES = 3000     # still frames of a puzzle after its intro (many: each costs little)
BARE_FRAMES = 300      # frames of the bare window
ANIMATED_FRAMES = 45   # frames of a puzzle's intro, the board rising
SIZE = "540x960"
START_PAUSE = 0.3  # seconds between start-up runs
# A normal level without a tutorial, so nothing but the intro moves.
LEVEL = "level normal 2\n"
INTRO_SECONDS = 10
TAP_FRAMES = 32        # frames of a tap's animation
TURN_FRAMES = 30       # frames of a level page turn
MENU_SECONDS = 10      # the main menu shown in a real (paced) window


def env():
    e = dict(os.environ)
    e.setdefault("SDL_VIDEODRIVER", "offscreen")
    e.setdefault("SDL_AUDIODRIVER", "dummy")
    e["PILLARS_REPORT_FIRST_FRAME"] = "1"
    e["PILLARS_DRAW_EVERY_FRAME"] = "1"  # scripted screenshot runs draw every frame, as played
    return e


def run(cmd, wrap=None):
    """Runs a whole process; returns (wall s, cpu s of all its threads, peak RSS MiB, first-frame s)."""
    start_ns = time.time_ns()
    t0 = time.perf_counter()
    proc = subprocess.Popen((wrap or []) + cmd, env=env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - t0
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed ({proc.returncode}):\n{err}")
    m = re.search(r"first frame presented: (\d+)", err)
    first = (int(m.group(1)) - start_ns) / 1e9 if m else None
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, first


def median_runs(n, cmd):
    rows = [run(cmd) for _ in range(n)]
    return [statistics.median(r[i] for r in rows) if rows[0][i] is not None else None for i in range(4)]


class Game:
    def __init__(self, build, work):
        self.exe = os.path.join(build, "pillars")
        self.work = work
        self.data = os.path.join(work, "data")
        self.resources = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")

    def script(self, name, text):
        path = os.path.join(self.work, name + ".txt")
        with open(path, "w") as f:
            f.write(text)
        return path

    def scripted(self, name, text, png=None, msaa=0):
        """A scripted run with a screenshot; `msaa` 0 as a window drawn in software has it."""
        shutil.rmtree(self.data, ignore_errors=True)
        os.makedirs(self.data)
        return [self.exe, "--data-dir", self.data, "--resources", self.resources, "--size", SIZE,
                "--msaa", str(msaa), "--script", self.script(name, text),
                "--screenshot", png or os.path.join(self.work, name + ".png")]


def per_frame(n, base, more, frames):
    """The cost of `frames` frames: the longer run minus the shorter, per frame (ms)."""
    a, b = median_runs(n, base), median_runs(n, more)
    return (b[0] - a[0]) / frames * 1e3, (b[1] - a[1]) / frames * 1e3, b[2]


def per_frame_interleaved(n, pairs):
    """As per_frame for each (base, more, frames) of `pairs`, their runs interleaved round by round
    so that a change in the machine's load falls on all alike."""
    rounds = [[(run(base), run(more)) for base, more, _ in pairs] for _ in range(n)]
    out = []
    for i, (_, _, frames) in enumerate(pairs):
        a = [statistics.median(r[i][0][k] for r in rounds) for k in range(2)]
        b = [statistics.median(r[i][1][k] for r in rounds) for k in range(2)]
        out.append(((b[0] - a[0]) / frames * 1e3, (b[1] - a[1]) / frames * 1e3))
    return out


def tap_beside_replay(n, build, game, still):
    """The board frames of a tap, CPU of all threads per frame drawn: the game's, and the same
    frames recorded and drawn by the minimal program (bench/frame_replay); the frames drawn; and
    the pixels by which the replay's last frame differs from the game's screenshot of it."""
    base, more = game.scripted("tap0", still + f"frames {TAP_FRAMES}\n"), \
        game.scripted("tap1", still + f"tap 1:1\nframes {TAP_FRAMES}\n")
    counts = []
    for name, cmd in (("tap0", base), ("tap1", more)):
        rec = os.path.join(game.work, name + ".rec")
        shutil.rmtree(game.data, ignore_errors=True)
        os.makedirs(game.data)
        subprocess.run(cmd, env=dict(env(), PILLARS_RECORD_FRAMES=rec), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        counts.append(replay.recorded_frames(os.path.join(build, "bench", "frame_replay"), rec, env()))
    drawn = counts[1] - counts[0]  # the frames the tap drew
    rec = os.path.join(game.work, "tap1.rec")
    exe = os.path.join(build, "bench", "frame_replay")
    # Drawn into a texture and copied to the window, as the game's single-sampled window draws:
    # the same pixels, and the frames the game drew in part draw in part over the frame before.
    shown = [exe, "--recording", rec, "--size", SIZE, "--via-texture", "--from", str(-drawn), "--frames"]
    differ = []
    for via_texture in (True, False):
        ppm = os.path.join(game.work, "replay.ppm")
        replay.replay_last(exe, rec, ppm, SIZE, env(), via_texture)
        differ.append(replay.compare(os.path.join(game.work, "tap1.png"), ppm))
    tap, minimal = per_frame_interleaved(n, [(base, more, drawn), (shown + ["1"], shown + [str(1 + drawn)], drawn)])
    return tap, minimal, drawn, differ


def bare_cmd(build, frames, samples, fps=0):
    return [os.path.join(build, "bench", "bare_window"), "--frames", str(frames), "--samples", str(samples),
            "--size", SIZE, "--fps", str(fps)]


def shown_for(cmd, seconds):
    """CPU seconds of all threads of `cmd` shown for `seconds` and then closed, and its stderr."""
    e = dict(env(), PILLARS_REPORT_TEXTURES="1")
    proc = subprocess.Popen(cmd, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(seconds)
    proc.send_signal(signal.SIGTERM)  # SDL turns it into a quit
    _, _, usage = os.wait4(proc.pid, 0)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    return usage.ru_utime + usage.ru_stime, err


def textures_held(cmd):
    """Image texture memory (MiB) the run held at its end, what the images it drew would hold at
    the largest size they showed, and the images decoded in frames that showed the scene."""
    e = dict(env(), PILLARS_REPORT_TEXTURES="1")
    err = subprocess.run(cmd, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    m = re.search(r"textures held: (\d+) bytes, at the size drawn (\d+) bytes, \d+ image decodes \((\d+) in", err)
    return (int(m.group(1)) / 2**20, int(m.group(2)) / 2**20, int(m.group(3))) if m else (None, None, None)


HEX = re.compile(r"0x[0-9a-f]+$")
# Callers whose unsymbolised callees are the GL driver (Mesa ships without symbols): our GL code,
# SDL's window and context set-up, and threads that the driver started.
GL_CALLERS = re.compile(r"Gl[A-Z]|QuadBatch|MeshPass|SdlBackend|TextCache|Compile|SDL_GL_|SDL_CreateWindow|SDL_Init|"
                        r"SDL_VideoInit|start_thread|clone")


def is_driver(stack):
    frames = stack.split(";")
    for i, f in enumerate(frames):
        if HEX.match(f):
            return i == 0 or bool(GL_CALLERS.search(frames[i - 1]))
    return False


def own_heap(cmd):
    """Peak heap (MiB) of the game's own code and of the GL driver, apart, from heaptrack."""
    if not shutil.which("heaptrack"):
        return None, None
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "trace")
        subprocess.run(["heaptrack", "-o", out] + cmd, env=env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        trace = glob.glob(out + "*")[0]
        stacks = os.path.join(tmp, "stacks.txt")
        subprocess.run(["heaptrack_print", "-f", trace, "--flamegraph-cost-type", "peak", "-F", stacks],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        own = driver = 0
        with open(stacks, errors="replace") as f:
            for line in f:
                stack, _, cost = line.rstrip("\n").rpartition(" ")
                if not cost.isdigit():
                    continue
                if is_driver(stack):
                    driver += int(cost)
                else:
                    own += int(cost)
        return own / 2**20, driver / 2**20


def engine_bench(build):
    exe = os.path.join(build, "bench", "pillars_bench")
    if not os.path.exists(exe):
        return {}
    out = subprocess.run([exe, "--benchmark_format=json", "--benchmark_min_time=0.3"], env=env(),
                         capture_output=True, text=True, check=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def save_rows(build):
    """The rows of bench/save_bench.sh (decode beside Mono's, a save's cost), if it can run here."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "save_bench.sh")
    if not os.path.exists(script) or not shutil.which("mono") or not shutil.which("mcs"):
        return [("decode and save costs", "— (bench/save_bench.sh needs mono and mcs)", "—", "—")]
    out = subprocess.run(["bash", script, os.path.abspath(build)], env=env(), capture_output=True, text=True,
                         check=True).stdout
    rows = []
    for line in out.splitlines()[2:]:
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 4:
            rows.append(tuple(c or "—" for c in cells))
    return rows


def fmt(v, unit, digits=2):
    return "—" if v is None else f"{v:.{digits}f} {unit}"


def ratio(a, b):
    return "—" if a is None or b in (None, 0) else f"{a / b:.1f} ×"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--json")
    ap.add_argument("--only", choices=["start"], help="just the start-up rows")
    args = ap.parse_args()
    n = args.runs
    work = tempfile.mkdtemp(prefix="pillars-bench-")
    game = Game(args.build, work)
    rows = []

    # Start-up to the first presented frame: the main menu, the bare window, each without
    # multisampling (a window drawn in software) and with 4 samples (a GPU's).
    # The game's runs and the bare window's alternate, so a change in the machine's load meets both,
    # each pair in the other order from the last. Each starts a moment after the last has ended:
    # one started the instant the bare window closed spent 15-20 ms longer in SDL's video start
    # (measured under Xvfb), and since the game always ran second, that was charged to it.
    def start(msaa):
        cmd = [game.exe, "--data-dir", game.data, "--resources", game.resources, "--size", SIZE, "--msaa", str(msaa),
               "--screenshot", os.path.join(work, "menu.png"), "--frames", "1"]
        bare = bare_cmd(args.build, 1, msaa)
        def first_frame(c):
            time.sleep(START_PAUSE)
            return run(c)[3]
        pairs = []
        for i in range(n):
            if i % 2:
                b = first_frame(bare)
                pairs.append((first_frame(cmd), b))
            else:
                pairs.append((first_frame(cmd), first_frame(bare)))
        return statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs)
    for msaa in (0, 4):
        start_game, start_bare = start(msaa)
        rows.append((f"start-up to the first presented frame, {msaa or 'no'} MSAA", fmt(start_game * 1e3, "ms", 0),
                     fmt(start_bare * 1e3, "ms", 0), ratio(start_game, start_bare)))
    if args.only == "start":
        return print_rows(rows, args.json, work)

    # Frames: a long run minus a short one, so start-up and exit cancel out.
    still = LEVEL + f"seconds {INTRO_SECONDS}\n"
    idle = per_frame(n, game.scripted("idle0", still), game.scripted("idle1", still + f"frames {IDLE_FRAMES}\n"),
                     IDLE_FRAMES)
    anim = per_frame(n, game.scripted("anim0", LEVEL), game.scripted("anim1", LEVEL + f"frames {ANIMATED_FRAMES}\n"),
                     ANIMATED_FRAMES)
    bare = per_frame(n, bare_cmd(args.build, 1, 4), bare_cmd(args.build, 1 + BARE_FRAMES, 4), BARE_FRAMES)
    bare0 = per_frame(n, bare_cmd(args.build, 1, 0), bare_cmd(args.build, 1 + BARE_FRAMES, 0), BARE_FRAMES)
    bare_txt = lambda i: f"{fmt(bare0[i], 'ms', 3)} ({fmt(bare[i], 'ms', 3)} with 4×MSAA)"
    rows.append((f"idle puzzle frame, CPU of all threads ({IDLE_FRAMES} still frames after the intro)",
                 fmt(idle[1], "ms", 3), bare_txt(1), ratio(idle[1], bare0[1])))
    rows.append(("idle puzzle frame, wall", fmt(idle[0], "ms", 3), bare_txt(0), ratio(idle[0], bare0[0])))
    rows.append((f"animated puzzle frame, CPU of all threads ({ANIMATED_FRAMES} frames of the intro)",
                 fmt(anim[1], "ms", 3), bare_txt(1), ratio(anim[1], bare0[1])))
    rows.append(("animated puzzle frame, wall", fmt(anim[0], "ms", 3), bare_txt(0), ratio(anim[0], bare0[0])))

    # A tap's animation on the board beside the minimal program drawing the same frames, and a
    # level page turn (the bare window's frame beside it).
    tap, minimal, drawn, differ = tap_beside_replay(n, args.build, game, still)
    rows.append((f"board frame during a tap, CPU of all threads ({TAP_FRAMES} frames of the script, {drawn} drawn; "
                 f"beside: the minimal program drawing the same recorded frames)", fmt(tap[1], "ms", 2),
                 fmt(minimal[1], "ms", 2), ratio(tap[1], minimal[1])))
    rows.append(("board frame during a tap, wall", fmt(tap[0], "ms", 2), fmt(minimal[0], "ms", 2),
                 ratio(tap[0], minimal[0])))
    texts = [f"{d[0]} pixels differ, by {d[1]} at most" if d else "sizes differ" for d in differ]
    rows.append(("the minimal program's last tap frame against the game's screenshot: drawn into a texture as the "
                 "game draws / into the window", texts[0], texts[1], "—"))
    levels = "scene 0\nframes 40\nclick GameMode1\nframes 80\n"
    turn = per_frame(n, game.scripted("turn0", levels + f"frames {TURN_FRAMES}\n"),
                     game.scripted("turn1", levels + f"swipe left\nframes {TURN_FRAMES}\n"), TURN_FRAMES)
    rows.append((f"level page turn, CPU of all threads per frame ({TURN_FRAMES} frames)", fmt(turn[1], "ms", 2),
                 fmt(bare0[1], "ms", 3), ratio(turn[1], bare0[1])))

    # The main menu in a paced window for MENU_SECONDS (the "rate us" line pulses), beside a bare
    # window presenting 30 frames a second for as long.
    menu_cmd = [game.exe, "--data-dir", game.data, "--resources", game.resources, "--size", SIZE]
    menus = sorted(shown_for(menu_cmd, MENU_SECONDS) for _ in range(n))
    menu_cpu, menu_err = menus[len(menus) // 2]
    bare_menu = statistics.median([run(bare_cmd(args.build, 30 * MENU_SECONDS, 0, 30))[1] for _ in range(n)])
    part = re.search(r"(\d+) of (\d+) frames drawn in part", menu_err)
    rows.append((f"main menu shown for {MENU_SECONDS} s, CPU of all threads (frames drawn in part: "
                 f"{part.group(1) + ' of ' + part.group(2) if part else '—'})", fmt(menu_cpu, "s", 2),
                 fmt(bare_menu, "s", 2), ratio(menu_cpu, bare_menu)))

    # Image textures held at the end of a puzzle run past its intro and a tap, beside what the
    # images drawn would hold at the size they showed.
    held, drawn, hitches = textures_held(game.scripted("tex", still + "tap 1:1\nframes 40\n"))
    rows.append(("image textures held, puzzle (beside: at the size drawn)", fmt(held, "MiB", 1), fmt(drawn, "MiB", 2),
                 ratio(held, drawn)))
    rows.append(("images decoded in frames that showed the puzzle (its intro and a tap)",
                 "—" if hitches is None else str(hitches), "", ""))

    # Memory: peak resident of the whole process, and the game's own heap apart from the driver's.
    peak_bare = median_runs(1, bare_cmd(args.build, 1 + BARE_FRAMES, 0))[2]
    rows.append(("peak memory (resident), idle puzzle run", fmt(idle[2], "MiB", 1), fmt(peak_bare, "MiB", 1),
                 ratio(idle[2], peak_bare)))
    loss_png = os.path.join(work, "heap.png")
    own, driver = own_heap(game.scripted("heap", still + "frames 30\n", loss_png))
    rows.append(("peak heap: the game's own / the GL driver's (heaptrack)",
                 f"{fmt(own, 'MiB', 1)} / {fmt(driver, 'MiB', 1)}", "—", "—"))

    # Engine costs without a window (Google Benchmark, per frame).
    eb = engine_bench(args.build)
    def us(name, cpu=True):
        b = eb.get(name) or eb.get(name + "/real_time")
        if not b:
            return None
        scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
        # Engine work is one thread's: its CPU time does not depend on how loaded the machine is.
        return b["cpu_time" if cpu else "real_time"] * scale
    empty, puzzle = us("BM_FrameHeadless/test_scene"), us("BM_FrameHeadless/puzzle_scene")
    rows.append(("headless frame (CPU): puzzle / the engine's empty test scene", f"{fmt(puzzle, 'µs')} / {fmt(empty, 'µs')}",
                 "—", ratio(puzzle, empty)))
    rows.append(("draw-list collection (CPU), puzzle", fmt(us("BM_CollectDrawList/puzzle_scene"), "µs"), "—", "—"))
    for scene in ("test_scene", "puzzle_scene"):
        a, b = us(f"BM_FrameRendered/{scene}_msaa4", False), us(f"BM_FrameRendered/{scene}_plain", False)
        if a is not None:
            rows.append((f"rendered frame waited for, {scene.replace('_', ' ')}, 4×MSAA (plain)",
                         f"{fmt(a / 1e3, 'ms')} ({fmt(b / 1e3, 'ms')})", "—", "—"))

    # The save files: decode beside Mono's BinaryFormatter, and what a save costs the frame.
    rows.extend(save_rows(args.build))
    print_rows(rows, args.json, work)


def print_rows(rows, json_file, work):
    print("| Figure | Pillars | Bare window | Ratio |")
    print("|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")
    if json_file:
        with open(json_file, "w") as f:
            json.dump(rows, f, indent=1, ensure_ascii=False)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
