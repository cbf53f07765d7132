"""Files from the desktop and the clipboard, driven from outside.

An Intel HEX file written by a PROM tool (srec_cat) opened from the command
line; a file that cannot be opened named there; files dropped on the dump
view by a drag source made by the test, the first an S-record file; text pasted from and copied to the
real X clipboard (xclip).
"""

import argparse
import os
import subprocess
import sys
import tempfile

from harness import (COUNTER, DUMP, MAIN_TITLE, QZXW, Session, check, read, screen, wait_for,
                     wait_screen, write)

Q_DUMP_LINE = "$00  1F 1D 1B 1C 1F 11 17 19 "


def prom_tool_hex(folder, name, image, output=("-Intel",)):
    """An Intel HEX file as srec_cat writes it for a PROM programmer: an
    address record, 8-byte records, CR LF line ends; or another format."""
    binary = os.path.join(folder, ".image")
    write(binary, image)
    subprocess.run(["srec_cat", binary, "-Binary", "-o", os.path.join(folder, name), *output,
                    "-Output_Block_Size", "8", "-CRLF"], check=True)
    os.remove(binary)


def hex_from_the_command_line(program, folder):
    prom_tool_hex(folder, "chip.hex", QZXW)
    with Session(program, workdir=folder) as s:
        s.start("chip.hex")
        wait_screen(s, strip="]Q[7]ZXW_", counter="8", title=MAIN_TITLE + " - chip.bin")
        dump = screen(s)["dump"]
        check(dump.split("\n")[1] == Q_DUMP_LINE, "the dump after the start: %r" % dump)
        # Typing goes on in the shift the text ends in.
        s.type("a")
        wait_screen(s, strip="]Q[7]ZXWA_")


def bad_file_from_the_command_line(program, folder):
    # A name that starts with a dash follows "--".
    write(os.path.join(folder, "-bad.hex"), b":00000001FE\n")
    with Session(program, workdir=folder) as s:
        s.start("--", "-bad.hex")
        # The message comes once the window is up, over it.
        texts = s.dismiss_message()
        check(len(texts) == 2 and texts[0] == "Can't open file"
              and texts[1].startswith("-bad.hex: "),
              "the message at start: %r" % texts)
        wait_screen(s, strip="_", counter="0", title=MAIN_TITLE, dump="")
        s.focus()
        s.type("q")
        wait_screen(s, strip="]Q_")


def chip_read_kept_by_keys_that_change_nothing(program, folder):
    """A chip read whose bytes the text does not show as they are (bits 7 to 5,
    bytes after the end), which the note names: keys that add nothing
    (Escape, Return, a character outside the symbol set) keep its checksum,
    and Save BIN writes the chip's bytes, not the text's encoding."""
    chip = bytes([0x1F, 0x18, 0x13, 0x0E, 0xFF, 0xFF, 0x00, 0x55]) + b"\xff" * 24
    write(os.path.join(folder, "chip.bin"), chip)
    with Session(program, workdir=folder) as s:
        s.start("chip.bin")
        texts = s.dismiss_message()
        check(any("the bytes at $04 to $05 have bits 7 to 5 set" in t for t in texts),
              "the note at start: %r" % texts)
        s.focus()
        checksum = s.find("label", "Checksum")
        wait_screen(s, strip="]ABC]]_", counter="6")
        check(s.text_of(checksum) == "Checksum: 1A93", "checksum " + s.text_of(checksum))
        s.press_key("Escape")
        s.press_key("Return")
        s.type("#")
        # The save dialog comes after the keys: they have been handled.
        s.key("alt+f", "s")
        s.file_dialog("Save as...")
        check(s.text_of(checksum) == "Checksum: 1A93", "checksum " + s.text_of(checksum))
        s.answer_dialog("Save as...", "again")
        saved = os.path.join(folder, "again.bin")
        wait_for("again.bin", lambda: os.path.exists(saved) and len(read(saved)) == 32)
        check(read(saved) == chip, "again.bin holds %r" % read(saved))
        wait_screen(s, strip="]ABC]]_", counter="6", title=MAIN_TITLE + " - again.bin")


