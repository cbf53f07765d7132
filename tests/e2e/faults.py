"""Faults with real files, met the way a user meets them.

Each case starts from a piece of work on screen, runs into its fault through
the real menus and file chooser, and then checks: the right message was shown
(answered with a click on OK), the strip, counter, title and dump view are as
they were, the folder holds exactly the files it held (same bytes, same
modification times, no temporary file left), and the program goes on working.

Some faults need what root does not have or what a plain folder cannot be:
the cases of an unwritable folder and an unreadable file run as the user
nobody, the full disk on a small tmpfs in a mount namespace of its own. For
those the script starts itself again, on an X server and session bus of the
child's own.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from fixtures import (QZXW_CODES, E2EError, check, dump_of, image, listing, read, wait_for,
                      write)
from harness import MAIN_TITLE, Session, screen, wait_screen

HERE = os.path.dirname(os.path.abspath(__file__))
WITH_XVFB = os.path.join(HERE, "..", "..", "scripts", "with-xvfb")
STAGE_FAULT = os.path.join(HERE, "..", "support", "stage-fault")

SPACE, A = 0x04, 0x18
OK = "passed"


class Skip(Exception):
    """The machine cannot stage this fault; says why."""


def check_files(folder, before, added=(), removed=()):
    """The folder holds what it held, but for the entries added or removed."""
    after = listing(folder)
    added, removed = set(added), set(removed)
    want = {k: v for k, v in before.items() if k not in removed}
    check(set(after) == set(want) | added,
          "the folder's entries changed: %r" % sorted(set(after) ^ set(want), key=repr))
    changed = [k for k in want if after[k] != want[k]]
    check(not changed, "files changed: %r" % changed)


def check_screen(s, shown, what):
    try:
        wait_screen(s, **shown)
    except E2EError as error:
        raise AssertionError("%s: %s" % (what, error)) from None


# --- pieces of work -------------------------------------------------------------
def typed_work(s):
    """q7zxw typed and encoded: saving appends no dump, so the screen must
    stay exactly as it is."""
    s.type("q7zxw")
    wait_screen(s, strip="]Q[7]ZXW_", counter="8")
    s.menu("File", "Encode")
    wait_screen(s, dump=dump_of(QZXW_CODES))
    return QZXW_CODES


def loaded_work(s):
    """call.bin loaded, "a" typed, one more dump: a title, a text and a dump
    view that a failed load must not touch."""
    s.key("alt+f", "l")
    s.answer_dialog("Load BIN file", "call.bin")
    wait_screen(s, strip="]Q[7]ZXW_", title=MAIN_TITLE + " - call.bin")
    s.focus()
    s.type("a")
    s.menu("File", "Dump")
    wait_screen(s, strip="]Q[7]ZXWA_", counter="9", dump=dump_of(QZXW_CODES, 2))
    return QZXW_CODES + [A]


def goes_on_working(s, folder, codes):
    """A key still edits, a save somewhere sound still works, and File, Exit
    ends the program with status 0 (the sanitizer build's leak check runs
    then, and fails the status)."""
    s.focus()
    before = screen(s)
    s.type(" ")
    wait_screen(s, strip=before["strip"][:-1] + " _", counter=str(len(codes) + 1))
    s.key("alt+f", "s")
    s.answer_dialog("Save as...", "after")
    wait_screen(s, title=MAIN_TITLE + " - after.bin")
    check(read(os.path.join(folder, "after.bin")) == image(codes + [SPACE]), "after.bin bytes")
    s.focus()
    s.key("alt+f", "Up", "Return")
    status = s.wait_exit()
    check(status == 0, "exit status %s" % status)


SAVE_BIN = ("alt+f", "s")
EXPORT_HEX = ("alt+f", "Down", "Down", "Return")


def fault_message(s, expected):
    texts = s.dismiss_message()
    check(expected in texts, "message %r, expected %r" % (texts, expected))
    s.focus()  # no window manager gives it back


# --- the cases -------------------------------------------------------------------
def saves_fail(program, folder, target, prepare):
    """Saving into `target` fails: over an old BIN, under a new name, and
    exporting over an old HEX. Each time "Can't save file", nothing changed."""
    os.makedirs(os.path.join(folder, target), exist_ok=True)
    write(os.path.join(folder, target, "old.bin"), image([0x1F, A]))
    write(os.path.join(folder, target, "old.hex"), b":00000001FF\n")
    prepare(os.path.join(folder, target))
    before = listing(folder)
    with Session(program, workdir=folder) as s:
        s.start()
        codes = typed_work(s)
        shown = screen(s)
        for keys, name, replace in [(SAVE_BIN, "old.bin", True), (SAVE_BIN, "new.bin", False),
                                    (EXPORT_HEX, "old.hex", True)]:
            s.key(*keys)
            s.answer_dialog("Save as...", os.path.join(target, name))
            if replace:
                s.answer_overwrite(replace=True)
            fault_message(s, "Can't save file")
            check_screen(s, shown, name)
        check_files(folder, before)
        goes_on_working(s, folder, codes)
        check_files(folder, before, added=["after.bin"])
    return OK


def fill(disk):
    """Fills the small disk; never a real one."""
    st = os.statvfs(disk)
    check(st.f_blocks * st.f_frsize <= 64 * 1024, disk + " is not a small disk")
    with open(os.path.join(disk, "filler"), "wb", buffering=0) as f:
        try:
            while True:
                f.write(b"x" * 512)
        except OSError:
            pass


def full_disk(program, folder):
    # The caller mounted a 16 KiB tmpfs on folder/disk.
    return saves_fail(program, folder, "disk", fill)


def read_only_folder(program, folder):
    check(os.geteuid() != 0, "root may write every folder")
    try:
        return saves_fail(program, folder, "locked", lambda path: os.chmod(path, 0o555))
    finally:
        os.chmod(os.path.join(folder, "locked"), 0o755)


def failed_load(s, folder, name, answer):
    """Loads `name` after answer(dialog) and expects "Can't open file" with
    the work as it was."""
    codes = loaded_work(s)
    shown = screen(s)
    before = listing(folder)
    s.key("alt+f", "l")
    dialog = s.answer_dialog("Load BIN file", name) if answer is None else answer()
    fault_message(s, "Can't open file")
    check_screen(s, shown, name)
    return codes, before, dialog


def unreadable_file(program, folder):
    check(os.geteuid() != 0, "root may read every file")
    write(os.path.join(folder, "call.bin"), image(QZXW_CODES))
    write(os.path.join(folder, "secret.bin"), image([0x1F, A]))
    os.chmod(os.path.join(folder, "secret.bin"), 0)
    with Session(program, workdir=folder) as s:
        s.start()
        codes, before, _ = failed_load(s, folder, "secret.bin", None)
        check_files(folder, before)
        goes_on_working(s, folder, codes)
    return OK


def deleted_before_return(program, folder):
    """The name typed into the open dialog names a file that is deleted just
    before Return. The chooser may see the file gone and refuse the name (the
    dialog stays open, the user cancels), or take the name it listed (the
    program then says "Can't open file"). Either way nothing is lost."""
    write(os.path.join(folder, "call.bin"), image(QZXW_CODES))
    write(os.path.join(folder, "gone.bin"), image([0x1F, A]))
    with Session(program, workdir=folder) as s:
        s.start()
        codes = loaded_work(s)
        shown = screen(s)
        dialog = type_into_open_dialog(s, "gone.bin")
        os.unlink(os.path.join(folder, "gone.bin"))
        before = listing(folder)
        s.key("Return")
        outcome = wait_for("the chooser to refuse the name or the program to answer",
                           lambda: chooser_outcome(s, "gone.bin"))
        if outcome == "refused" and not dialog_button(s, dialog, "Cancel"):
            outcome = "taken"  # GTK 3 clears a closing dialog's texts before it goes
        if outcome == "taken":
            fault_message(s, "Can't open file")
            check_screen(s, shown, "load of a deleted file")
        else:
            s.press(dialog, "Cancel")
            s.wait_closed("Load BIN file")
            # A cancelled load shows the image afresh in the dump view.
            wait_screen(s, dump=dump_of(QZXW_CODES))
            check_screen(s, dict(shown, dump=dump_of(QZXW_CODES)), "cancelled load")
        check_files(folder, before)
        goes_on_working(s, folder, codes)
    return OK


def chooser_outcome(s, name):
    """After Return in the open dialog: "taken" once the program shows its
    message, "refused" once the dialog, still open, no longer shows the name
    (a dialog that took the name is unmapped before its texts leave the
    accessible tree)."""
    if s.alert_with("OK", timeout=0):
        return "taken"
    if s.x_window("Load BIN file") and name not in texts_in(s):
        return "refused"
    return None


def dialog_button(s, dialog, caption):
    """Whether the dialog is still there with that push button, once no
    message of the program has come over it."""
    if s.alert_with("OK", timeout=0):
        return False
    try:
        return s.find("push button", caption, root=dialog, timeout=2) is not None
    except E2EError:
        return False


def texts_in(s):
    return [s.text_of(a) for a in s.find_all("text")]


def type_into_open_dialog(s, name):
    """File, Load BIN file, and the name typed into the dialog, not yet
    accepted."""
    s.key("alt+f", "l")
    dialog = s.file_dialog("Load BIN file")
    s.focus(s.x_window("Load BIN file"))
    s.open_location(dialog)
    s.type(name)
    wait_for("the typed name", lambda: name in texts_in(s))
    return dialog


def deleted_after_choosing(program, folder):
    """The chooser has accepted the name; the file goes before the program
    opens it. A debugger holds the program at the start of the read and
    deletes the file there, so the order is certain."""
    if not shutil.which("gdb"):
        raise Skip("gdb is not installed")
    write(os.path.join(folder, "call.bin"), image(QZXW_CODES))
    gone = os.path.join(folder, "gone.bin")
    write(gone, image([0x1F, A]))
    with Session(program, workdir=folder) as s:
        s.start()
        codes = loaded_work(s)
        shown = screen(s)
        before = listing(folder)
        dialog = type_into_open_dialog(s, "gone.bin")
        debugger = subprocess.Popen(
            ["gdb", "-q", "-nx", "-batch", "-p", str(s.process.pid),
             "-ex", "break corvane::ReadImageFile", "-ex", "continue",
             "-ex", "shell rm -- '%s'" % gone, "-ex", "detach"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
            text=True)
        try:
            wait_for("the debugger to hold the breakpoint and let the program run",
                     lambda: attached_and_running(s.process.pid, debugger), timeout=60)
            s.key("Return")
            fault_message(s, "Can't open file")
            out = debugger.communicate(timeout=30)[0]
        finally:
            if debugger.poll() is None:
                debugger.kill()
                debugger.wait()
        # "Breakpoint 1.2, ": the window's module has a copy of the core.
        check(re.search(r"Breakpoint 1(\.\d+)?, ", out) and not os.path.exists(gone),
              "the debugger did not delete the file at the read:\n" + out)
        check_screen(s, shown, "load of a deleted file")
        check_files(folder, before, removed=["gone.bin"])
        goes_on_working(s, folder, codes)
    return OK


def attached_and_running(pid, debugger):
    if debugger.poll() is not None:
        out = debugger.stdout.read()
        if "ptrace" in out and "not permitted" in out:
            raise Skip("this machine does not let a debugger attach: " + out.strip())
        raise E2EError("gdb ended early:\n" + out)
    with open("/proc/%d/status" % pid) as f:
        status = dict(line.split(":", 1) for line in f if ":" in line)
    # Traced, and no longer stopped at the attach: gdb has said "continue".
    return status["TracerPid"].strip() != "0" and "t" not in status["State"].split()[0]


def folder_row(s, dialog, name):
    """The name cell of a row in the chooser's list of files."""
    files = s.find("table", "Files", root=dialog)
    return s.find("table cell", name, root=files)


