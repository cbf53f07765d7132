"""The shell on chips of every wiring: reads made by others (srec_cat's
-xor 0x1F for an inverted one, this script's own bit arithmetic for one with
the elements reversed) decoded with their --wiring, verified against the
work typed under it (exit 0), and planned on from a blank chip; and the note
of a load under the default wiring that names the wiring of an inverted
read."""

import argparse
import os
import subprocess
import sys
import tempfile

TEXT = "<^]CORVANE I"


def reversed_elements(byte):
    low = byte & 0x1F
    return (byte & 0xE0) | sum(((low >> k) & 1) << (4 - k) for k in range(5))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    program = os.path.abspath(parser.parse_args().program)
    failed = []

    def run(args, folder):
        return subprocess.run([program] + args, cwd=folder, capture_output=True, text=True)

    def expect(name, ok, detail=""):
        print("%-40s %s" % (name, "ok" if ok else "FAILED " + detail))
        if not ok:
            failed.append(name)

    with tempfile.TemporaryDirectory(prefix="corvane-wiring-") as folder:
        path = lambda name: os.path.join(folder, name)
        made = run(["--text", TEXT, "--output", "work.bin"], folder)
        expect("default image", made.returncode == 0, made.stderr)
        work = open(path("work.bin"), "rb").read()
        subprocess.run(["srec_cat", "work.bin", "-binary", "-xor", "0x1F", "-o",
                        "bit4-inverted.bin", "-binary"], cwd=folder, check=True)
        with open(path("bit0.bin"), "wb") as f:
            f.write(bytes(reversed_elements(b) for b in work))
        subprocess.run(["srec_cat", "bit0.bin", "-binary", "-xor", "0x1F", "-o",
                        "bit0-inverted.bin", "-binary"], cwd=folder, check=True)
        with open(path("blank.bin"), "wb") as f:
            f.write(bytes(32))
        for wiring in ("bit0", "bit4-inverted", "bit0-inverted"):
            read = wiring + ".bin"
            decoded = run(["--decode", read, "--wiring", wiring], folder)
            expect("decode %s" % wiring,
                   decoded.returncode == 0 and decoded.stdout.split("\n")[0] == TEXT,
                   decoded.stdout + decoded.stderr)
            typed = run(["--text", TEXT, "--wiring", wiring, "--output", "typed.bin"], folder)
            expect("output %s" % wiring, typed.returncode == 0 and
                   open(path("typed.bin"), "rb").read() == open(path(read), "rb").read(),
                   typed.stderr)
            verified = run(["--text", TEXT, "--wiring", wiring, "--verify", read], folder)
            expect("verify %s" % wiring, verified.returncode == 0,
                   verified.stdout + verified.stderr)
            planned = run(["--decode", read, "--wiring", wiring, "--verify", "blank.bin",
                           "--plan", "plan.s19"], folder)
            replanned = run(["--decode", "plan.s19", "--wiring", wiring], folder)
            expect("plan %s" % wiring, planned.returncode == 0 and
                   replanned.stdout.split("\n")[0] == TEXT,
                   planned.stdout + planned.stderr + replanned.stdout)
        noted = run(["--decode", "bit4-inverted.bin"], folder)
        expect("note of an inverted read",
               "with element 1 at bit 4 and marks read as 0 it reads '%s'" % TEXT in noted.stderr,
               noted.stderr)
        us = run(["--text", "]CQ[$!&#", "--code-table", "us", "--output", "us.bin"], folder)
        back = run(["--decode", "us.bin", "--code-table", "us"], folder)
        expect("US TTY", us.returncode == 0 and back.stdout.split("\n")[0] == "]CQ[$!&#",
               us.stderr + back.stdout + back.stderr)
        wrong = run(["--decode", "us.bin", "--wiring", "bit3"], folder)
        expect("a wrong wiring", wrong.returncode == 2 and "bit3" in wrong.stderr, wrong.stderr)
    print("shell wiring:", "FAILED: " + ", ".join(failed) if failed else "all passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