def drop_on_the_dump_view(program, drag_source, folder):
    # The first file dropped is the one loaded: an S-record file by srec_cat.
    prom_tool_hex(folder, "first.s19", bytes([0x1F, 0x18, 0x02, 0x08]) + bytes(28),
                  ("-Motorola", "-Address_Length", "3"))
    write(os.path.join(folder, "second.bin"), QZXW)
    with Session(program, workdir=folder) as s:
        s.start()
        x, y = s.centre(s.find("text", DUMP))
        uris = ["file://" + os.path.join(folder, name) for name in ("first.s19", "second.bin")]
        # Not a local file: left out.
        result = subprocess.run([drag_source, str(x), str(y), "http://example.invalid/x.bin"]
                                + uris, env=s.env, capture_output=True, text=True, timeout=60)
        check(result.returncode == 0, "the drag: " + result.stdout + result.stderr)
        wait_screen(s, strip="]A<^_", counter="4", title=MAIN_TITLE + " - first.bin")


def drops_that_cannot_be_taken(program, drag_source, folder):
    """A drop of which no URI names a local file says why, in the message
    box of a file that cannot be opened, and changes nothing."""
    write(os.path.join(folder, "call.bin"), QZXW)
    local = "file://" + os.path.join(folder, "call.bin")
    with Session(program, workdir=folder) as s:
        s.start()
        s.type("q")
        wait_screen(s, strip="]Q_", counter="2")
        shown = screen(s)
        for uri, why in [("file://elsewhere.invalid" + os.path.join(folder, "call.bin"),
                          "the file is on another computer, elsewhere.invalid"),
                         (local + "#part", "may not include"),
                         (local[:-4] + "%00.bin", "invalidly escaped"),
                         ("http://example.invalid/x.bin", "file")]:
            x, y = s.centre(s.find("text", DUMP))
            result = subprocess.run([drag_source, str(x), str(y), uri], env=s.env,
                                    capture_output=True, text=True, timeout=60)
            check(result.returncode == 0, "the drag: " + result.stdout + result.stderr)
            texts = s.dismiss_message()
            check(len(texts) == 2 and texts[0] == "Can't open file"
                  and texts[1].startswith(uri + ": ") and why in texts[1],
                  "the message for %s: %r" % (uri, texts))
            s.focus()
            wait_screen(s, **shown)


def drop_of_a_disk_image(program, drag_source, folder):
    """A disk image named .bin, dropped, is refused for its size before a
    byte of it is read: the message names the limit, the work stays."""
    disk = os.path.join(folder, "disk.bin")
    with open(disk, "wb") as f:
        f.truncate(1 << 30)
    with Session(program, workdir=folder) as s:
        s.start()
        s.type("q")
        wait_screen(s, strip="]Q_", counter="2")
        shown = screen(s)
        x, y = s.centre(s.find("text", DUMP))
        result = subprocess.run([drag_source, str(x), str(y), "file://" + disk], env=s.env,
                                capture_output=True, text=True, timeout=60)
        check(result.returncode == 0, "the drag: " + result.stdout + result.stderr)
        texts = s.dismiss_message()
        check(len(texts) == 2 and texts[0] == "Can't open file"
              and texts[1].endswith(": larger than 64 MiB, more than any chip read can be"),
              "the message for the disk image: %r" % texts)
        s.focus()
        wait_screen(s, **shown)


def drops_by_host_and_of_long_names(program, drag_source, folder):
    """A file URI's host is the same in any case: file://LOCALHOST/ names a
    local file. A URI of 60 KB gives a message box that fits the screen,
    with its button on it."""
    write(os.path.join(folder, "call.bin"), QZXW)
    with Session(program, workdir=folder) as s:
        s.start()
        x, y = s.centre(s.find("text", DUMP))
        uri = "file://LOCALHOST" + os.path.join(folder, "call.bin")
        result = subprocess.run([drag_source, str(x), str(y), uri], env=s.env,
                                capture_output=True, text=True, timeout=60)
        check(result.returncode == 0, "the drag: " + result.stdout + result.stderr)
        wait_screen(s, strip="]Q[7]ZXW_", title=MAIN_TITLE + " - call.bin")
        long_uri = "file://" + os.path.join(folder, "a" * 60000 + ".bin")
        result = subprocess.run([drag_source, str(x), str(y), long_uri], env=s.env,
                                capture_output=True, text=True, timeout=60)
        check(result.returncode == 0, "the drag: " + result.stdout + result.stderr)
        box, texts = s.message()
        width, height = map(int, subprocess.run(
            ["xdotool", "getdisplaygeometry"], env=s.env, capture_output=True, text=True,
            check=True).stdout.split())
        for part in (box, s.find("push button", "OK", root=box)):
            bx, by, bw, bh = part.queryComponent().getExtents(0)
            check(0 <= bx and 0 <= by and bx + bw <= width and by + bh <= height,
                  "%s at %r, off the screen of %dx%d" % (part.getRoleName(), (bx, by, bw, bh),
                                                         width, height))
        check(len(texts) == 2 and texts[1].startswith(os.path.join(folder, "aaa"))
              and "\u2026" in texts[1] and texts[1].endswith(".bin: File name too long"),
              "the message of the long URI: %r" % texts)
        s.dismiss_message()


