"""A long randomized run of the editor on the real window.

Thousands of real key presses, button clicks and menu commands go through the
X server; after every step the strip and the counter, read through the
accessibility interface, must equal what a fresh copy of the core shows after
the same commands. Prints the program's memory at the start and the end.
"""

import argparse
import subprocess
import sys
import time

import pyatspi
from harness import COUNTER, DUMP, STRIP, E2EError, Session, test_seed, wait_for

# Keys typed as characters: letters in both cases, figures, the markers and
# some characters outside the symbol set.
TYPED = "abcdefghijklmnopqrstuvwxyzQWERTY 0123456789-?:*|%;~().,'=/+[]<^!#_@&"
SPECIAL = {"BackSpace": 8, "Return": None, "KP_Enter": None, "Escape": None, "space": 32,
           "Tab": None}
# Keys that press the focused button, and are no symbol when none has it.
ENTER = ("Return", "KP_Enter")
RED = (255, 0, 0)
# The buttons by caption, and the replay's commands for them.
BUTTONS = {"LTRS": "LTRS", "FIGS": "FIGS", "CR": "CR", "LF": "LF", "WRU": "WRU",
           "BELL": "BELL", "DEGREES": "DEG"}


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def plan(rng, steps):
    """A list of (ui action, replay command or None) pairs."""
    actions = []
    for _ in range(steps):
        roll = rng.random()
        if roll < 0.55:
            ch = rng.choice(TYPED)
            actions.append((("type", ch), "key %d" % ord(ch)))
        elif roll < 0.70:
            name = rng.choice(list(SPECIAL))
            code = SPECIAL[name]
            # Keys that type nothing reach the editor as no character at all.
            actions.append((("key", name), "key %d" % code if code else None))
        elif roll < 0.97:
            caption = rng.choice(list(BUTTONS))
            actions.append((("click", caption), BUTTONS[caption]))
        else:
            actions.append((("menu", rng.choice(["Encode", "Dump"])),
                            "ENC" if roll < 0.985 else None))
    return actions


class Replay:
    """The replay program, given one command at a time: what a key does
    can depend on which button has the focus."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def display(self, command):
        self.process.stdin.write(command + "\n")
        return tuple(self.process.stdout.readline().rstrip("\n").split("\t"))

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def focus_of(controls):
    """The name of the control that has the keyboard focus, of those that
    take it (the dump view and the buttons); None when none has it."""
    return next((name for name, a in controls.items() if focused(a)), None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--replay", required=True)
    parser.add_argument("--steps", type=int, default=3000)
    args = parser.parse_args()
    print("steps", args.steps)
    rng = test_seed(20261216)
    actions = plan(rng, args.steps)

    with Session(args.program) as s:
        s.start()
        strip = s.find("label", STRIP)
        counter = s.find("label", COUNTER)
        x, y, _, _ = counter.queryComponent().getExtents(0)
        corner = (x + 1, y + 1)  # the counter's background
        centres = {}
        controls = {DUMP: s.find("text", DUMP)}
        for caption in BUTTONS:
            controls[caption] = s.find("push button", caption)
            x, y, w, h = controls[caption].queryComponent().getExtents(0)
            centres[caption] = (x + w // 2, y + h // 2)
        start_rss = rss_kib(s.process.pid)

        replay = Replay(args.replay)
        expected = ("_", "0", "green")
        timing = {}
        # Once a control has had the focus, one always has it but for a
        # moment while it moves (the state of the one left may change
        # first): what is read then is no answer.
        ever_focused = [False]

        def settled_focus():
            if ever_focused[0]:
                wait_for("the focus on a control", lambda: focus_of(controls) is not None)
            focus = focus_of(controls)
            ever_focused[0] = ever_focused[0] or focus is not None
            return focus

        for step, (action, command) in enumerate(actions):
            kind, what = action
            began = time.monotonic()
            if kind == "type":
                s.type(what)
            elif kind == "key":
                focus = settled_focus() if what in ENTER + ("Tab",) else None
                if what in ENTER and focus in BUTTONS:
                    command = BUTTONS[focus]
                s.press_key(what)
                # The next key goes where Tab has moved the focus.
                if what == "Tab":
                    wait_for("the focus to move",
                             lambda: focus_of(controls) not in (focus, None))
                    ever_focused[0] = True
            elif kind == "click":
                s.click(*centres[what])
                # A click gives the button the focus.
                wait_for("the focus on " + what, lambda: focused(controls[what]))
                ever_focused[0] = True
            else:
                # The menu takes the focus and gives it back when it closes; an
                # Enter pressed before that would be read against the wrong one.
                focus = settled_focus()
                try:
                    s.menu("File", what)
                    if focus is not None:
                        wait_for("the focus back on %s" % focus,
                                 lambda: focus_of(controls) == focus)
                except E2EError:
                    s.screenshot("random-editing-failure.png")
                    print("step %d %r: the menu did not work" % (step, action))
                    raise
            if command:
                expected = replay.display(command)
            want_strip, want_counter = expected[0], expected[1]
            try:
                wait_for("strip %r counter %r" % (want_strip, want_counter),
                         lambda: s.text_of(strip) == want_strip
                         and s.text_of(counter) == want_counter, timeout=5)
            except E2EError:
                print("step %d %r: strip %r counter %r, expected %r %r" % (
                    step, action, s.text_of(strip), s.text_of(counter), want_strip,
                    want_counter))
                return 1
            spent = timing.setdefault(kind, [0, 0.0])
            spent[0] += 1
            spent[1] += time.monotonic() - began
            if step % 50 == 0 or expected[1] in ("31", "32"):
                # The colour shows once the counter is drawn again.
                want_red = expected[2] == "red"
                try:
                    wait_for("the counter's colour", lambda: s.pixel(*corner) == RED if want_red
                             else s.pixel(*corner) != RED, timeout=5)
                except E2EError:
                    print("step %d: counter colour %r for %r" % (step, s.pixel(*corner), expected))
                    return 1
        end_rss = rss_kib(s.process.pid)
        for kind, (count, seconds) in sorted(timing.items()):
            print("%-6s %5d steps, %.0f ms each" % (kind, count, 1000 * seconds / count))
        print("memory: VmRSS %d KiB at start, %d KiB after %d steps (%+d KiB)" % (
            start_rss, end_rss, len(actions), end_rss - start_rss))
        replay.close()
        s.menu("File", "Exit")
        status = s.wait_exit()
        if status != 0:
            print("exit status", status)
            return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