def choose_row(s, title, name, listed):
    """Clicks the row of `name` in the chooser's list, as a user does once
    the folder has loaded: rows move while entries come in, so the click waits
    until every name in `listed` is there, and the row must then be selected.
    The dialog has the keyboard first, as a window manager gives it: GTK 3's
    chooser opens a folder chosen in its list only while the list has it."""
    dialog = s.file_dialog(title)
    s.focus(s.x_window(title))
    files = s.find("table", "Files", root=dialog)

    def names():
        return {c.name for c in s.find_all("table cell", root=files)}
    wait_for("the chooser to list %s" % ", ".join(listed), lambda: set(listed) <= names())
    row = folder_row(s, dialog, name)
    s.click(*s.centre(row))
    wait_for("the row %s chosen" % name, lambda: row.getState().contains(pyatspi.STATE_SELECTED))


def shows_folder(s, dialog, name):
    """Whether the chooser now shows the folder `name` (its path bar has a
    button for it)."""
    wait_for("the chooser to open the folder " + name,
             lambda: name in [b.name for b in s.find_all("toggle button", root=dialog)])


def folders_on_load(program, folder):
    """A folder's name typed, or the folder chosen in the list, where a file
    is expected: the chooser opens the folder; the user cancels."""
    write(os.path.join(folder, "call.bin"), image(QZXW_CODES))
    os.mkdir(os.path.join(folder, "sub"))
    with Session(program, workdir=folder) as s:
        s.start()
        codes = loaded_work(s)
        shown = dict(screen(s), dump=dump_of(QZXW_CODES))  # a cancelled load shows one fresh dump
        before = listing(folder)
        for how in ["typed", "chosen"]:
            s.key("alt+f", "l")
            if how == "typed":
                dialog = s.answer_dialog("Load BIN file", "sub")
            else:
                dialog = s.file_dialog("Load BIN file")
                choose_row(s, "Load BIN file", "sub", ["call.bin", "sub"])
                s.press(dialog, "Open")
            shows_folder(s, dialog, "sub")
            check(not s.find_all("alert"), "a message over the chooser")
            s.press(dialog, "Cancel")
            s.wait_closed("Load BIN file")
            wait_screen(s, dump=shown["dump"])
            check_screen(s, shown, "folder %s on load" % how)
            s.focus()
        check_files(folder, before)
        goes_on_working(s, folder, codes)
    return OK