def names_shown_safely(program, folder):
    """Control characters of a file name show escaped in the title and in
    a message, never as themselves."""
    write(os.path.join(folder, "new\nline.bin"), QZXW)
    with Session(program, workdir=folder) as s:
        s.start("new\nline.bin")
        wait_screen(s, strip="]Q[7]ZXW_", title=MAIN_TITLE + " - new\\nline.bin")
    with Session(program, workdir=folder) as s:
        s.start("\x1b[31mred.hex")
        texts = s.dismiss_message()
        check(texts == ["Can't open file", "\\e[31mred.hex: No such file or directory"],
              "the message for a name with an escape: %r" % texts)


class Clipboard:
    """The X clipboard's other side: xclip owns it with a text, or reads it."""

    def __init__(self, env):
        self.env = env
        self.owner = None

    def offer(self, text):
        # -quiet keeps xclip in the foreground, serving until another
        # program takes the clipboard or it is stopped.
        self.owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                                      env=self.env, stdin=subprocess.PIPE,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.owner.stdin.write(text.encode())
        self.owner.stdin.close()
        wait_for("xclip to own the clipboard", lambda: self.text() == text)

    def text(self):
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env,
                             capture_output=True)
        return out.stdout.decode() if out.returncode == 0 else None

    def stop(self):
        if self.owner and self.owner.poll() is None:
            self.owner.terminate()
            self.owner.wait()


def paste_and_copy(program, folder):
    with Session(program, workdir=folder) as s:
        s.start()
        clipboard = Clipboard(s.env)
        try:
            # Typed through the keyboard rules: upper case, shift symbols,
            # characters outside the symbol set skipped; the line end of a
            # text of two lines enters CR LF.
            clipboard.offer("q7 zxw!\n\u00e0#z")
            s.key("ctrl+v")
            wait_screen(s, strip="]Q[7 ]ZXW<^Z_", counter="12")
            s.key("ctrl+c")
            wait_for("the copied text", lambda: clipboard.text() == "]Q[7 ]ZXW<^Z")

            # A selection in the dump view is copied by the view.
            s.menu("File", "Encode")
            dump = wait_for("a dump", lambda: screen(s)["dump"] or None)
            s.click(*s.centre(s.find("text", DUMP)))
            s.key("ctrl+a", "ctrl+c")
            wait_for("the dump copied", lambda: clipboard.text() == dump)

            # Pasting past the 32nd symbol stops there.
            clipboard.stop()
            clipboard.offer("y" * 40)
            s.key("ctrl+v")
            wait_screen(s, strip="]Q[7 ]ZXW<^Z" + "Y" * 20 + "_", counter="32")
            wait_for("the counter to turn red",
                     lambda: s.pixel_is_red(s.find("label", COUNTER)))
        finally:
            clipboard.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--drag-source", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    for name, run in [
            ("HEX file from the command line", lambda d: hex_from_the_command_line(program, d)),
            ("bad file from the command line",
             lambda d: bad_file_from_the_command_line(program, d)),
            ("chip read kept by keys that change nothing",
             lambda d: chip_read_kept_by_keys_that_change_nothing(program, d)),
            ("drop on the dump view",
             lambda d: drop_on_the_dump_view(program, os.path.abspath(options.drag_source), d)),
            ("drops that cannot be taken",
             lambda d: drops_that_cannot_be_taken(program, os.path.abspath(options.drag_source),
                                                  d)),
            ("drop of a disk image",
             lambda d: drop_of_a_disk_image(program, os.path.abspath(options.drag_source), d)),
            ("drops by host and of long names",
             lambda d: drops_by_host_and_of_long_names(
                 program, os.path.abspath(options.drag_source), d)),
            ("names shown safely", lambda d: names_shown_safely(program, d)),
            ("paste and copy", lambda d: paste_and_copy(program, d))]:
        with tempfile.TemporaryDirectory(prefix="corvane-desktop-") as folder:
            print("case:", name, flush=True)
            run(folder)
    print("all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
