"""The shell's commands against hostile files, through the built program:
streams by any name, the user's files beside a file written, another user's
link to a folder in a sticky folder that everyone may write to, and files
too large to be a chip read."""

import argparse
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

from fixtures import QZXW

TOO_LARGE = "larger than 64 MiB, more than any chip read can be"
FIVE_LINES = b"1\n2\n3\n4\n5\n"
Q = bytes([0x1F, 0x1D]) + bytes(30)  # the image of ]Q, as --type q writes it
MISBURNT = QZXW[:3] + bytes([0x1D]) + QZXW[4:]  # a chip that a plan can burn again
WRITERS = {  # an option that writes a file, and what else it needs
    "--output": (["--type", "q"], "call.bin"),
    "--sheet": (["--type", "q"], "call.pdf"),
    "--wav": (["--type", "q"], "call.wav"),
    "--plan": (["--type", "q7zxw", "--verify", "chip.bin"], "plan.bin"),
}


def shell(program, command, cwd):
    """Runs `command` in sh with the program as $P, no display."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(LC_ALL="C.UTF-8", P=program)
    try:
        return subprocess.run(["sh", "-c", "exec " + command], cwd=cwd, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    except subprocess.TimeoutExpired as e:
        # A read with no end: told as a failure, not waited for.
        return subprocess.CompletedProcess(e.cmd, -1, e.stdout or b"", b"timed out")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_streams(program, failures):
    """A stream by any name gets the bytes through its descriptor, appended
    where the shell opened it so; the file behind it is never renamed over."""
    cases = [
        ("$P --type q --output /dev/stderr 2>>build.log", "build.log", Q),
        ("$P --type q --output /dev/fd/1 >>build.log", "build.log", Q),
        ("$P --type q --output /proc/self/fd/1 >>build.log", "build.log", Q),
        ("$P --type q --output /dev/fd/3 3>>build.log", "build.log", Q),
        ("$P --type q --output - >>build.log", "build.log", Q),
        ("$P --type q --output err.bin 2>>build.log", "build.log", Q),  # err.bin -> /dev/stderr
        ("$P --type q --sheet /dev/stderr 2>>build.log", "build.log", b"%PDF"),
        ("$P --type q --wav /dev/fd/3 3>>build.log", "build.log", b"RIFF"),
    ]
    for command, log, written in cases:
        folder = tempfile.mkdtemp(prefix="corvane-files-")
        try:
            with open(os.path.join(folder, log), "wb") as f:
                f.write(FIVE_LINES)
            os.symlink("/dev/stderr", os.path.join(folder, "err.bin"))
            inode = os.stat(os.path.join(folder, log)).st_ino
            result = shell(program, command, folder)
            content = read(os.path.join(folder, log))
            problems = []
            if result.returncode != 0:
                problems.append("status %d: %r" % (result.returncode, result.stderr))
            if not content.startswith(FIVE_LINES + written):
                problems.append("%s holds %r..." % (log, content[:40]))
            if written == Q and content != FIVE_LINES + Q:
                problems.append("%s holds %r" % (log, content))
            if os.stat(os.path.join(folder, log)).st_ino != inode:
                problems.append("%s was replaced" % log)
            if sorted(os.listdir(folder)) != sorted([log, "err.bin"]):
                problems.append("files %r" % sorted(os.listdir(folder)))
            if problems:
                failures.append("%s:\n  %s" % (command, "\n  ".join(problems)))
        finally:
            shutil.rmtree(folder)


def check_users_files_kept(program, failures):
    """Each writer removes what a killed save of its own left, and nothing
    else: the user's files named like a temporary file of another kind stay."""
    for option, (before, name) in WRITERS.items():
        folder = tempfile.mkdtemp(prefix="corvane-files-")
        try:
            with open(os.path.join(folder, "chip.bin"), "wb") as f:
                f.write(MISBURNT)
            kept = ["." + name + end for end in (".backup", ".notes1", ".OLD123", ".a1B2c3")]
            left = "." + name + ".corvanecoder-save-AbC123xYz0"
            hour_ago = time.time() - 3600
            for file in kept + [left]:
                path = os.path.join(folder, file)
                with open(path, "wb") as f:
                    f.write(b"the user's own notes")
                os.utime(path, (hour_ago, hour_ago))
            result = shell(program, "$P %s %s %s" % (" ".join(before), option, name), folder)
            problems = []
            if result.returncode != 0:
                problems.append("status %d: %r" % (result.returncode, result.stderr))
            files = sorted(os.listdir(folder))
            if files != sorted(kept + ["chip.bin", name]):
                problems.append("files %r" % files)
            for file in kept:
                if file in files and read(os.path.join(folder, file)) != b"the user's own notes":
                    problems.append("%s changed" % file)
            if problems:
                failures.append("%s %s:\n  %s" % (option, name, "\n  ".join(problems)))
        finally:
            shutil.rmtree(folder)