def folders_on_save(program, folder):
    """On save: the proposed name is a folder's, a folder's name is typed, a
    folder is chosen in the list. The chooser opens the folder; the user
    cancels, or saves inside it."""
    os.mkdir(os.path.join(folder, "Noname.bin"))
    os.mkdir(os.path.join(folder, "sub"))
    with Session(program, workdir=folder) as s:
        s.start()
        codes = typed_work(s)
        shown = screen(s)
        before = listing(folder)
        # The proposed name, taken as it is, names a folder.
        s.key(*SAVE_BIN)
        dialog = s.file_dialog("Save as...")
        check(s.proposed_name(dialog) == "Noname.bin", "proposed " + s.proposed_name(dialog))
        s.focus(s.x_window("Save as..."))
        s.key("Return")
        shows_folder(s, dialog, "Noname.bin")
        s.press(dialog, "Cancel")
        s.wait_closed("Save as...")
        check_screen(s, shown, "proposed name a folder")
        # A folder's name typed.
        s.focus()
        s.key(*SAVE_BIN)
        dialog = s.answer_dialog("Save as...", "sub")
        shows_folder(s, dialog, "sub")
        s.press(dialog, "Cancel")
        s.wait_closed("Save as...")
        check_screen(s, shown, "folder name typed on save")
        check_files(folder, before)
        # A folder chosen in the list, then a name typed inside it.
        s.focus()
        s.key(*EXPORT_HEX)
        dialog = s.file_dialog("Save as...")
        choose_row(s, "Save as...", "sub", ["Noname.bin", "sub"])
        s.press(dialog, "Save")
        shows_folder(s, dialog, "sub")
        # The list has the keyboard now: the user clicks into the name first.
        field = next(a for a in s.find_all("text", root=dialog) if s.text_of(a) == "Noname.hex")
        s.click(*s.centre(field))
        s.answer_dialog("Save as...", "inside", folder=os.path.join(folder, "sub"))
        hex_path = os.path.join(folder, "sub", "inside.hex")
        wait_for("sub/inside.hex", lambda: os.path.exists(hex_path))
        check(read(hex_path).startswith(b":100000001F1D1B1C1F111719"), "sub/inside.hex")
        check_screen(s, shown, "export inside a chosen folder")
        check_files(folder, before, added=["sub/inside.hex"])
        goes_on_working(s, folder, codes)
    return OK


