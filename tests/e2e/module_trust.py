"""The program's modules and catalogues come only from a trusted place, and a
module that cannot be used gives a message that names it, never a crash.

Each case is a copy of the program with its modules and catalogues at the
same place from it, in a folder of its own under a sticky, world-writable
folder made like /tmp. A second user (nobody) makes the folders that it
should not be trusted with; the modules that should never run are real ones,
built here, whose constructor writes a file. Run as root; as another user
the cases that need a second user are skipped, and the script says so."""

import argparse
import os
import re
import pwd
import shutil
import subprocess
import sys
import tempfile

from fixtures import QZXW

SKIPPED = 77
OTHER = "nobody"

# A module of our own making: its constructor leaves a mark, it states the
# version VERSION when that is defined, and its entries give nothing.
MODULE_SOURCE = r"""
#include <stdio.h>
#include <stdlib.h>
__attribute__((constructor)) static void ran(void) {
    const char* mark = getenv("CORVANE_TEST_MARK");
    FILE* file = mark ? fopen(mark, "w") : NULL;
    if (file) fclose(file);
}
#ifdef VERSION
const char corvane_module_version[] = VERSION;
#endif
void* corvane_window_mode(void) { return NULL; }
int corvane_write_sheet_pdf(void) { abort(); }
int corvane_write_line_sound(void) { abort(); }
"""

# Which command loads which module; the file the command would write.
COMMANDS = {
    "window.so": ([], None),  # no display: the window's module loads first
    "sheet.so": (["--decode", "call.bin", "--sheet", "call.pdf"], "call.pdf"),
    "sound.so": (["--decode", "call.bin", "--wav", "call.wav"], "call.wav"),
}


class Tree:
    """A copy of the program, its modules and its catalogues in `folder`."""

    def __init__(self, folder, program, modules, locales):
        self.folder = folder
        program_dir = os.path.dirname(program)
        self.program = os.path.join(folder, "bin", os.path.basename(program))
        self.modules = os.path.normpath(os.path.join(
            folder, "bin", os.path.relpath(modules, program_dir)))
        self.locales = os.path.normpath(os.path.join(
            folder, "bin", os.path.relpath(locales, program_dir)))
        os.makedirs(os.path.dirname(self.program))
        shutil.copy2(program, self.program)
        shutil.copytree(modules, self.modules)
        shutil.copytree(locales, self.locales)
        with open(os.path.join(folder, "call.bin"), "wb") as f:
            f.write(QZXW)
        self.mark = os.path.join(folder, "mark")

    def run(self, args, user=None):
        env = dict(os.environ, CORVANE_TEST_MARK=self.mark, LC_ALL="C.UTF-8")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE"):
            env.pop(name, None)
        command = [self.program] + args
        if user:
            # Another user cannot read the suppressions file under a private
            # clone: a copy beside the program, which that user can read.
            options = env.get("LSAN_OPTIONS", "")
            match = re.search(r"suppressions=([^:]+)", options)
            if match:
                copy = os.path.join(self.folder, "lsan.supp")
                shutil.copyfile(match.group(1), copy)
                os.chmod(copy, 0o644)
                env["LSAN_OPTIONS"] = options.replace(match.group(0), "suppressions=" + copy)
            command = ["setpriv", "--reuid=" + user, "--regid=nogroup", "--clear-groups"] + command
        return subprocess.run(command, cwd=self.folder, env=env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL)


def as_other(command):
    subprocess.run(["setpriv", "--reuid=" + OTHER, "--regid=nogroup", "--clear-groups"]
                   + command, check=True)


def build_module(folder, name, version):
    source = os.path.join(folder, "module.c")
    with open(source, "w") as f:
        f.write(MODULE_SOURCE)
    out = os.path.join(folder, name)
    defines = ['-DVERSION="%s"' % version] if version is not None else []
    subprocess.run(["cc", "-shared", "-fPIC", "-o", out, source] + defines, check=True)
    os.chmod(out, 0o644)
    return out


