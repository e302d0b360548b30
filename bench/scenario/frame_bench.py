#!/usr/bin/env python3
"""The frame-cost benchmark: plays the game scene in a real window along a fixed scripted path
once per graphics mode and prints what a player feels (frame intervals after the first build)
and what it costs (process CPU per frame), with the view fill sampled each second of play and the
main-thread milliseconds that streaming costs per frame.

Several binaries may be given to compare builds in the same run; their runs alternate so that a
machine's drift falls on all of them alike. Without a display the window is opened on Xvfb when it
is installed, else on SDL's offscreen driver."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MODES = ["Fast", "Fancy", "Insane"]


def run_once(binary, mode, args, extra):
    with tempfile.TemporaryDirectory(prefix="blockvale-bench-") as tmp:
        report = os.path.join(tmp, "report.json")
        cmd = [binary, "--scene", "main", "--seed", str(args.seed), "--graphics", mode,
               "--seconds", str(args.seconds), "--script", args.script,
               "--width", str(args.width), "--height", str(args.height),
               "--data-dir", os.path.join(tmp, "data"), "--report", report] + extra
        if args.cores:
            cmd = ["taskset", "-c", args.cores] + cmd
        env = dict(os.environ)
        if args.display == "xvfb":
            screen = f"{args.width}x{args.height}x24"
            cmd = ["xvfb-run", "-a", "-s", f"-screen 0 {screen}"] + cmd
        elif args.display == "offscreen":
            env["SDL_VIDEODRIVER"] = "offscreen"
        done = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)
        if done.returncode != 0 or not os.path.exists(report):
            sys.stderr.write(done.stdout[-2000:])
            raise SystemExit(f"frame bench: {' '.join(cmd)} failed with {done.returncode}")
        with open(report) as f:
            r = json.load(f)
    render = r["render"]
    frames = render["measuredFrames"]
    return {
        "median": render["frameIntervalMs"]["median"],
        "p99": render["frameIntervalMs"]["p99"],
        "worst": render["frameIntervalMs"]["worst"],
        "over50": render["framesOver50Ms"],
        "frames": frames,
        "cpu": render["cpuMsPerFrame"],
        "chunks": r.get("chunks"),
        # The view fill sampled each second of play, and what streaming costs the main thread per
        # frame (absent from builds that do not report them).
        "fillLowest": r.get("viewFill", {}).get("whilePlaying", {}).get("lowest"),
        "fillMean": r.get("viewFill", {}).get("whilePlaying", {}).get("mean"),
        "streamMs": r.get("streaming", {}).get("msPerFrame"),
        "uploadMs": r.get("streaming", {}).get("meshUploadMsPerFrame"),
        "viewBuiltAfter": r.get("start", {}).get("viewBuiltAfter"),
        "grounded": r.get("player", {}).get("grounded"),
    }


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("binaries", nargs="*", help="game binaries (default build/app/blockvale)")
    p.add_argument("--modes", default=",".join(MODES))
    p.add_argument("--seconds", type=float, default=34.0)
    p.add_argument("--seed", type=int, default=7)
    p.add_argument("--width", type=int, default=1280)
    p.add_argument("--height", type=int, default=720)
    p.add_argument("--repeat", type=int, default=1, help="runs per binary and mode")
    p.add_argument("--cores", default=os.environ.get("BENCH_CORES", "0,1"),
                   help="taskset CPU list, empty for all (default 0,1: a 2-core machine)")
    p.add_argument("--display", choices=["auto", "xvfb", "offscreen", "window"], default="auto")
    p.add_argument("--script", default=os.path.join(HERE, "walk_and_jump.txt"))
    p.add_argument("--extra", action="append", default=[],
                   help="extra game options, one string per binary (e.g. '--render-scale 1')")
    p.add_argument("--json", help="also write the figures to this file")
    args = p.parse_args()
    if args.display == "auto":
        if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
            args.display = "window"
        else:
            args.display = "xvfb" if shutil.which("xvfb-run") else "offscreen"
    if args.cores and not shutil.which("taskset"):
        args.cores = ""
    binaries = args.binaries or [os.path.join(ROOT, "build", "app", "blockvale")]
    extras = [e.split() for e in args.extra] or [[]]
    runs = [(b, e) for b in binaries for e in extras]
    modes = [m for m in args.modes.split(",") if m]

    results = {}
    for mode in modes:
        for _ in range(args.repeat):
            for i, (b, e) in enumerate(runs):
                results.setdefault((i, mode), []).append(run_once(b, mode, args, e))

    print(f"frame bench: {args.width} x {args.height}, {args.display}, cores "
          f"{args.cores or 'all'}, {args.seconds:g} s along {os.path.basename(args.script)}")
    print(f"{'build':<34} {'mode':<7} {'median':>7} {'p99':>7} {'worst':>7} {'>50ms':>9} "
          f"{'cpu/frame':>9} {'x Fast':>6} {'fill low/mean':>13} {'stream med/p99/worst':>20} "
          f"{'upload p99/worst':>16}")
    out = []
    for i, (b, e) in enumerate(runs):
        name = (os.path.relpath(b, ROOT) + " " + " ".join(e)).strip()[-34:]
        fast_cpu = None
        for mode in modes:
            rs = results[(i, mode)]
            # The middle run of several, by median frame.
            r = sorted(rs, key=lambda x: x["median"])[len(rs) // 2]
            if mode == "Fast":
                fast_cpu = r["cpu"]
            ratio = f"{r['cpu'] / fast_cpu:6.2f}" if fast_cpu else f"{'':>6}"
            share = 100.0 * r["over50"] / max(r["frames"], 1)
            fill = (f"{r['fillLowest']:.2f}/{r['fillMean']:.2f}" if r["fillLowest"] is not None
                    else "-")
            sm = r["streamMs"]
            stream = f"{sm['median']:.2f}/{sm['p99']:.2f}/{sm['worst']:.2f}" if sm else "-"
            um = r["uploadMs"]
            upload = f"{um['p99']:.2f}/{um['worst']:.2f}" if um else "-"
            spread = ""
            if len(rs) > 1:
                meds = sorted(x["median"] for x in rs)
                cpus = sorted(x["cpu"] for x in rs)
                spread = (f"  (median {meds[0]:.1f}-{meds[-1]:.1f}, "
                          f"cpu {cpus[0]:.1f}-{cpus[-1]:.1f})")
            print(f"{name:<34} {mode:<7} {r['median']:7.1f} {r['p99']:7.1f} {r['worst']:7.1f} "
                  f"{r['over50']:4d} {share:3.0f}% {r['cpu']:9.1f} {ratio} {fill:>13} "
                  f"{stream:>20} {upload:>16}{spread}")
            out.append(dict(r, build=name, mode=mode, runs=rs))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(out, f, indent=2)


if __name__ == "__main__":
    main()
