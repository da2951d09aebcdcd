#!/usr/bin/env python3
"""Writes walkthrough.events: the walkthrough of docs/world.md as keys for marvolex-headless.

Run after the walkthrough or the order of the script's objects has changed:
    tests/sessions/make_walkthrough.py build/dist/marvolex-headless
then re-record the expected files (see CMakeLists.txt) and read the diff.

The game is played in keyboard mode. An object command frames its icon and opens the
picker; where the object stands in the list is found by playing the keys so far and
reading the picker line of the transcript. After every command comes a "q": a rule that
waits for the player to read (R) takes it, and otherwise the action bar ignores it.
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD = os.path.join(HERE, "..", "..", "docs", "world.md")
ICONS = {"take": 1, "drop": 2, "use": 3, "examine": 4,
         "up": 9, "down": 10, "west": 11, "north": 12, "south": 13, "east": 14}


def walkthrough():
    steps, inside = [], False
    for line in open(WORLD, encoding="utf-8"):
        if line.startswith("## "):
            inside = line.strip() == "## Walkthrough"
        m = re.match(r"^(\d+)\. `([^`]+)`", line)
        if inside and m:
            steps.append(m.group(2))
    return steps


def frame_keys(at, to):
    keys = []
    r0, c0, r1, c1 = (at - 1) // 5, (at - 1) % 5, (to - 1) // 5, (to - 1) % 5
    keys += ["Down"] * max(0, r1 - r0) + ["Up"] * max(0, r0 - r1)
    keys += ["Right"] * max(0, c1 - c0) + ["Left"] * max(0, c0 - c1)
    return keys


def picker_items(headless, events):
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "walk.events"), "w", encoding="utf-8") as f:
            f.write("wait 100\n" + "".join(f"key {k}\n" for k, _ in events))
        subprocess.run([headless, "--play", "--events", "walk.events", "--transcript", "t.txt"],
                       cwd=d, capture_output=True)
        lines = open(os.path.join(d, "t.txt"), encoding="utf-8").read().splitlines()
    pick = lines[-1] if lines else ""
    m = re.match(r"^\[pick [^\]]*\] (.*)$", pick)
    if not m:
        sys.exit(f"no picker after the keys so far; the transcript ends: {pick}")
    return m.group(1).split(" | ")


def main():
    headless = os.path.abspath(sys.argv[1])
    events, frame = [], 1  # (key, comment); the frame starts on take
    for n, step in enumerate(walkthrough(), 1):
        verb, _, rest = step.partition(" ")
        if verb == "go":
            verb = rest
        icon = ICONS[verb]
        keys = frame_keys(frame, icon)
        frame = icon
        events += [(k, "") for k in keys] + [("Enter", f"{n}. {step}")]
        if verb in ("take", "drop", "use", "examine"):
            items = picker_items(headless, events)
            if rest not in items:
                sys.exit(f"step {n} '{step}': the picker offers {items}")
            events += [("Down", "")] * items.index(rest) + [("Enter", rest)]
        # A rule that waits for a key (R) reads this one; otherwise the action bar ignores it.
        events.append(("q", ""))
    with open(os.path.join(HERE, "walkthrough.events"), "w", encoding="utf-8") as f:
        f.write("# The walkthrough of docs/world.md on the game's own script, in keyboard mode, to the\n"
                "# end of the game. Made by make_walkthrough.py; the end-of-game dialog is left open.\n"
                "#: script built-in\n"
                "# keys typed before the game waits for them are flushed: the first comes once it waits\n"
                "wait 100\n")
        for k, c in events:
            f.write((f"# {c}\n" if c else "") + f"key {k}\n")


main()