def longest_name(program, folder):
    """A name of 255 bytes, the longest a file name can be, saves and loads
    back; one byte more fails with the message."""
    longest = "a" * 251 + ".bin"
    with Session(program, workdir=folder) as s:
        s.start()
        typed_work(s)
        before = listing(folder)
        s.key(*SAVE_BIN)
        s.answer_dialog("Save as...", longest[:-4])  # the extension comes by itself
        wait_screen(s, title=MAIN_TITLE + " - " + longest[:-4] + ".bin")
        check(read(os.path.join(folder, longest)) == image(QZXW_CODES), "the long file's bytes")
        check_files(folder, before, added=[longest])
        s.focus()
        s.type("e")
        wait_screen(s, strip="]Q[7]ZXWE_")
        s.key("alt+f", "l")
        dialog = s.file_dialog("Load BIN file")
        # The dialog comes with the file chosen in its list.
        row = folder_row(s, dialog, longest)
        wait_for("the long name chosen", lambda: row.getState().contains(pyatspi.STATE_SELECTED))
        s.focus(s.x_window("Load BIN file"))
        s.key("Return")
        wait_screen(s, strip="]Q[7]ZXW_", counter="8", dump=dump_of(QZXW_CODES))
        s.focus()
        s.menu("File", "Encode")  # the typed "e" left the image to be encoded
        wait_screen(s, dump=dump_of(QZXW_CODES, 2))
        shown = screen(s)
        before = listing(folder)
        s.focus()
        s.key(*SAVE_BIN)
        dialog = s.answer_dialog("Save as...", "b" * 252 + ".bin")
        texts = s.dismiss_message()
        if "Can't save file" not in texts:
            # GTK 3's chooser refuses the name itself and stays open.
            check(any("too long" in t for t in texts), "message %r" % texts)
            s.press(dialog, "Cancel")
            s.wait_closed("Save as...")
        s.focus()
        check_screen(s, shown, "a name of 256 bytes")
        check_files(folder, before)
        goes_on_working(s, folder, QZXW_CODES)
    return OK


