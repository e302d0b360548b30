#!/usr/bin/env python3
"""Plays the game under an X server with the pointer a player's mouse would move: real X events
sent through the XTest extension, so the window sees them as it sees a mouse, locked pointer and
all. Each step waits for a line of the game's log (count times), for seconds, or both, then moves
the pointer (absolute "move", or relative "turn"), clicks the left button, turns the wheel or
presses a key. Exits 77 when the X libraries are
missing.

usage: real_pointer.py LOG STEPS.json -- GAME ARGS..."""
import ctypes
import ctypes.util
import json
import subprocess
import sys
import time

try:
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
except OSError as e:
    print(f"no X test library: {e}", file=sys.stderr)
    sys.exit(77)
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeRelativeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

log_path, steps = sys.argv[1], json.load(open(sys.argv[2]))
game = sys.argv[sys.argv.index("--") + 1:]
display = x11.XOpenDisplay(None)
if not display:
    print("no X display", file=sys.stderr)
    sys.exit(77)


def log_text():
    try:
        with open(log_path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


with open(log_path, "w") as out:
    game_process = subprocess.Popen(game, stdout=out, stderr=subprocess.STDOUT)
failed = False
for step in steps:
    if "after" in step:
        deadline = time.time() + step.get("within", 120)
        while log_text().count(step["after"]) < step.get("count", 1):
            if game_process.poll() is not None or time.time() > deadline:
                print(f"never saw {step['after']!r}", file=sys.stderr)
                failed = True
                break
            time.sleep(0.05)
    if failed or game_process.poll() is not None:
        break
    time.sleep(step.get("wait", 0))
    what = step["do"]
    if what == "move":
        xtst.XTestFakeMotionEvent(display, -1, step["x"], step["y"], 0)
    elif what == "turn":
        for _ in range(step.get("times", 1)):
            xtst.XTestFakeRelativeMotionEvent(display, step["dx"], step["dy"], 0)
            x11.XFlush(display)
            time.sleep(0.02)
    elif what in ("click", "wheel"):
        # Button 1 is the left button, 4 the wheel turned away from the player.
        button = 1 if what == "click" else 4
        for _ in range(step.get("times", 1)):
            xtst.XTestFakeButtonEvent(display, button, 1, 0)
            x11.XFlush(display)
            time.sleep(0.06)
            xtst.XTestFakeButtonEvent(display, button, 0, 0)
            x11.XFlush(display)
            time.sleep(0.15)
    elif what == "key":
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(step["key"].encode()))
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        x11.XFlush(display)
        time.sleep(0.08)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    print(f"{time.strftime('%H:%M:%S')} {step}", file=sys.stderr)
code = game_process.wait()
sys.exit(1 if failed else code)
