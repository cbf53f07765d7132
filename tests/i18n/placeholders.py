"""A translation that puts the values of a message in another order: a test
catalogue, checked by msgfmt as a translator's would be, numbers them
("%2$s ... %1$s"), and the program shows each value where the translation
put it. The program is a copy beside a catalogue folder of the test's own,
where it looks for its catalogues, so the build tree stays as it is."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# Messages of the program, their translations in the language "xx" with the
# values in another order, the command that shows each, and what it says.
CATALOGUE = [
    ("%s (symbol %s) has no shift before it: a teleprinter in figures shift prints %s there",
     "%3$s at symbol %2$s in figures shift, %1$s in letters shift",
     ["--text", "C", "--output", "c.bin"],
     "corvanecoder: --text: ':' at symbol 1 in figures shift, 'C' in letters shift\n"),
    ("option %s needs %s", "%2$s is what %1$s needs", ["--output", "a.bin", "--type"],
     "corvanecoder: KEYS is what '--type' needs\n"
     "Try 'corvanecoder --help' for more information.\n"),
]


def po_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--locale-from-program", required=True,
                        help="where the program looks for its catalogues, from its own folder")
    parser.add_argument("--locales", required=True, help="the compiled test locales (LOCPATH)")
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="corvane-placeholders-") as folder:
        program = os.path.join(folder, "bin", "corvanecoder")
        os.makedirs(os.path.dirname(program))
        shutil.copy2(args.program, program)
        messages = os.path.normpath(os.path.join(os.path.dirname(program),
                                                 args.locale_from_program, "xx", "LC_MESSAGES"))
        os.makedirs(messages)
        po = os.path.join(folder, "xx.po")
        with open(po, "w", encoding="utf-8") as f:
            f.write('msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n')
            for msgid, msgstr, _, _ in CATALOGUE:
                f.write("\n#, c-format\nmsgid %s\nmsgstr %s\n" % (po_string(msgid),
                                                                  po_string(msgstr)))
        subprocess.run(["msgfmt", "--check-format", "-o",
                        os.path.join(messages, "corvanecoder.mo"), po], check=True)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "DISPLAY")}
        env.update(LANG="it_IT.UTF-8", LANGUAGE="xx", LOCPATH=args.locales)
        for msgid, _, command, said in CATALOGUE:
            run = subprocess.run([program] + command, cwd=folder, env=env, capture_output=True,
                                 text=True, timeout=30)
            if run.stderr != said:
                failures.append("%s: %r, not %r" % (" ".join(command), run.stderr, said))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
