"""Drives the built program from outside, as a user does, and the checks
that the end-to-end tests share.

Keys and clicks go through the X server (XTEST, and xdotool for named keys and
the focus); what is on screen is read back through the accessibility interface
(AT-SPI). The tests run on the X server that scripts/with-xvfb starts for them
(DISPLAY); every Session starts the program and stops it when it ends.
"""

import atexit
import ctypes
import os
import shutil
import signal
import subprocess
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


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
                ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("screen", ctypes.c_void_p)]


class XInput:
    """Keys, clicks and pixels straight through one connection to the X
    server (XTEST): far quicker than a program started for each."""

    _SHIFT_MASK = 1

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
        self.x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                                ctypes.c_int]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                        ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                        ctypes.POINTER(ctypes.c_uint)]
        self.x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                  ctypes.POINTER(_WindowAttributes)]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        # A window can go between listing it and asking about it: ignore
        # such errors instead of letting Xlib end the test.
        self._ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, event: 0)
        self.x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.x11.XSetErrorHandler(ctypes.cast(self._ignore_errors, ctypes.c_void_p))
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise E2EError("cannot open the X display " + display)
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.shift = self.x11.XKeysymToKeycode(
            self.display, self.x11.XStringToKeysym(b"Shift_L"))

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def type(self, text):
        """Each character as the key that gives it, with Shift where the
        keyboard map has it on the shifted level."""
        for ch in text:
            keysym = ord(ch) if 0x20 <= ord(ch) < 0x7F else 0x1000000 + ord(ch)
            code = self.x11.XKeysymToKeycode(self.display, keysym)
            if not code:
                raise E2EError("no key gives %r" % ch)
            shifted = self.x11.XkbKeycodeToKeysym(self.display, code, 0, 0) != keysym
            if shifted:
                self.xtst.XTestFakeKeyEvent(self.display, self.shift, True, 0)
            self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
            self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
            if shifted:
                self.xtst.XTestFakeKeyEvent(self.display, self.shift, False, 0)
        self.x11.XFlush(self.display)

    _MODIFIERS = {"alt": b"Alt_L", "ctrl": b"Control_L", "shift": b"Shift_L"}

    def key(self, combination):
        """A named key, with modifiers before it: "BackSpace", "alt+f"."""
        *modifiers, name = combination.split("+")
        codes = [self.x11.XKeysymToKeycode(
            self.display, self.x11.XStringToKeysym(self._MODIFIERS.get(n, n.encode())))
            for n in modifiers + [name]]
        if not all(codes):
            raise E2EError("no key %r" % combination)
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        self.x11.XFlush(self.display)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, True, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, False, 0)
        self.x11.XFlush(self.display)

    def popup_shown(self):
        """Whether a menu is popped up: a window on the screen that no
        window manager would frame (GTK's hidden helper windows lie off the
        screen). While one is, the program holds the pointer and keyboard."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, self.root, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return False
        shown = False
        attributes = _WindowAttributes()
        for i in range(count.value):
            if (self.x11.XGetWindowAttributes(self.display, children[i], ctypes.byref(attributes))
                    and attributes.override_redirect and attributes.map_state == 2
                    and attributes.x + attributes.width > 0 and attributes.y + attributes.height > 0):
                shown = True
        if children:
            self.x11.XFree(children)
        return shown

    def pixel(self, x, y):
        """The colour of a screen pixel as (red, green, blue)."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, all_planes, z_pixmap)
        if not image:
            raise E2EError("cannot read the screen at %d, %d" % (x, y))
        value = self.x11.XGetPixel(image, 0, 0)
        self.x11.XDestroyImage(image)
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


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

    def __init__(self, program, workdir=None, env=None):
        self.program = os.path.abspath(program)  # it starts in its own folder
        self.own_workdir = workdir is None  # removed again at the end
        self.workdir = workdir or tempfile.mkdtemp(prefix="corvane-e2e-")
        if not os.environ.get("DISPLAY"):
            raise E2EError("no X server: run the test under scripts/with-xvfb")
        self.x = XInput(os.environ["DISPLAY"])
        self.env = dict(os.environ,
                        GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0",
                        GTK_IM_MODULE="gtk-im-context-simple", LC_ALL="C.UTF-8",
                        HOME=TEST_HOME)
        self.env.update(env or {})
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
        self.app = wait_for("the program on the accessibility bus", self._find_app, timeout=20)
        self.window_id = wait_for("the main window", lambda: self.x_window(MAIN_TITLE))
        self.focus()

    def _find_app(self):
        if self.process.poll() is not None:
            raise E2EError("the program ended at start with status %s" % self.process.returncode)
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
        self.x.close()
        if self.own_workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    # --- input --------------------------------------------------------------
    def type(self, text):
        self.x.type(text)

    def key(self, *keys):
        """Named keys one after another, with time between them for a menu
        or dialog that a key opens to take the next."""
        for k in keys:
            subprocess.run(["xdotool", "key", "--delay", "30", k], env=self.env, check=True)

    def press_key(self, key):
        """One named key at once, for a key that opens nothing."""
        self.x.key(key)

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
    def screenshot(self, name):
        """The whole screen, saved where failures leave what they saw."""
        path = failure_file(name)
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False)
        print("screenshot:", path)

    def pixel(self, x, y):
        return self.x.pixel(x, y)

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
