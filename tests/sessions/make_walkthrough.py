#!/usr/bin/env python3
"""Writes the walkthrough sessions: the walkthrough of docs/world.md as events for marvolex-headless.

Run after the walkthrough or the order of the script's objects has changed:
    tests/sessions/make_walkthrough.py build/dist/marvolex-headless
then re-record the expected files (see CMakeLists.txt) and read the diff.

It writes
  walkthrough.events        a game at once (--play), keyboard, to the end-of-game dialog;
  program_keyboard.events   the whole program in keyboard mode: the logo played out, the menu,
                            the intro, the menu again, the game, Konec in the end-of-game
                            dialog and the closing screen;
  program_mouse.events      the same in mouse mode, the logo cut short by a key: every command
                            a click on its icon, every object a click on its row in the picker
                            (the scroll bar's down button first when it is further down), the
                            end-of-game dialog by a click; the menu has keys only;
  program_mouse_quick.events  the same with every click and the key a quick one, whose press
                            and release reach the machine together (a touchpad's tap): it
                            must play exactly as program_mouse does;
  save_half_way.events      keyboard: half the walkthrough, saved into slot 2 through the save
                            icon, then the quit icon and Yes;
  load_and_finish.events    the same folder started again: the slot loaded with F3, the rest of
                            the walkthrough, Konec.

An object command opens the picker; where the object stands in its list is found by playing
the keys so far (--play) and reading the picker line of the transcript. After every command
comes something a rule that waits for the player (R) takes: "q" with the keyboard, a click on
the room's picture with the mouse; otherwise the action bar ignores it. At the end every
program session is played once and the objects chosen are checked against the walkthrough.
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WORLD = os.path.join(HERE, "..", "..", "docs", "world.md")
ICONS = {"take": 1, "drop": 2, "use": 3, "examine": 4, "load": 6, "save": 7,
         "up": 9, "down": 10, "west": 11, "north": 12, "south": 13, "east": 14, "quit": 15}
OBJECT_VERBS = ("take", "drop", "use", "examine")
# The picker's top left corner for each object command (its rows are measured from y + 2).
PICKER = {"take": (135, 29), "drop": (162, 29), "use": (190, 29), "examine": (217, 29)}
# A click here lands on the room's picture: no icon, no button, no dialog.
NEUTRAL = (80, 40)
# The end-of-game dialog's Konec button.
KONEC = (225, 181)
# The logo plays 181 frames of 4 retraces (10.3 s); the intro types its story in about 25 s
# and its credits in under 20 s. A key that comes sooner than these is dropped.
LOGO_MS, STORY_MS, CREDITS_MS = 12000, 28000, 20000
HALF = 53  # the last step played before the save
SLOT, SLOT_NAME = 2, "Půl cesty"


def walkthrough():
    steps, inside = [], False
    for line in open(WORLD, encoding="utf-8"):
        if line.startswith("## "):
            inside = line.strip() == "## Walkthrough"
        m = re.match(r"^(\d+)\. `([^`]+)`", line)
        if inside and m:
            steps.append(m.group(2))
    return steps


def split(step):
    verb, _, rest = step.partition(" ")
    return (rest, "") if verb == "go" else (verb, rest)


def frame_keys(at, to):
    r0, c0, r1, c1 = (at - 1) // 5, (at - 1) % 5, (to - 1) // 5, (to - 1) % 5
    keys = ["Down"] * max(0, r1 - r0) + ["Up"] * max(0, r0 - r1)
    return keys + ["Right"] * max(0, c1 - c0) + ["Left"] * max(0, c0 - c1)


def run(headless, events, args, cwd):
    path = os.path.join(cwd, "run.events")
    with open(path, "w", encoding="utf-8") as f:
        f.write(events)
    subprocess.run([headless, "--events", path, "--transcript", "t.txt", "--seed", "7"] + args,
                   cwd=cwd, capture_output=True)
    with open(os.path.join(cwd, "t.txt"), encoding="utf-8") as f:
        return f.read().splitlines()


class Keyboard:
    """Keyboard mode: the arrows move the frame over the action bar, Enter performs it."""

    def __init__(self, frame=1):
        self.frame, self.lines = frame, []

    def key(self, k, comment=""):
        self.lines += ([f"# {comment}"] if comment else []) + [f"key {k}"]

    def icon(self, icon, comment):
        for k in frame_keys(self.frame, icon):
            self.key(k)
        self.frame = icon
        self.key("Enter", comment)

    def command(self, n, step, row, count):
        verb, rest = split(step)
        self.icon(ICONS[verb], f"{n}. {step}")
        if verb in OBJECT_VERBS:
            for _ in range(row):
                self.key("Down")
            self.key("Enter", rest)
        self.key("q")


class Mouse:
    """Mouse mode: a click on the icon; in the picker a click on the object's row."""

    def __init__(self):
        self.lines = []

    def click(self, xy, comment=""):
        self.lines += ([f"# {comment}"] if comment else []) + [f"click {xy[0]} {xy[1]}"]

    def icon(self, icon, comment):
        c, r = (icon - 1) % 5, (icon - 1) // 5
        self.click((169 + 29 * c + 11, 7 + 24 * r + 9), comment)

    def command(self, n, step, row, count):
        verb, rest = split(step)
        self.icon(ICONS[verb], f"{n}. {step}")
        if verb in OBJECT_VERBS:
            x, y = PICKER[verb]
            top = y + 2
            scrolls = count > 5
            width = 72 if scrolls else 86
            shown = row + 1
            while shown > 5:  # the down button moves the list up by one row
                self.click((x + 82, top + 56))
                shown -= 1
            self.click((x + 2 + width // 2, top + 5 + 10 * shown), rest)
        self.click(NEUTRAL)


def plan(headless, steps):
    """(row, count) of each step's object in its picker; (0, 0) for a direction."""
    keys, rows = Keyboard(), []
    with tempfile.TemporaryDirectory() as d:
        for n, step in enumerate(steps, 1):
            verb, rest = split(step)
            if verb not in OBJECT_VERBS:
                rows.append((0, 0))
            else:
                probe = Keyboard(keys.frame)
                probe.icon(ICONS[verb], "")
                lines = run(headless, "wait 100\n" + "\n".join(keys.lines + probe.lines) + "\n", ["--play"], d)
                m = re.match(r"^\[pick [^\]]*\] (.*)$", lines[-1] if lines else "")
                if not m:
                    sys.exit(f"step {n} '{step}': no picker after the keys so far")
                items = m.group(1).split(" | ")
                if rest not in items:
                    sys.exit(f"step {n} '{step}': the picker offers {items}")
                rows.append((items.index(rest), len(items)))
            keys.command(n, step, *rows[-1])
    return rows


def play(control, steps, rows, first, last):
    for n in range(first, last + 1):
        control.command(n, steps[n - 1], *rows[n - 1])


def start_up(lines, intro, cut_logo):
    """From start-up to the first room: the logo, the menu (the intro first if asked), hra."""
    if cut_logo:
        lines += ["# a key cuts the logo short; the menu drops it", "wait 2000", "key Space", "wait 1000"]
    else:
        lines += [f"# the logo plays to its end, then the menu", f"wait {LOGO_MS}"]
    if intro:
        lines += ["# informace: the story, a key, the credits, a key, the menu again", "key Enter",
                  f"wait {STORY_MS}", "key Space", f"wait {CREDITS_MS}", "key Space", "wait 1000"]
    lines += ["# hra; the game drops keys typed before it waits for the first command", "key Down", "key Enter",
              "wait 1000"]


def write(name, header, lines):
    with open(os.path.join(HERE, name + ".events"), "w", encoding="utf-8") as f:
        f.write("".join(f"# {h}\n" if not h.startswith("#:") else h + "\n" for h in header))
        f.write("\n".join(lines) + "\n")


def check(headless, steps, rows):
    """Plays the program sessions and checks the objects they chose and how they ended."""
    chosen = [split(s)[1] for s in steps if split(s)[0] in OBJECT_VERBS]
    pictures = os.path.join(os.path.dirname(os.path.abspath(headless)), "MARVODAT.FIL")
    driver = os.path.join(os.path.dirname(os.path.abspath(headless)), "VGA256.BGI")
    for names, control in ((["program_keyboard"], 1), (["program_mouse"], 2), (["program_mouse_quick"], 2),
                           (["save_half_way", "load_and_finish"], 1)):
        with tempfile.TemporaryDirectory() as d:
            for f in (pictures, driver):
                with open(f, "rb") as src, open(os.path.join(d, os.path.basename(f)), "wb") as dst:
                    dst.write(src.read())
            with open(os.path.join(d, "SETUP.CFG"), "wb") as f:
                f.write(bytes([1, control]))
            said = []
            for name in names:
                with open(os.path.join(HERE, name + ".events"), encoding="utf-8") as f:
                    said += run(headless, f.read(), [], d)
        got = [line[len("[chose "):-1] for line in said if line.startswith("[chose ")]
        others = ("informace", "hra", "Konec", "Prázdné místo", "To se ví, že jo!", SLOT_NAME)
        got = [c for c in got if c not in others]
        if got != chosen:
            sys.exit(f"{' + '.join(names)}: chose {got}, the walkthrough {chosen}")
        if not said or not said[-1].startswith("[console] >> "):
            sys.exit(f"{' + '.join(names)}: no closing screen at the end")


def main():
    headless = os.path.abspath(sys.argv[1])
    steps = walkthrough()
    rows = plan(headless, steps)
    everything = len(steps)

    keys = Keyboard()
    play(keys, steps, rows, 1, everything)
    write("walkthrough", ["The walkthrough of docs/world.md on the game's own script, in keyboard mode, to the",
                          "end of the game. Made by make_walkthrough.py; the end-of-game dialog is left open.",
                          "#: script built-in",
                          "keys typed before the game waits for them are flushed: the first comes once it waits"],
          ["wait 100"] + keys.lines)

    konec_keys = ["# the end-of-game dialog: Load, Nová hra, Konec", "key Right", "key Right", "key Enter"]
    lines = []
    start_up(lines, intro=True, cut_logo=False)
    keys = Keyboard()
    play(keys, steps, rows, 1, everything)
    write("program_keyboard", ["The whole program in keyboard mode in a player's folder: the logo, the menu, the intro,",
                               "the menu, the walkthrough of docs/world.md, Konec and the closing screen.",
                               "Made by make_walkthrough.py.",
                               "#: script built-in", "#: program", "#: exit 0"],
          lines + keys.lines + konec_keys)

    lines = []
    start_up(lines, intro=False, cut_logo=True)
    mouse = Mouse()
    play(mouse, steps, rows, 1, everything)
    mouse.click(KONEC, "the end-of-game dialog: Konec")
    write("program_mouse", ["The whole program in mouse mode: the walkthrough of docs/world.md by clicks on the",
                            "action bar and on the picker's rows, Konec by a click. The menu takes keys only.",
                            "Made by make_walkthrough.py.",
                            "#: script built-in", "#: program", "#: control mouse", "#: exit 0"],
          lines + mouse.lines)
    quick = [re.sub(r"^(click|key) ", r"quick-\1 ", line) for line in lines + mouse.lines]
    write("program_mouse_quick", ["program_mouse with every click and key a quick one: the press and the release reach",
                                  "the machine in the same moment, as a touchpad's tap does. It plays as program_mouse.",
                                  "Made by make_walkthrough.py.",
                                  "#: script built-in", "#: program", "#: control mouse", "#: exit 0"],
          quick)

    lines = []
    start_up(lines, intro=False, cut_logo=False)
    keys = Keyboard()
    play(keys, steps, rows, 1, HALF)
    keys.icon(ICONS["save"], f"save into slot {SLOT}")
    for _ in range(SLOT - 1):
        keys.key("Down")
    keys.key("Enter")
    keys.lines.append(f"type {SLOT_NAME}")
    keys.key("Enter")
    keys.icon(ICONS["quit"], "quit: No, Yes")
    keys.key("Down")
    keys.key("Enter")
    write("save_half_way", [f"Keyboard: the first {HALF} steps of the walkthrough, saved into slot {SLOT}, then the",
                            "quit icon and Yes. load_and_finish goes on in the folder this leaves.",
                            "Made by make_walkthrough.py.",
                            "#: script built-in", "#: program", "#: exit 0", f"#: leaves SaveGame.00{SLOT}"],
          lines + keys.lines)

    lines = []
    start_up(lines, intro=False, cut_logo=True)
    lines += ["# F3: the load dialog", "key F3"] + ["key Down"] * (SLOT - 1) + ["key Enter", "wait 500"]
    keys = Keyboard()  # a hot key clears the selection: the next command starts from icon 1
    play(keys, steps, rows, HALF + 1, everything)
    write("load_and_finish", [f"Keyboard, in the folder save_half_way left: slot {SLOT} loaded with F3, the rest of the",
                              "walkthrough, Konec. Made by make_walkthrough.py.",
                              "#: script built-in", "#: program", "#: exit 0", "#: after save_half_way"],
          lines + keys.lines + konec_keys)

    check(headless, steps, rows)


main()
