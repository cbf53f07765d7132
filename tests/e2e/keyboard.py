"""The program from the keyboard alone, driven from outside: each window
that the menus open (Check, Verify, Manual, About) closes with Escape and
with Return on its focused Dismiss button, and opens with the focus on the
same control every time; the manual can be selected and copied but not
edited; the findings stand one a line, each starting with a capital; in the
main window Return and KP_Enter press a focused code button, and are no
symbol elsewhere.
"""

import argparse
import os
import sys

import pyatspi
from desktop import Clipboard
from fixtures import E2EError, QZXW, check, wait_for, write
from harness import DUMP, STRIP, Session, run_in_folder, wait_screen

# Each window: the menu entry that opens it, its title, and the control
# that has the focus when it opens (role, accessible name or None), then
# the Tab presses from there to its Dismiss button. The verify's Tab passes
# Copy and the plan for a chip whose blank bits read 0: there is none for
# the other kind (1D cannot become C), and its disabled button takes no focus.
WINDOWS = [
    ("File", "Check answerback...", "Checks of telex practice", ("text", "Findings"), 1),
    ("File", "Verify chip read...", "Verify chip read - chip.bin", ("text", "Verify report"), 3),
    ("Help", "Manual", "A very small manual", ("text", None), 1),
    ("Help", "About", "About CorvaneCoder", ("push button", "Dismiss"), 0),
]


def shown_window(s, title):
    """The window of that title once it shows, a frame (not a dialog)."""
    def probe():
        for i in range(s.app.childCount):
            w = s.app.getChildAtIndex(i)
            if w is not None and w.name == title and w.getRoleName() == "frame" \
                    and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        return None
    window = wait_for("the window %r" % title, probe)
    wait_for("the window %r on the X server" % title, lambda: s.x_window(title))
    return window


def focused(window):
    return pyatspi.findDescendant(
        window, lambda a: a.getState().contains(pyatspi.STATE_FOCUSED))


def open_window(s, menu, item, title):
    s.focus()
    s.menu(menu, item)
    if item.startswith("Verify"):
        s.answer_dialog("Verify chip read", "chip.bin")
    window = shown_window(s, title)
    s.focus(s.x_window(title))
    return window


def check_opens_focused(s, window, title, role, name):
    def on_it():
        a = focused(window)
        return a is not None and a.getRoleName() == role and (name is None or a.name == name)
    try:
        wait_for("the focus in %r" % title, on_it)
    except E2EError:
        a = focused(window)
        raise E2EError("%r opens with the focus on %r" % (
            title, a and (a.getRoleName(), a.name))) from None


def closed(s, title):
    s.wait_closed(title)


def secondary_windows(s):
    """Each window opened three times: closed by Escape wherever the focus
    is, then by Return and by KP_Enter on its Dismiss, reached with Tab
    from where the focus was when it opened, each time the same."""
    for menu, item, title, (role, name), tabs in WINDOWS:
        print("window:", title, flush=True)
        for key, presses in [("Escape", 0), ("Return", tabs), ("KP_Enter", tabs)]:
            window = open_window(s, menu, item, title)
            check_opens_focused(s, window, title, role, name)
            for _ in range(presses):
                s.press_key("Tab")
            if key != "Escape":
                wait_for("Dismiss focused in %r" % title,
                         lambda: (focused(window) or window).name == "Dismiss")
            s.press_key(key)
            closed(s, title)


def findings(s):
    window = open_window(s, "File", "Check answerback...", "Checks of telex practice")
    lines = s.text_of(s.find("text", "Findings", root=window)).split("\n")
    want = ["It does not start with CR LF: the far machine prints it at the end of the line it "
            "was on",
            "'3' '4' after the space at symbol 13: a receiver that unshifts on space prints "
            "'E' 'R'", ""]
    check(lines == want, "the findings %r, not %r" % (lines, want))
    s.press_key("Escape")
    closed(s, "Checks of telex practice")


def manual(s):
    title = "A very small manual"
    window = open_window(s, "Help", "Manual", title)
    text = s.find("text", root=window)
    check(not text.getState().contains(pyatspi.STATE_EDITABLE), "the manual is editable")
    before = s.text_of(text)
    check(before.startswith("File menu\n"), "the manual: %r" % before[:40])
    # Typed keys and Tab change nothing; the text can be selected and copied.
    check_opens_focused(s, window, title, "text", None)
    s.type("xyz")
    s.key("Return", "BackSpace")
    clipboard = Clipboard(s.env)
    s.key("ctrl+a", "ctrl+c")
    wait_for("the manual copied", lambda: clipboard.text() == before)
    check(s.text_of(text) == before, "the manual after typing: %r" % s.text_of(text)[:60])
    s.press_key("Escape")
    closed(s, title)


def main_window_buttons(s):
    s.focus()
    s.type("q")
    wait_screen(s, strip="]Q_")
    # The dump view has the focus at first: Return there is no symbol.
    wait_for("the dump view focused",
             lambda: s.find("text", DUMP).getState().contains(pyatspi.STATE_FOCUSED))
    s.press_key("Return")
    s.press_key("KP_Enter")
    s.type("z")
    wait_screen(s, strip="]QZ_")
    # Tab to the first code button, LF; Return and KP_Enter press it.
    s.press_key("Tab")
    wait_for("LF focused", lambda: focused_button(s) == "LF")
    s.press_key("Return")
    wait_screen(s, strip="]QZ^_")
    s.press_key("KP_Enter")
    wait_screen(s, strip="]QZ^^_")
    s.press_key("Escape")  # no symbol either
    s.type("w")
    wait_screen(s, strip="]QZ^^W_")
    check(s.text_of(s.find("label", STRIP)) == "]QZ^^W_", "the strip")


def focused_button(s):
    a = pyatspi.findDescendant(s.find("frame"), lambda a: a.getRoleName() == "push button"
                               and a.getState().contains(pyatspi.STATE_FOCUSED))
    return a.name if a else None


def run(program, folder):
    write(os.path.join(folder, "chip.bin"), QZXW)
    with Session(program, workdir=folder) as s:
        s.start()
        main_window_buttons(s)
    with Session(program, workdir=folder) as s:
        s.start()
        s.type("corvane 12 34")
        wait_screen(s, strip="]CORVANE [12 34_")
        secondary_windows(s)
        findings(s)
        manual(s)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    return run_in_folder("keyboard", lambda folder: run(args.program, folder))


if __name__ == "__main__":
    sys.exit(main())
