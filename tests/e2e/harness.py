"""Drives the built program from outside, as a user does, and the checks
that the end-to-end tests share.

Keys, clicks and the focus go through the X server (XTEST, by the x_input
program); xdotool finds the program's windows; what is on screen is read back
through the accessibility interface (AT-SPI). The tests run on the X server that scripts/with-xvfb starts for them
(DISPLAY); every Session starts the program and stops it when it ends.
"""

import atexit
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import pyatspi
from fixtures import QZXW, E2EError, check, failure_file, read, test_seed, wait_for, write  # noqa: F401

MAIN_TITLE = "Corvane/200 ZERO Zuzar"
STRIP = "Autoresponse text"  # the accessible names of the text strip,
COUNTER = "Symbol count"  # the counter
DUMP = "PROM dump"  # and the dump view
BUTTONS = ["LTRS", "FIGS", "CR", "LF", "WRU", "BELL", "DEGREES"]

# A home of the test's own, so that what GTK keeps there (recently used
# files) never touches the real one.
TEST_HOME = tempfile.mkdtemp(prefix="corvane-e2e-home-")
os.makedirs(os.path.join(TEST_HOME, ".local", "share"))
atexit.register(shutil.rmtree, TEST_HOME, True)


def run_in_folder(name, run):
    """Runs run(folder) in a new folder of its own, removed after it; says
    "NAME: OK", or why it failed. The exit status for the script."""
    with tempfile.TemporaryDirectory(prefix="corvane-e2e-") as folder:
        try:
            run(folder)
        except E2EError as error:
            print("%s: FAILED: %s" % (name, error), file=sys.stderr)
            return 1
    print("%s: OK" % name)
    return 0


def screen(s):
    """What the user sees of the work: strip, counter, title, dump view."""
    return {"strip": s.text_of(s.find("label", STRIP)),
            "counter": s.text_of(s.find("label", COUNTER)),
            "title": s.title(), "dump": s.text_of(s.find("text", DUMP))}


def wait_screen(s, **want):
    """Waits until the screen shows what `want` names (strip, counter, title,
    dump)."""
    try:
        wait_for("the screen", lambda: all(screen(s)[k] == v for k, v in want.items()))
    except E2EError:
        raise E2EError("the screen shows %r, expected %r" % (screen(s), want)) from None


def gtk3_chooser_with(dialog, caption):
    """Whether a file dialog is GTK 3's (a "file chooser"; GTK 2's is a
    "dialog") with that button: "Open" or "Save"."""
    return dialog.getRoleName() == "file chooser" and pyatspi.findDescendant(
        dialog, lambda a: a.getRoleName() == "push button" and a.name == caption) is not None


class XInput:
    """Keys, clicks and pixels through the x_input program
    (tests/support/x_input_main.cpp), the tests' one way to the X server:
    one connection for the whole session. CTest names it in CORVANE_X_INPUT."""

    def __init__(self, env):
        program = os.environ.get("CORVANE_X_INPUT")
        if not program:
            raise E2EError("CORVANE_X_INPUT names no x_input program")
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        env=env, text=True, bufsize=1)

    def ask(self, *request):
        line = " ".join(str(r) for r in request)
        check("\n" not in line, "a request of one line: %r" % line)
        self.process.stdin.write(line + "\n")
        answer = self.process.stdout.readline().rstrip("\n")
        if not answer.startswith("ok"):
            raise E2EError("x_input %r: %s" % (line, answer or "ended"))
        return answer[3:]

    def close(self):
        self.process.stdin.close()
        self.process.wait()

    def type(self, text):
        """Each character as the key that gives it, with Shift where the
        keyboard map has it on the shifted level."""
        self.ask("type", text)

    def press(self, combination):
        """A named key, with modifiers before it: "BackSpace", "alt+f"."""
        self.ask("press", combination)

    def click(self, x, y):
        self.ask("click", x, y)

    def focus(self, window):
        self.ask("focus", window)

    def popup_shown(self):
        """Whether a menu is popped up. While one is, the program holds the
        pointer and keyboard."""
        return self.ask("popup") == "yes"

    def pixel(self, x, y):
        """The colour of a screen pixel as (red, green, blue)."""
        return tuple(int(c) for c in self.ask("pixel", x, y).split())


