"""A user's session from key to file and back, driven from outside.

Start, type q7zxw, save call.bin, export call.hex, check both files (the HEX
through srec_cat), quit with File, Exit; start again, load call.bin, add to the
text, save again over the old file.
"""

import argparse
import os
import subprocess
import sys
import tempfile

from harness import (BUTTONS, COUNTER, DUMP, MAIN_TITLE, QZXW, STRIP, Session, check, read,
                     wait_for, wait_screen)

HEX = (":100000001F1D1B1C1F11171900000000000000001D\n"
       ":1000100000000000000000000000000000000000E0\n"
       ":00000001FF\n")


def check_accessible_names(s):
    """A screen reader can tell every control of the main window apart."""
    names = [s.find(role, name).name for role, name in
             [("label", STRIP), ("label", COUNTER), ("text", DUMP)]
             + [("push button", caption) for caption in BUTTONS]]
    check(len(set(names)) == len(names), "distinct names %r" % names)
    unnamed = [a.getRoleName() for a in s.find_all("push button") + s.find_all("label")
               if not a.name]
    check(not unnamed, "controls without a name: %r" % unnamed)


def check_about_picture(s):
    """A screen reader announces the About picture as an image, with what
    it shows."""
    s.menu("Help", "About")
    about = s.find("frame", "About CorvaneCoder")
    picture = s.find("image", root=about)
    check(picture.name == "Teleprinter tape", "the picture's name: %r" % picture.name)
    check("teleprinter tape" in picture.description and "CORVANE ZERO" in picture.description,
          "the picture's description: %r" % picture.description)
    s.press(about, "Dismiss")
    wait_for("the About window to close", lambda: not s.x_window("About CorvaneCoder"))
    s.focus()


def first_run(program, folder):
    with Session(program, workdir=folder) as s:
        s.start()
        check(s.title() == MAIN_TITLE, "start title: " + s.title())
        wait_screen(s, strip="_", counter="0")
        check_accessible_names(s)
        check_about_picture(s)

        s.type("q7zxw")
        wait_screen(s, strip="]Q[7]ZXW_", counter="8")

        s.key("alt+f", "s")  # File, Save BIN file
        dialog = s.file_dialog("Save as...")
        check(s.proposed_name(dialog) == "Noname.bin", "proposed " + s.proposed_name(dialog))
        s.answer_dialog("Save as...", "call")  # the extension comes by itself
        wait_for("the title naming call.bin", lambda: s.title() == MAIN_TITLE + " - call.bin")
        check(read(os.path.join(folder, "call.bin")) == QZXW, "call.bin bytes")

        s.focus()
        s.key("alt+f", "Down", "Down", "Return")  # File, Export IHEX file
        dialog = s.file_dialog("Save as...")
        check(s.proposed_name(dialog) == "call.hex", "proposed " + s.proposed_name(dialog))
        s.key("Return")
        hex_path = os.path.join(folder, "call.hex")
        wait_for("call.hex", lambda: os.path.exists(hex_path))
        check(read(hex_path).decode() == HEX, "call.hex text")
        check(s.title() == MAIN_TITLE + " - call.bin", "title after export: " + s.title())
        back = os.path.join(folder, "from-hex.bin")
        subprocess.run(["srec_cat", hex_path, "-Intel", "-o", back, "-Binary"], check=True)
        check(read(back) == QZXW, "srec_cat reads the HEX back to the BIN's bytes")

        s.focus()
        s.key("alt+f", "Up", "Return")  # File, Exit (the last entry)
        status = s.wait_exit()
        check(status == 0, "exit status %s" % status)


def second_run(program, folder):
    with Session(program, workdir=folder) as s:
        s.start()
        s.key("alt+f", "l")  # File, Load BIN file
        s.answer_dialog("Load BIN file", "call.bin")
        wait_screen(s, strip="]Q[7]ZXW_", counter="8")
        wait_for("the title naming call.bin", lambda: s.title() == MAIN_TITLE + " - call.bin")

        s.focus()
        s.type("a1")  # the text ends in letters: "a" needs no shift symbol
        wait_screen(s, strip="]Q[7]ZXWA[1_", counter="11")

        s.key("alt+f", "s")
        dialog = s.file_dialog("Save as...")
        check(s.proposed_name(dialog) == "call.bin", "proposed " + s.proposed_name(dialog))
        s.key("Return")
        s.answer_overwrite(replace=True)
        expected = bytes([0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19, 0x18, 0x1B, 0x1D])
        wait_for("call.bin replaced",
                 lambda: read(os.path.join(folder, "call.bin")) == expected + bytes(21))
        check(sorted(os.listdir(folder)) == ["call.bin", "call.hex", "from-hex.bin"],
              "no stray files: %r" % os.listdir(folder))
        s.focus()  # no window manager gives it back after the dialogs
        s.key("alt+f", "Up", "Return")
        check(s.wait_exit() == 0, "exit status")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="corvane-journey-") as folder:
        first_run(args.program, folder)
        second_run(args.program, folder)
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
