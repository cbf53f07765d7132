"""The commands without a window load no library of the window: run under
the dynamic linker's own report (LD_DEBUG=libs), which names each library as
it is initialised, those opened later with dlopen too. Each command of the
shell is one case; a command that --help lists and no case runs fails."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

from fixtures import QZXW

# The window's toolkit: GTK, GDK (and its pixbufs) and ATK.
WINDOW = re.compile(r"/lib(gtk|gdk|atk)[-_]")
# What only drawing the sheet needs.
DRAWING = re.compile(r"/lib(cairo|pango)")

# name, arguments, its exit status, whether it draws the sheet. Files:
# call.bin holds ]Q[7]ZXW, blank.bin a chip never burnt; what a case writes
# goes beside them.
CASES = [
    ("decode", ["--decode", "call.bin"], 0, False),
    ("type", ["--type", "q7zxw", "--output", "typed.bin"], 0, False),
    ("text", ["--text", "]Q[7]ZXW", "--output", "typed.hex"], 0, False),
    ("verify", ["--decode", "call.bin", "--verify", "call.bin"], 0, False),
    ("check", ["--type", "q7zxw", "--check"], 6, False),  # it finds no CR LF first
    ("wav", ["--decode", "call.bin", "--wav", "call.wav", "--baud", "45.45", "--tones", "high"],
     0, False),
    ("figs after space", ["--type", "1 2", "--figs-after-space", "--output", "figs.bin"], 0,
     False),
    ("plan", ["--decode", "call.bin", "--verify", "blank.bin", "--plan", "plan.bin",
              "--blank", "0"], 0, False),
    ("wiring", ["--type", "q7zxw", "--wiring", "bit0-inverted", "--code-table", "us",
                "--output", "wired.s19"], 0, False),
    ("version", ["--version"], 0, False),
    ("help", ["--help"], 0, False),
    ("sheet", ["--decode", "call.bin", "--sheet", "call.pdf"], 0, True),
    ("tape", ["--decode", "call.bin", "--tape", "call.ls"], 0, False),
    ("wru-id", ["--decode", "call.bin", "--wru-id", "pitelex"], 0, False),
]
# --help-gtk lists the window's own options, which it asks the window for.
NOT_CASES = {"--help-gtk"}


def initialised(program, args, folder):
    """The files of the libraries that the command initialised, and its status."""
    env = dict(os.environ, LD_DEBUG="libs")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    run = subprocess.run([program] + args, cwd=folder, env=env, capture_output=True, text=True)
    libraries = re.findall(r"calling init: (\S+)", run.stderr)
    return libraries, run.returncode


def shell_options(program):
    """The options that --help lists before those of the window."""
    text = subprocess.run([program, "--help"], capture_output=True, text=True).stdout
    ours = text.split("\n\n--")[0]
    return set(re.findall(r"^  (--[a-z-]+)", ours, re.M))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    program = os.path.abspath(parser.parse_args().program)
    failed = []
    covered = set(NOT_CASES)
    with tempfile.TemporaryDirectory(prefix="corvane-libraries-") as folder:
        with open(os.path.join(folder, "call.bin"), "wb") as f:
            f.write(QZXW)
        with open(os.path.join(folder, "blank.bin"), "wb") as f:
            f.write(bytes(32))
        for name, args, expected, draws in CASES:
            covered.update(a for a in args if a.startswith("--"))
            libraries, status = initialised(program, args, folder)
            problems = []
            if status != expected:
                problems.append("ended with status %d, not %d" % (status, expected))
            # The report must be there to be read: the C library is in every run.
            if not any("/libc.so" in lib for lib in libraries):
                problems.append("no report of the libraries it loaded: %r" % libraries)
            problems += ["loads %s" % lib for lib in libraries if WINDOW.search(lib)]
            if draws and not any(DRAWING.search(lib) for lib in libraries):
                problems.append("draws the sheet without Cairo or Pango: %r" % libraries)
            if not draws:
                problems += ["loads %s" % lib for lib in libraries if DRAWING.search(lib)]
            print("%-20s %s" % (name, "; ".join(problems) or "ok (%d libraries)" % len(libraries)))
            if problems:
                failed.append(name)
    listed = shell_options(program)
    if not listed:
        failed.append("--help lists no option")
    for option in sorted(listed - covered):
        print("%-20s no case runs it" % option)
        failed.append(option)
    print("shell libraries:", "FAILED: " + ", ".join(failed) if failed else "all passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
