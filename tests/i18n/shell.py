"""The shell commands in each language, with no display: under C, POSIX, US
English, a language without a catalogue and a locale that is not installed,
every output and message is byte for byte the one under C; under Italian the
texts are Italian while the files, the dump lines, the option names and the
exit statuses stay the same; under the pseudo-translation no text of ours is
left outside the catalogue's «», in --help, a shell error and a code sheet.
The locales come from the folder that tests/i18n/compile-locales fills."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


# The commands of each run: name, arguments. They write into the run's
# folder, which holds short.bin and one.bin (too short), bad.hex and call.bin
# beforehand.
COMMANDS = [
    ("help", ["--help"]),
    ("unknown_option", ["--bogus"]),
    ("no_command", ["--output", "x.bin"]),
    ("bad_symbol", ["--text", "Q!"]),
    ("too_long", ["--type", "y" * 40, "--output", "long.bin"]),
    ("missing_file", ["--decode", "missing.bin"]),
    ("short_file", ["--decode", "short.bin"]),
    ("one_byte_file", ["--decode", "one.bin"]),
    ("bad_hex", ["--decode", "bad.hex"]),
    ("decode", ["--decode", "call.bin"]),
    ("write_hex", ["--type", "q7zxw", "--output", "out.hex"]),
    ("write_bin_and_sheet", ["--text", "<^]CORVANE ZERO<^", "--output", "out.bin",
                             "--sheet", "out.pdf"]),
]
CALL = bytes([0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19]) + bytes(24)


def run_all(program, environment):
    """What each command gave: (status, stdout, stderr), then the files written
    (a sheet as the text that pdftotext reads from it)."""
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "short.bin"), "wb") as f:
            f.write(b"short")
        with open(os.path.join(folder, "one.bin"), "wb") as f:
            f.write(b"\x1f")
        with open(os.path.join(folder, "bad.hex"), "w") as f:
            f.write(":00000001FF\n")
        with open(os.path.join(folder, "call.bin"), "wb") as f:
            f.write(CALL)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "DISPLAY")}
        env.update(environment)
        for name, args in COMMANDS:
            run = subprocess.run([program] + args, cwd=folder, env=env, capture_output=True)
            # GTK warns of a locale that the C library lacks, as it always did.
            stderr = re.sub(r"\n?\(process:\d+\): Gtk-WARNING \*\*: [0-9:.]+: Locale not supported "
                            r"by C library\.\n\tUsing the fallback 'C' locale\.\n", "",
                            run.stderr.decode())
            results[name] = (run.returncode, run.stdout.decode(), stderr)
        for name in ("out.hex", "out.bin"):
            with open(os.path.join(folder, name), "rb") as f:
                results[name] = f.read()
        results["sheet"] = subprocess.run(["pdftotext", os.path.join(folder, "out.pdf"), "-"],
                                          capture_output=True, text=True).stdout
    return results


def unnamed_sheet(program, environment):
    """The text of the sheet of a work that no file names."""
    with tempfile.TemporaryDirectory() as folder:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "DISPLAY")}
        env.update(environment)
        subprocess.run([program, "--type", "q7zxw", "--sheet", "unnamed.pdf"], cwd=folder,
                       env=env, capture_output=True)
        return subprocess.run(["pdftotext", os.path.join(folder, "unnamed.pdf"), "-"],
                              capture_output=True, text=True).stdout


def ours(help_text):
    """The part of --help that is the program's own: GTK's options, after the
    heading that introduces them, are GTK's."""
    return re.split(r"\n[^\n]*(?:before or after|prima o dopo) FILE[^\n]*\n", help_text)[0]


# A word of English outside «»: a run of two or more lower-case letters.
NAMES = {"corvanecoder", "Intel", "out.bin", "out.pdf", "bad.hex", "short.bin", "missing.bin",
         "bogus", "bin", "hex", "pdf"}


def left_out(text):
    """The words of `text` that stand outside the pseudo-translation's «»."""
    outside = text
    while True:
        stripped = re.sub(r"«[^«»]*»", " ", outside)
        if stripped == outside:
            break
        outside = stripped
    words = []
    for token in outside.split():
        for word in re.findall(r"[A-Za-z][A-Za-z.]*", token):
            # An option's name, also in the synopsis's brackets, is typed as it is.
            if word in NAMES or token.lstrip("[").startswith("-") or not re.search(
                    r"[a-z]{2}", word):
                continue
            words.append(word)
    return words


# Every option of the program, and every exit status of its commands.
OPTIONS = ["--type", "--text", "--output", "--sheet", "--decode", "--verify", "--plan", "--blank",
           "--figs-after-space", "--check", "--wav", "--baud", "--tones", "--tape", "--wru-id",
           "--help", "--help-gtk", "--version"]
STATUSES = {0, 1, 2, 3, 4, 5, 6, 7}