def expect(problems, what, run, status, names, absent=()):
    """A run that ended with `status` (not by a signal), whose message holds
    each of `names`, and none of `absent`."""
    if run.returncode != status:
        problems.append("%s: status %d, not %d; said %r" % (what, run.returncode, status,
                                                            run.stderr))
    for name in names:
        if name not in run.stderr:
            problems.append("%s: the message does not name %r: %r" % (what, name, run.stderr))
    for name in absent:
        if name in run.stderr:
            problems.append("%s: the message names %r: %r" % (what, name, run.stderr))


def case_another_users_folder(tree, problems, version):
    """The other user makes the modules' folder, with a module of theirs, in
    the sticky folder (as anyone can in /tmp): it never runs."""
    shutil.rmtree(os.path.join(tree.folder, "lib"))
    os.chmod(tree.folder, 0o1777)
    built = build_module(tree.folder, "built.so", version)
    as_other(["mkdir", "-p", tree.modules])
    for name in COMMANDS:
        as_other(["cp", built, os.path.join(tree.modules, name)])
    # The folder that another user made, and who they are.
    for name, (args, output) in COMMANDS.items():
        run = tree.run(args)
        expect(problems, name, run, 1, [name, "folder %s belongs to user %s" % (tree.modules, OTHER)])
        if output and os.path.exists(os.path.join(tree.folder, output)):
            problems.append("%s: %s was written" % (name, output))
    run = tree.run(["--help"])
    if run.returncode < 0:
        problems.append("--help: ended by signal %d" % -run.returncode)
    if os.path.exists(tree.mark):
        problems.append("the other user's module ran")


def case_permissions(tree, problems, name, change, folder_of, message):
    """A change of owner or mode that makes the tree untrusted for root."""
    target = folder_of(tree)
    change(target)
    for module, (args, _) in COMMANDS.items():
        run = tree.run(args)
        expect(problems, "%s, %s" % (name, module), run, 1, [module, "folder " + target, message])


def chown_other(path):
    os.chown(path, pwd.getpwnam(OTHER).pw_uid, -1)


PERMISSIONS = [
    # name, change, the path it changes, what the message says
    ("modules' folder writable by all", lambda p: os.chmod(p, 0o777), lambda t: t.modules,
     "can write in the folder"),
    ("modules' folder sticky", lambda p: os.chmod(p, 0o1777), lambda t: t.modules,
     "can write in the folder"),
    ("a folder above writable by its group", lambda p: os.chmod(p, 0o775),
     lambda t: os.path.join(t.folder, "lib"), "can write in the folder"),
    ("a folder above of another user", chown_other, lambda t: os.path.join(t.folder, "lib"),
     OTHER),
]


def case_module_files(tree, problems):
    """The module file itself another user's, or writable by all."""
    for module, (args, _) in COMMANDS.items():
        path = os.path.join(tree.modules, module)
        chown_other(path)
        expect(problems, "%s of another user" % module, tree.run(args), 1, [path, OTHER])
        os.chown(path, 0, -1)
        os.chmod(path, 0o666)
        expect(problems, "%s writable by all" % module, tree.run(args), 1,
               [path, "can write it"])
        os.chmod(path, 0o644)


def case_trusted(tree, problems):
    """Root's tree in the sticky folder loads its own modules, for root and
    for the other user; the other user's own tree there loads for them."""
    for user in (None, OTHER):
        for module, (args, output) in COMMANDS.items():
            if output is None:
                continue
            run = tree.run(args, user)
            expect(problems, "%s as %s" % (module, user or "root"), run, 0, [])
            os.unlink(os.path.join(tree.folder, output))
        os.chmod(tree.folder, 0o1777)  # for the other user's run
    as_other(["mkdir", os.path.join(tree.folder, "theirs")])
    as_other(["cp", "-r", os.path.join(tree.folder, "bin"), os.path.join(tree.folder, "lib"),
              os.path.join(tree.folder, "share"), os.path.join(tree.folder, "theirs")])
    theirs = Tree.__new__(Tree)
    theirs.__dict__.update(tree.__dict__)
    theirs.program = tree.program.replace(tree.folder, os.path.join(tree.folder, "theirs"), 1)
    run = theirs.run(["--decode", "call.bin", "--sheet", "theirs.pdf"], OTHER)
    expect(problems, "the other user's own tree, for them", run, 0, [])
    run = theirs.run(["--decode", "call.bin", "--sheet", "root.pdf"])
    expect(problems, "the other user's own tree, for root", run, 1, ["sheet.so", OTHER])