def name_not_utf8(program, folder):
    """A file whose name is not UTF-8 (Latin-1 "cafe" with an accent),
    chosen in the list; the title shows it readably."""
    raw = os.fsencode(folder) + b"/caf\xe9.bin"
    write(raw, image([0x1F, A]))
    shown_name = "caf\ufffd.bin"
    with Session(program, workdir=folder) as s:
        s.start()
        typed_work(s)
        before = listing(folder)
        s.key("alt+f", "l")
        dialog = s.file_dialog("Load BIN file")
        # Listed under the dialog's own filter, BIN Files.
        choose_row(s, "Load BIN file", shown_name + " (invalid encoding)",
                   [shown_name + " (invalid encoding)"])
        s.press(dialog, "Open")
        wait_screen(s, strip="]A_", counter="2", dump=dump_of([0x1F, A]),
                    title=MAIN_TITLE + " - " + shown_name)
        check_files(folder, before)
        # Saving again proposes the readable name, which stands for the
        # file loaded: taken as it is, the usual question, and the save
        # writes that file.
        s.focus()
        s.type("a")
        wait_screen(s, strip="]AA_", counter="3")
        s.key(*SAVE_BIN)
        dialog = s.file_dialog("Save as...")
        check(s.proposed_name(dialog) == shown_name, "proposed " + s.proposed_name(dialog))
        s.focus(s.x_window("Save as..."))
        s.key("Return")
        s.answer_overwrite(replace=True)
        wait_for("the loaded file written", lambda: read(raw) == image([0x1F, A, A]))
        check(set(listing(folder)) == set(before), "entries %r" % sorted(listing(folder)))
        goes_on_working(s, folder, [0x1F, A, A])
    return OK


# Where a case runs: as the test runs, as a user who is not root, or with a
# small full disk mounted in the case's folder.
AS_IS, UNPRIVILEGED, SMALL_DISK = "as-is", "unprivileged", "small-disk"
SKIPPED = 77  # the exit status that tells CTest a test was skipped
CASES = [
    ("full disk", SMALL_DISK, full_disk),
    ("folder not writable", UNPRIVILEGED, read_only_folder),
    ("file not readable", UNPRIVILEGED, unreadable_file),
    ("file deleted before Return", AS_IS, deleted_before_return),
    ("file deleted after choosing it", AS_IS, deleted_after_choosing),
    ("folder where a file is expected, load", AS_IS, folders_on_load),
    ("folder where a file is expected, save", AS_IS, folders_on_save),
    ("name of 255 bytes", AS_IS, longest_name),
    ("name not UTF-8", AS_IS, name_not_utf8),
]


