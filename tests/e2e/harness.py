"""Drives the built program from outside, as a user does.

Keys and clicks go through the X server (xdotool, XTEST); what is on screen is
read back through the accessibility interface (AT-SPI). Every Session starts
its own Xvfb (on a free display), accessibility bus and program, and stops all
of them when it ends.
"""

import atexit
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import pyatspi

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


class E2EError(AssertionError):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.05):
    """Polls probe() until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except E2EError:
            raise
        except Exception:  # the accessible tree may change under us
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EError("timed out waiting for " + what)
        time.sleep(interval)


class Display:
    """The X server to run on: the one DISPLAY names (the test command starts
    one of its own), else an Xvfb on a display number it picks itself."""

    def __init__(self, dpi=96):
        self.process = None
        if os.environ.get("DISPLAY"):
            self.name = os.environ["DISPLAY"]
            return
        size = {96: "1280x960x24", 144: "1920x1440x24", 192: "2560x1920x24"}[dpi]
        read_fd, write_fd = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size, "-dpi", str(dpi),
             "-nolisten", "tcp"],
            pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise E2EError("Xvfb did not start")
        self.name = ":" + number

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()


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
                stderr=subprocess.DEVNULL)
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


class Session:
    """Xvfb, the accessibility bus and one run of the program."""

    def __init__(self, program, workdir=None, dpi=96, env=None):
        self.program = program
        self.own_workdir = workdir is None  # removed again at the end
        self.workdir = workdir or tempfile.mkdtemp(prefix="corvane-e2e-")
        self.display = Display(dpi)
        self.env = dict(os.environ, DISPLAY=self.display.name,
                        GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0",
                        GTK_IM_MODULE="gtk-im-context-simple", LC_ALL="C.UTF-8",
                        HOME=TEST_HOME)
        self.env.update(env or {})
        os.environ["DISPLAY"] = self.display.name
        self.process = None
        self.app = None
        self.bus = AccessibilityBus.get(self.env)

    # --- the program -----------------------------------------------------
    def start(self):
        self.process = subprocess.Popen([self.program], cwd=self.workdir, env=self.env)
        try:
            self._wait_started()
        except BaseException:
            self.stop()
            raise
        return self

    def _wait_started(self):
        self.app = wait_for("the program on the accessibility bus", self._find_app, timeout=20)
        self.window_id = wait_for("the main window", lambda: self.x_window(MAIN_TITLE))
        self.focus()

    def _find_app(self):
        if self.process.poll() is not None:
            raise E2EError("the program ended at start with status %s (X server %s)" % (
                self.process.returncode,
                "running" if not self.display.process or self.display.process.poll() is None
                else "gone"))
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def x_window(self, title_start):
        out = subprocess.run(
            ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name",
             "^" + title_start],
            env=self.env, capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def focus(self, window=None):
        subprocess.run(["xdotool", "windowfocus", "--sync", window or self.window_id],
                       env=self.env, check=True)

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
        self.display.stop()
        if self.own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    # --- input --------------------------------------------------------------
    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.env, check=True)

    def key(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", "--delay", "30", k], env=self.env, check=True)

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                       env=self.env, check=True)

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
        self.key("alt+f")
        for _ in range(names.index(menu_name)):
            self.key("Right")
        for _ in range(items.index(item_name)):
            self.key("Down")
        self.key("Return")

    def file_dialog(self, title):
        """The open or save dialog once it shows, with its name field."""
        dialog = self.find("dialog", title, root=self.app, timeout=15)
        wait_for("the dialog %r to show" % title, lambda: self.x_window(title))
        return dialog

    def proposed_name(self, dialog):
        """The text of the dialog's name field (in a save dialog it is there
        at once; an open dialog shows it in its location field)."""
        return wait_for("a name in the dialog", lambda: next(
            (t for t in (self.text_of(a) for a in self.find_all("text", root=dialog)) if t),
            None))

    def answer_dialog(self, title, name):
        """Types a file name into the dialog, as a user does, and accepts it."""
        dialog = self.file_dialog(title)
        self.focus(self.x_window(title))
        self.key("ctrl+a")
        self.type(name)
        self.key("Return")
        return dialog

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

    def title(self):
        return self.find("frame").name

    # --- reading the screen ---------------------------------------------------
    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False)

    def pixel(self, x, y):
        """The colour of a screen pixel as (red, green, blue)."""
        out = subprocess.run(["import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y),
                              "-depth", "8", "txt:-"], env=self.env, capture_output=True,
                             text=True, check=True).stdout
        match = re.search(r"\((\d+),(\d+),(\d+)", out.splitlines()[-1])
        return tuple(int(v) for v in match.groups())

    def pixel_is_red(self, accessible):
        """Whether a control's background, at its top left corner, is red."""
        x, y, _, _ = accessible.queryComponent().getExtents(0)
        return self.pixel(x + 1, y + 1) == (255, 0, 0)

    def find(self, role, name=None, root=None, timeout=10.0):
        def probe():
            return pyatspi.findDescendant(
                root or self.app,
                lambda a: a.getRoleName() == role and (name is None or a.name == name))
        return wait_for("%s %r" % (role, name), probe, timeout=timeout)

    def find_all(self, role, root=None):
        return pyatspi.findAllDescendants(root or self.app, lambda a: a.getRoleName() == role)

    @staticmethod
    def text_of(accessible):
        text = accessible.queryText()
        return text.getText(0, -1)
