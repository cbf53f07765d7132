"""The GTK 3 program native on Wayland, under a headless weston of its own.

It starts with GDK_BACKEND=wayland and no X display; its main window shows.
Then a journey through assistive-technology actions: the code buttons
pressed, File, Encode, and the strip, the counter and the dump read back; a
save and a load, each dialog answered as a user gives a name (the name field
filled, the file chosen in the list) and accepts it; the export and print
dialogs found and cancelled. The menu entries are activated from this
process, as any assistive technology does.

What X11's tests do through XTEST cannot be done here: Wayland gives no
client the means to send input to another or to read the screen. So typed
keys (the window's key routing, Ctrl+V, the menus' mnemonics), pointer
clicks and double clicks, drops and the clipboard, and the colours on the
screen are left to the X11 tests of the same build; here every step is an
action or a text of the accessibility interface.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi
from fixtures import QZXW_CODES, check, dump_of, image, read, wait_for, write
from harness import (MAIN_TITLE, TEST_HOME, AccessibilityBus, AccessibleApp, wait_for_app,
                     wait_screen)

SOCKET = "corvane-wayland-test"


class Weston:
    """weston's headless backend on a private runtime folder."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="corvane-wayland-")
        os.chmod(self.runtime, 0o700)
        self.log = open(os.path.join(self.runtime, "weston.log"), "w")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=" + SOCKET, "--idle-time=0"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        wait_for("weston's socket", lambda: self.process.poll() is None and os.path.exists(
            os.path.join(self.runtime, SOCKET)), timeout=20)

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class WaylandSession(AccessibleApp):
    """The program on weston, found on the accessibility bus."""

    def __init__(self, program, weston, workdir):
        self.env = dict(os.environ, GDK_BACKEND="wayland", WAYLAND_DISPLAY=SOCKET,
                        XDG_RUNTIME_DIR=weston.runtime, LC_ALL="C.UTF-8", HOME=TEST_HOME,
                        NO_AT_BRIDGE="0")
        self.env.pop("DISPLAY", None)
        AccessibilityBus.get(self.env)
        self.process = subprocess.Popen([os.path.abspath(program)], cwd=workdir, env=self.env)
        self.app = wait_for_app(self.process)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)

    @staticmethod
    def act(accessible):
        accessible.queryAction().doAction(0)

    def press(self, caption, root=None):
        self.act(self.find("push button", caption, root=root))

    def menu(self, menu_name, item_name):
        """Chooses an entry of a menu of the bar through its action, as any
        client does: the command runs once the action has returned, so its
        dialog can be answered from here."""
        self.act(self.find("menu item", item_name, root=self.find("menu", menu_name)))

    def dialog(self, title):
        return self.find(("file chooser", "dialog"), title, root=self.app, timeout=15)

    def wait_closed(self, title):
        wait_for("the dialog %r to close" % title, lambda: not pyatspi.findDescendant(
            self.app, lambda a: a.name == title and a.getState().contains(pyatspi.STATE_SHOWING)))


def journey(program, folder):
    weston = Weston()
    try:
        s = WaylandSession(program, weston, folder)
        try:
            frame = s.find("frame", MAIN_TITLE, timeout=20)
            wait_for("the main window shown", lambda: frame.getState().contains(
                pyatspi.STATE_SHOWING))
            wait_screen(s, strip="_", counter="0")

            # CR, LF and LTRS through their buttons, then File, Encode.
            for caption in ["CR", "LF", "LTRS"]:
                s.press(caption)
            wait_screen(s, strip="<^]_", counter="3")
            s.menu("File", "Encode")
            codes = [0x02, 0x08, 0x1F]  # CR, LF, LTRS
            wait_screen(s, dump=dump_of(codes))

            # File, Save BIN file: the name given, the extension added.
            s.menu("File", "Save BIN file")
            dialog = s.dialog("Save as...")
            name = s.find("text", root=dialog)
            wait_for("the proposed name", lambda: name.queryText().getText(0, -1) == "Noname.bin")
            name.queryEditableText().setTextContents("call")
            s.press("Save", root=dialog)
            saved = os.path.join(folder, "call.bin")
            wait_for("call.bin written", lambda: os.path.exists(saved) and read(saved) == image(codes))
            wait_screen(s, title=MAIN_TITLE + " - call.bin")

            # Other work, then File, Load BIN file: call.bin chosen in the
            # list comes back as text.
            write(os.path.join(folder, "other.bin"), image(QZXW_CODES))
            s.press("FIGS")
            wait_screen(s, strip="<^][_", counter="4")
            s.menu("File", "Load BIN file")
            dialog = s.dialog("Load BIN file")
            cell = s.find("table cell", "call.bin", root=dialog, timeout=15)
            table = cell.parent
            while table.getRoleName() not in ("table", "tree table"):
                table = table.parent
            table.querySelection().selectChild(cell.getIndexInParent())
            s.press("Open", root=dialog)
            s.wait_closed("Load BIN file")
            wait_screen(s, strip="<^]_", counter="3", title=MAIN_TITLE + " - call.bin")
            check(read(saved) == image(codes), "the load left call.bin as it was")

            # Export and Print: each dialog found, then cancelled.
            for item, title in [("Export IHEX file", "Save as..."), ("Print code sheet...", "Print")]:
                s.menu("File", item)
                s.press("Cancel", root=s.dialog(title))
                s.wait_closed(title)
            check(not os.path.exists(os.path.join(folder, "call.hex")), "a cancelled export wrote")

            s.menu("File", "Exit")
            check(s.process.wait(timeout=10) == 0, "exit status %s" % s.process.returncode)
        finally:
            s.stop()
    finally:
        weston.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    if shutil.which("weston") is None:
        print("weston is not installed (package weston)", file=sys.stderr)
        return 1
    folder = tempfile.mkdtemp(prefix="corvane-e2e-")
    try:
        journey(args.program, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("wayland: OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