def run_cases(program, cases, folder=None):
    """Runs each case in a fresh folder (or in `folder`), prints a line of
    result and time for each, and returns the number that failed."""
    failed = 0
    for name, _, case in cases:
        began = time.monotonic()
        work = folder or tempfile.mkdtemp(prefix="corvane-faults-")
        try:
            result = case(program, work)
        except Skip as why:
            result = "skipped: %s" % why
        except Exception as error:  # report every case, then fail
            result = "FAILED: %s: %s" % (type(error).__name__, error)
            failed += 1
        finally:
            if folder is None:
                shutil.rmtree(work, ignore_errors=True)
        print("%-40s %s (%.1f s)" % (name, result, time.monotonic() - began), flush=True)
    return failed


def child_command(scripts, program, group, cases, extra=()):
    """This script run again for one group of cases, on an X server and a
    session bus of its own; `scripts` holds faults.py and with-xvfb."""
    with_xvfb, faults = scripts
    return ([with_xvfb, "dbus-run-session", "--", sys.executable, faults, "--program", program,
             "--group", group] + [a for name, _, _ in cases for a in ("--case", name)]
            + list(extra))


def run_child(command):
    """Runs the child, whose lines of results go straight to our output; its
    status counts the failed cases, or says that the fault could not be
    staged (None: skipped, and the child said why)."""
    status = subprocess.run(command, stdin=subprocess.DEVNULL).returncode
    if status == SKIPPED:
        return None
    return 0 if status == 0 else 1


def run_unprivileged(program, cases):
    if os.geteuid() != 0:
        return run_cases(program, cases)
    # The build tree may lie where nobody cannot reach: the child runs copies.
    copies = [os.path.join(HERE, name) for name in os.listdir(HERE) if name.endswith(".py")]
    copies += [WITH_XVFB, os.environ["CORVANE_X_INPUT"]]
    # The program with the folder of its modules at the same place from it.
    modules = os.environ["CORVANE_MODULES"]
    beside = os.path.normpath(os.path.join("bin", os.path.relpath(
        os.path.dirname(modules), os.path.dirname(program))))
    tree = ["--copy-into", "bin", program, "--copy-into", beside, modules]
    scripts = ("staged:with-xvfb", "staged:faults.py")
    staged = "staged:bin/" + os.path.basename(program)
    x_input = "staged:" + os.path.basename(os.environ["CORVANE_X_INPUT"])
    return run_child([STAGE_FAULT, "as-nobody"] + [a for c in copies for a in ("--copy", c)]
                     + tree + ["--"] + child_command(scripts, staged, UNPRIVILEGED, cases,
                                                     ["--x-input", x_input]))


def run_small_disk(program, cases):
    folder = tempfile.mkdtemp(prefix="corvane-faults-disk-")
    disk = os.path.join(folder, "disk")
    os.mkdir(disk)
    try:
        scripts = (WITH_XVFB, os.path.abspath(__file__))
        return run_child([STAGE_FAULT, "small-disk", "16k", disk, "--"]
                         + child_command(scripts, program, SMALL_DISK, cases,
                                         ["--folder", folder]))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--case", action="append", help="run only this case (repeatable)")
    parser.add_argument("--without", action="append", default=[],
                        help="leave this case out (repeatable)")
    parser.add_argument("--group", help=argparse.SUPPRESS)  # a child's own group
    parser.add_argument("--folder", help=argparse.SUPPRESS)  # the small disk's folder
    parser.add_argument("--x-input", help=argparse.SUPPRESS)  # a child's copy of x_input
    args = parser.parse_args()
    if args.x_input:
        os.environ["CORVANE_X_INPUT"] = args.x_input
    program = os.path.abspath(args.program)
    unknown = set((args.case or []) + args.without) - {c[0] for c in CASES}
    if unknown:
        parser.error("unknown cases %r; the cases: %r" % (sorted(unknown), [c[0] for c in CASES]))
    cases = [c for c in CASES if (not args.case or c[0] in args.case) and c[0] not in args.without]
    if args.group:
        return 1 if run_cases(program, cases, args.folder) else 0
    as_is = [c for c in cases if c[1] == AS_IS]
    failed = run_cases(program, as_is)
    ran = bool(as_is)
    runners = {UNPRIVILEGED: run_unprivileged, SMALL_DISK: run_small_disk}
    for group, runner in runners.items():
        mine = [c for c in cases if c[1] == group]
        result = runner(program, mine) if mine else None
        if result is not None:  # None: skipped, and said why
            failed += result
            ran = True
    if not failed and not ran:
        print("fault cases: all skipped")
        return SKIPPED
    print("fault cases:", "FAILED" if failed else "all passed or skipped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