def check_too_large(program, failures):
    """A disk image or a file of the kernel's that never ends is refused for
    its size, at once, with the limit named."""
    folder = tempfile.mkdtemp(prefix="corvane-files-")
    try:
        with open(os.path.join(folder, "disk.bin"), "wb") as f:
            f.truncate(1 << 30)
        for args, file in [(["--decode", "disk.bin"], "disk.bin"),
                           (["--type", "q", "--verify", "disk.bin"], "disk.bin"),
                           (["--decode", "/proc/self/pagemap"], "/proc/self/pagemap")]:
            result = shell(program, "$P " + " ".join(args), folder)
            want = "corvanecoder: %s: %s\n" % (file, TOO_LARGE)
            if result.returncode != 1 or result.stderr.decode() != want:
                failures.append("%s: status %d, %r, not %r" % (" ".join(args), result.returncode,
                                                               result.stderr.decode(), want))
    finally:
        shutil.rmtree(folder)


def check_folder_link_of_another_user(program, failures):
    """Another user's link to a folder, in a sticky folder that everyone may
    write to, aims no save of root's elsewhere, whatever the kernel's own
    fs.protected_symlinks: refused with a message, the folder it points to
    untouched, also its leftovers."""
    if os.geteuid() != 0:
        print("SKIPPED: the link of another user needs root to make it and save through it")
        return
    nobody = pwd.getpwnam("nobody")
    folder = tempfile.mkdtemp(prefix="corvane-files-")
    try:
        os.chmod(folder, 0o755)  # for nobody to reach the shared folder
        shared, victim = os.path.join(folder, "shared"), os.path.join(folder, "victim")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        os.mkdir(victim)
        with open(os.path.join(victim, "important.bin"), "wb") as f:
            f.write(b"the victim's file")
        # nobody makes the link, as nobody.
        subprocess.run(["setpriv", "--reuid=nobody", "--regid=%d" % nobody.pw_gid,
                        "--clear-groups", "ln", "-s", victim, os.path.join(shared, "d")],
                       check=True)
        if os.lstat(os.path.join(shared, "d")).st_uid != nobody.pw_uid:
            failures.append("the link is not nobody's")
        result = shell(program, "$P --type q --output shared/d/important.bin", folder)
        want = ("corvanecoder: shared/d/important.bin: shared/d is a symbolic link of another "
                "user in a folder that everyone may write to: it is not followed\n")
        if result.returncode != 1 or result.stderr.decode() != want:
            failures.append("save through nobody's folder link: status %d, %r, not %r"
                            % (result.returncode, result.stderr.decode(), want))
        if read(os.path.join(victim, "important.bin")) != b"the victim's file" or os.listdir(
                victim) != ["important.bin"]:
            failures.append("the victim's folder changed: %r" % os.listdir(victim))
    finally:
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    failures = []
    checks = [check_streams, check_users_files_kept, check_too_large,
              check_folder_link_of_another_user]
    failed = 0
    for check in checks:
        before = len(failures)
        check(program, failures)
        failed += len(failures) > before
    for failure in failures:
        print("FAILED: " + failure)
    print("%d passed, %d failed" % (len(checks) - failed, failed))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