def check_help(label, text):
    """--help names every option in its usage lines, lists every exit status
    once, keeps within 80 columns, and gives the descriptions of each list
    in one column."""
    lines = text.split("\n")
    for number, line in enumerate(lines, 1):
        check(len(line) <= 80, "--help under %s, line %d: %d columns: %r"
              % (label, number, len(line), line))
    usage = [lines[0]]
    for line in lines[1:]:
        if not line.startswith(" "):
            break
        usage.append(line)
    named = set(re.findall(r"--[a-z-]+", " ".join(usage)))
    listed = set(re.findall(r"^  (--[a-z-]+)", ours(text), re.M))
    for option in OPTIONS:
        check(option in named, "the usage lines under %s lack %s:\n%s" % (label, option, "\n".join(usage)))
        check(option in listed, "the list of options under %s lacks %s" % (label, option))
    check(listed <= named, "the usage lines under %s lack %s" % (label, listed - named))
    statuses = re.findall(r"^  (\d)  \S", text, re.M)
    check(sorted(map(int, statuses)) == sorted(STATUSES),
          "the exit statuses under %s: %s, not %s" % (label, statuses, sorted(STATUSES)))
    # Each list: its rows' descriptions start in one column, and the lines
    # that go on with a description start there too.
    for row in (r"  --[a-z-]+(?: \S+)?  +", r"  \d  +"):
        columns, block = set(), False
        for line in ours(text).split("\n"):
            start = re.match(row, line)
            if start:
                columns.add(start.end())
                block = True
            elif block and line.startswith(" "):
                columns.add(len(line) - len(line.lstrip(" ")))
            else:
                block = False
        check(len(columns) == 1, "--help under %s: a list's descriptions start in columns %s"
              % (label, sorted(columns)))


parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--locales", required=True)
args = parser.parse_args()
locales = {"LOCPATH": args.locales}

english = run_all(args.program, {"LANG": "C"})
check("Usage: corvanecoder" in english["help"][1], "the English --help: %r" % english["help"][1])
check_help("C", english["help"][1])
check("Address" in english["sheet"], "the English sheet: %r" % english["sheet"])
check(english["one_byte_file"][2] == "corvanecoder: one.bin: holds 1 byte, a BIN file needs 32\n",
      "a file of one byte: %r" % english["one_byte_file"][2])

for label, environment in [
        ("POSIX", {"LC_ALL": "POSIX"}),
        ("US English", dict(locales, LANG="en_US.UTF-8")),
        # No catalogue of ours, nor of the C library or GTK, has this one.
        ("a language without a catalogue", dict(locales, LANG="it_IT.UTF-8", LANGUAGE="tlh")),
        ("a locale not installed", {"LANG": "it_IT.UTF-8", "LOCPATH": "/nonexistent"})]:
    other = run_all(args.program, environment)
    for name in english:
        mine, theirs = english[name], other[name]
        if name == "sheet":  # the day may turn between the runs
            mine, theirs = re.sub(r"\d{4}-\d\d-\d\d", "DATE", mine), re.sub(r"\d{4}-\d\d-\d\d", "DATE", theirs)
        check(mine == theirs, "%s under %s: %r, not %r as under C" % (name, label, theirs, mine))

for label, environment in [("LANG=it_IT.UTF-8", dict(locales, LANG="it_IT.UTF-8")),
                           ("LANGUAGE=it", dict(locales, LANG="en_US.UTF-8", LANGUAGE="it"))]:
    italian = run_all(args.program, environment)
    for name in english:
        if name in ("out.hex", "out.bin"):
            check(italian[name] == english[name], "%s differs under %s" % (name, label))
        elif name != "sheet":
            check(italian[name][0] == english[name][0],
                  "%s exits with %d under %s" % (name, italian[name][0], label))
    check(italian["decode"][1] == english["decode"][1],
          "--decode prints %r under %s" % (italian["decode"][1], label))
    check(italian["help"][1].startswith("Uso: corvanecoder [FILE]\n"), "--help: %r" % italian["help"][1])
    check_help(label, italian["help"][1])
    check(italian["unknown_option"][2] == "corvanecoder: opzione sconosciuta «--bogus»\n"
          "Usare «corvanecoder --help» per maggiori informazioni.\n",
          "the unknown option under %s: %r" % (label, italian["unknown_option"][2]))
    check("contiene 5 byte, un file BIN ne richiede 32" in italian["short_file"][2],
          "a short file under %s: %r" % (label, italian["short_file"][2]))
    check("contiene 1 byte, un file BIN ne richiede 32" in italian["one_byte_file"][2],
          "a file of one byte under %s: %r" % (label, italian["one_byte_file"][2]))
    sheet = italian["sheet"]
    for text in ("Indirizzo", "Significato", "Stampato dalla telescrivente", "LETTERE", "spazio"):
        check(text in sheet, "the Italian sheet lacks %r: %r" % (text, sheet))
    check(re.search(r"\b\d{4}-\d\d-\d\d\b", sheet), "the sheet's date is not ISO: %r" % sheet)
    check("Address" not in sheet, "the Italian sheet is in English: %r" % sheet)
    # A work that no file names is headed as the window's title names it.
    unnamed = unnamed_sheet(args.program, environment)
    check("Senza nome" in unnamed and "Senza_nome" not in unnamed,
          "the unnamed Italian sheet's heading: %r" % unnamed)

pseudo = run_all(args.program, dict(locales, LANG="it_IT.UTF-8", LANGUAGE="en@pseudo"))
for name, text in [("--help", ours(pseudo["help"][1])),
                   ("an unknown option", pseudo["unknown_option"][2]),
                   ("a wrong symbol", pseudo["bad_symbol"][2]),
                   ("a refused HEX file", pseudo["bad_hex"][2]),
                   ("the code sheet", pseudo["sheet"])]:
    words = left_out(text)
    check(not words, "%s shows words not through the catalogue %s:\n%s" % (name, words, text))

sys.exit(1 if failures else 0)