class AccessibilityBus:
    """The accessibility bus, one for the whole test process: pyatspi keeps
    its connection to the first bus it meets, so later programs must use the
    same one."""

    _process = None

    @classmethod
    def get(cls, env):
        if cls._process is None:
            cls._process = subprocess.Popen(
                ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            atexit.register(cls._stop)
            # The program asks the session bus for the accessibility bus.
            wait_for("the accessibility bus", lambda: subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env,
                capture_output=True).returncode == 0, timeout=20)
        return cls._process

    @classmethod
    def _stop(cls):
        cls._process.terminate()
        cls._process.wait()


def wait_for_app(process):
    """The started program's application on the accessibility bus, once it
    is there."""
    def probe():
        if process.poll() is not None:
            raise E2EError("the program ended at start with status %s" % process.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None
    return wait_for("the program on the accessibility bus", probe, timeout=20)


class AccessibleApp:
    """A run of the program as the accessibility interface shows it, on X11
    or on Wayland: `app` is the program's application there."""

    app = None

    def find(self, role, name=None, root=None, timeout=10.0):
        """The first accessible of that role (or of one of several roles)
        and name."""
        roles = (role,) if isinstance(role, str) else role

        def probe():
            return pyatspi.findDescendant(
                root or self.app,
                lambda a: a.getRoleName() in roles and (name is None or a.name == name))
        return wait_for("%s %r" % (role, name), probe, timeout=timeout)

    def find_all(self, role, root=None):
        return pyatspi.findAllDescendants(root or self.app, lambda a: a.getRoleName() == role)

    @staticmethod
    def text_of(accessible):
        text = accessible.queryText()
        return text.getText(0, -1)

    def title(self):
        return self.find("frame").name


class Session(AccessibleApp):
    """Xvfb, the accessibility bus and one run of the program."""

    def __init__(self, program, workdir=None, env=None):
        self.program = os.path.abspath(program)  # it starts in its own folder
        self.own_workdir = workdir is None  # removed again at the end
        self.workdir = workdir or tempfile.mkdtemp(prefix="corvane-e2e-")
        if not os.environ.get("DISPLAY"):
            raise E2EError("no X server: run the test under scripts/with-xvfb")
        self.env = dict(os.environ,
                        GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0",
                        GTK_IM_MODULE="gtk-im-context-simple", LC_ALL="C.UTF-8",
                        HOME=TEST_HOME)
        self.env.update(env or {})
        self.x = XInput(self.env)
        self.process = None
        self.app = None
        self.bus = AccessibilityBus.get(self.env)

    # --- the program -----------------------------------------------------
    def start(self, *args):
        self.process = subprocess.Popen([self.program, *args], cwd=self.workdir, env=self.env)
        try:
            self._wait_started()
        except BaseException:
            self.stop()
            raise
        return self

    def _wait_started(self):
        self.app = wait_for_app(self.process)
        self.window_id = wait_for("the main window", lambda: self.x_window(MAIN_TITLE))
        self.focus()

    def x_window(self, title_start):
        out = subprocess.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name",
             "^" + title_start],
            env=self.env, capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def focus(self, window=None):
        self.x.focus(window or self.window_id)

    def wait_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.x.close()
        if self.own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, kind, *exc):
        # What the screen showed when a check failed, for the one who reads
        # the failure.
        if kind is not None and issubclass(kind, E2EError) and self.process \
                and self.process.poll() is None:
            self.screenshot("session-%d-failure.png" % self.process.pid)
            self.dump_tree("session-%d-failure.txt" % self.process.pid)
        self.stop()

    # --- input --------------------------------------------------------------
    def type(self, text):
        self.x.type(text)

    def key(self, *keys):
        """Named keys one after another, as a user presses them. A key that
        opens a menu ("alt+f") is followed by the next only once the menu
        shows and holds the keyboard; after the last key, input waits until
        the menu has closed again, as it would go to the menu and be lost."""
        in_menu = False
        for k in keys:
            self.x.press(k)
            if k.startswith("alt+"):
                wait_for("the menu to open", self.x.popup_shown)
                in_menu = True
        if in_menu:
            wait_for("the menu to close", lambda: not self.x.popup_shown())

    def press_key(self, key):
        """One named key at once, for a key that opens nothing."""
        self.x.press(key)

    def click(self, x, y):
        self.x.click(x, y)

    def centre(self, accessible):
        x, y, w, h = accessible.queryComponent().getExtents(0)
        return x + w // 2, y + h // 2

    def menu(self, menu_name, item_name):
        """Chooses a menu entry with the keyboard: Alt+F opens the File menu
        with its first entry selected, Right moves along the bar, Down along
        the entries (skipping separators), Return activates."""
        bar = self.find("menu bar")
        menus = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
        names = [m.name for m in menus]
        menu = menus[names.index(menu_name)]
        items = [menu.getChildAtIndex(i).name for i in range(menu.childCount)
                 if menu.getChildAtIndex(i).getRoleName() != "separator"]
        self.press_key("alt+f")
        wait_for("the File menu to open", self.x.popup_shown)
        for _ in range(names.index(menu_name)):
            self.press_key("Right")
        for _ in range(items.index(item_name)):
            self.press_key("Down")
        self.press_key("Return")
        # Input sent while the menu still holds the pointer and keyboard
        # would go to the menu, and be lost when it closes.
        wait_for("the menu to close", lambda: not self.x.popup_shown())

    def file_dialog(self, title):
        """The open or save dialog once it shows, with its name field."""
        # GTK 2 shows a file dialog as a dialog, GTK 3 as a file chooser.
        dialog = self.find(("dialog", "file chooser"), title, root=self.app, timeout=15)
        wait_for("the dialog %r to show" % title, lambda: self.x_window(title))
        return dialog

    def proposed_name(self, dialog):
        """The text of the dialog's name field (in a save dialog it is there
        at once; an open dialog shows it in its location field)."""
        return wait_for("a name in the dialog", lambda: next(
            (t for t in (self.text_of(a) for a in self.find_all("text", root=dialog)) if t),
            None))

    def answer_dialog(self, title, name, folder=None):
        """Types a file name into the dialog, as a user does, and accepts it.
        The name is relative to the folder that the dialog shows: `folder`,
        or else the program's own."""
        dialog = self.file_dialog(title)
        self.focus(self.x_window(title))
        self.open_location(dialog)
        self.key("ctrl+a")
        self.type(name)
        self.await_suggestions(dialog, os.path.join(folder or self.workdir, name))
        self.key("Return")
        return dialog

    def await_suggestions(self, dialog, path):
        """GTK 3's save dialog reads the folder that a typed name points
        into, then pops up a list of the names there that begin with what was
        typed. A Return pressed just before that list comes is lost: Return
        holds the Save button down until the key comes up, and the button
        lets go unclicked when the list takes GTK's grab. A user sees the list
        come, then presses Return: so when such names are there, wait for the
        list."""
        if not gtk3_chooser_with(dialog, "Save"):
            return
        inside, start = os.path.split(path)
        try:
            if not any(entry.startswith(start) for entry in os.listdir(inside)):
                return
        except OSError:  # no such folder, or one that may not be read: no list
            return

        def shown():
            for i in range(self.app.childCount):
                window = self.app.getChildAtIndex(i)
                if window is not None and window.getRoleName() == "window" \
                        and window.getState().contains(pyatspi.STATE_SHOWING) \
                        and pyatspi.findDescendant(window,
                                                   lambda a: a.getRoleName() == "table cell"):
                    return True
            return False
        wait_for("the names beginning with %r listed below the name field" % start, shown)

    def open_location(self, dialog):
        """Readies an open dialog, once it has the keyboard, for a typed
        name. GTK 3's (a "file chooser" where GTK 2's is a "dialog") would
        search for files on typing, so Ctrl+L opens its location field
        first. GTK 2's takes the name in its file list's type-ahead search,
        which chooses the row the name begins, and Return opens the chosen
        row: so the list must hold the folder first."""
        if gtk3_chooser_with(dialog, "Open"):
            self.key("ctrl+l")
        elif dialog.getRoleName() == "dialog" and pyatspi.findDescendant(
                dialog, lambda a: a.getRoleName() == "push button" and a.name == "Open"):
            self.await_listed(dialog)

    def await_listed(self, dialog):
        """GTK 2's open dialog reads its folder after it shows, and chooses
        a row (the proposed file, or else the first) only once it has read
        it. A name typed before then searches an empty list, and a Return
        then only closes the search: the dialog stays open. So wait until
        the file list has the keyboard and a row is chosen."""
        files = self.find("table", "Files", root=dialog)

        def listed():
            return files.getState().contains(pyatspi.STATE_FOCUSED) and pyatspi.findDescendant(
                files, lambda a: a.getRoleName() == "table cell" and a.name
                and a.getState().contains(pyatspi.STATE_SELECTED))
        try:
            wait_for("the file list", listed, timeout=15)
        except E2EError:
            raise E2EError("the open dialog %r never listed its folder with a row chosen in its "
                           "file list, focused: %s" % (dialog.name, files.getState().contains(
                               pyatspi.STATE_FOCUSED))) from None

    def answer_overwrite(self, replace):
        """Answers the chooser's question about replacing an existing file."""
        question = self.alert_with("Replace")
        self.press(question, "Replace" if replace else "Cancel")
        wait_for("the question to close", lambda: not self.alert_with("Replace", timeout=0))

    def alert_with(self, caption, timeout=10):
        """The alert that has a push button with that caption (the chooser's
        question has Replace, the program's message box OK)."""
        def probe():
            return next((a for a in self.find_all("alert") if pyatspi.findDescendant(
                a, lambda b: b.getRoleName() == "push button" and b.name == caption)), None)
        return probe() if timeout == 0 else wait_for("an alert with " + caption, probe,
                                                     timeout=timeout)

    def message(self):
        """The text of the message box that the program shows."""
        box = self.alert_with("OK")
        texts = [a.name for a in pyatspi.findAllDescendants(
            box, lambda a: a.getRoleName() == "label" and a.name)]
        return box, texts

    def dismiss_message(self):
        """Answers the message box with a click on its OK button, as a user
        does, and returns the texts it showed."""
        box, texts = self.message()
        self.press(box, "OK")
        wait_for("the message box to close", lambda: not self.find_all("alert"))
        return texts

    def press(self, root, caption):
        """Clicks the push button with that caption inside root."""
        self.click(*self.centre(self.find("push button", caption, root=root)))

    def wait_closed(self, title):
        wait_for("the window %r to close" % title, lambda: not self.x_window(title))

    # --- reading the screen ---------------------------------------------------
    def screenshot(self, name):
        """The whole screen, saved where failures leave what they saw."""
        path = failure_file(name)
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False)
        print("screenshot:", path)

    def dump_tree(self, name):
        """The program's accessible tree, with each one's states and text, as
        a failure saw it: which window was open, which field held the
        keyboard and what it said."""
        lines = []

        def walk(accessible, depth):
            if accessible is None or depth > 40:
                return
            states = accessible.getState().getStates()
            shown = " ".join(pyatspi.stateToString(st) for st in states
                             if st in (pyatspi.STATE_FOCUSED, pyatspi.STATE_SHOWING,
                                       pyatspi.STATE_ACTIVE, pyatspi.STATE_SELECTED))
            try:
                text = " text=%r" % self.text_of(accessible)
            except NotImplementedError:
                text = ""
            lines.append("%s%s %r [%s]%s" % ("  " * depth, accessible.getRoleName(),
                                              accessible.name, shown, text))
            for i in range(accessible.childCount):
                walk(accessible.getChildAtIndex(i), depth + 1)
        try:
            walk(self.app, 0)
        except Exception as error:  # what was read before the program went
            lines.append("stopped: %s: %s" % (type(error).__name__, error))
        path = failure_file(name)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        print("accessible tree:", path)

    def pixel(self, x, y):
        return self.x.pixel(x, y)

    def pixel_is_red(self, accessible):
        """Whether a control's background, at its top left corner, is red."""
        x, y, _, _ = accessible.queryComponent().getExtents(0)
        return self.pixel(x + 1, y + 1) == (255, 0, 0)