def case_catalogues(tree, problems):
    """Catalogues in a folder of another user's are not read, and said so."""
    chown_other(tree.locales)
    run = tree.run(["--decode", "call.bin"])
    expect(problems, "catalogues", run, 0, [tree.locales, OTHER])
    if "]Q[7]ZXW" not in run.stdout:
        problems.append("catalogues: the command did not run: %r" % run.stdout)


# The sizes a cut module is cut to.
CUTS = [1000, 4096, 20000, 50000]


def case_cut(tree, problems):
    """A module cut short ends each command with a message naming it."""
    for module, (args, output) in COMMANDS.items():
        path = os.path.join(tree.modules, module)
        whole = open(path, "rb").read()
        for size in [s for s in CUTS if s < len(whole)] + [len(whole) - 1]:
            with open(path, "wb") as f:
                f.write(whole[:size])
            run = tree.run(args)
            expect(problems, "%s cut to %d bytes" % (module, size), run, 1,
                   [path, "cut short"], [output] if output else [])
            # --help asks the window for its options.
            run = tree.run(["--help"]) if module == "window.so" else None
            if run and run.returncode < 0:
                problems.append("--help, %s cut to %d: signal %d" % (module, size,
                                                                    -run.returncode))
        with open(path, "wb") as f:
            f.write(whole)


def case_versions(tree, problems, version):
    """A module of another version, or of none, is refused after it loads;
    one of this version whose entry gives nothing, too."""
    for label, stated, says in [("another version", "0.0.1-other", "0.0.1-other"),
                                ("no version", None, "no version")]:
        built = build_module(tree.folder, "built.so", stated)
        for module, (args, _) in COMMANDS.items():
            path = os.path.join(tree.modules, module)
            shutil.copy(built, path)
            expect(problems, "%s, %s" % (module, label), tree.run(args), 1, [path, says])
    built = build_module(tree.folder, "built.so", version)
    path = os.path.join(tree.modules, "window.so")
    shutil.copy(built, path)
    expect(problems, "window.so, a null entry", tree.run([]), 1,
           [path, "its entry gives nothing"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--modules", required=True)
    parser.add_argument("--locales", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    need_other = os.geteuid() == 0 and shutil.which("setpriv")
    try:
        pwd.getpwnam(OTHER)
    except KeyError:
        need_other = False
    if not need_other:
        print("skipped: the cases need root and a second user (%s, through setpriv)" % OTHER)
        return SKIPPED
    cases = [("another user's folder", lambda t, p: case_another_users_folder(t, p, args.version)),
             ("module files", case_module_files),
             ("trusted", case_trusted),
             ("catalogues", case_catalogues),
             ("cut modules", case_cut),
             ("versions", lambda t, p: case_versions(t, p, args.version))]
    cases += [(name, lambda t, p, c=change, f=folder, m=message: case_permissions(
        t, p, "", c, f, m)) for name, change, folder, message in PERMISSIONS]
    failed = 0
    # The sticky, world-writable folder that stands for /tmp.
    top = tempfile.mkdtemp(prefix="corvane-modules-")
    try:
        os.chmod(top, 0o1777)
        for number, (name, run_case) in enumerate(cases):
            folder = os.path.join(top, str(number))
            os.mkdir(folder, 0o755)
            tree = Tree(folder, program, args.modules, args.locales)
            problems = []
            run_case(tree, problems)
            print("%-40s %s" % (name, "FAILED" if problems else "passed"))
            for problem in problems:
                print("    " + problem)
            failed += bool(problems)
    finally:
        shutil.rmtree(top, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
