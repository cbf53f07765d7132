"""Each catalogue of po/ is complete for the sources as they are: merged with
the template made from them (the build's), msgfmt --check --statistics finds
no untranslated and no fuzzy message. The manual page's catalogue likewise,
merged with the page itself. A translated file filter keeps the patterns.
Every source file that marks a text is listed in po/POTFILES, so that its
texts reach the template."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

failures = []


def statistics(po):
    run = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null", po],
                         capture_output=True, text=True)
    report = (run.stdout + run.stderr).strip()
    print("%s: %s" % (po, report))
    if run.returncode != 0 or re.search(r"fuzzy|untranslated", report):
        failures.append("%s is not complete: %s" % (po, report))


def messages(po):
    """(msgid, msgstr) pairs of a catalogue, each on one line."""
    text = subprocess.run(["msgcat", "--no-wrap", po], capture_output=True, text=True,
                          check=True).stdout
    pairs = re.findall(r'^msgid (".*")\nmsgstr (".*")$', text, re.M)
    return [(eval(i), eval(s)) for i, s in pairs]


def filters_keep_patterns(po):
    for english, translated in messages(po):
        if "|*." not in english or not translated:
            continue
        if english.split("|")[1::2] != translated.split("|")[1::2]:
            failures.append("%s: the filter %r has other patterns in %r" %
                            (po, english, translated))


parser = argparse.ArgumentParser()
parser.add_argument("--merged", nargs="*", default=[],
                    help="the build's catalogues, merged with its template")
parser.add_argument("--man-page", required=True)
parser.add_argument("--man-catalogues", nargs="*", default=[])
parser.add_argument("--source", required=True, help="the top of the source tree")
args = parser.parse_args()

with open(os.path.join(args.source, "po", "POTFILES")) as f:
    listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
for folder, _, names in os.walk(os.path.join(args.source, "src")):
    for name in names:
        path = os.path.join(folder, name)
        relative = os.path.relpath(path, args.source)
        if name == "translation.h" or not name.endswith((".cpp", ".h")):
            continue
        with open(path, encoding="utf-8") as f:
            marks = re.search(r"\b(N?C?_)\(\"", f.read())
        if marks and relative not in listed:
            failures.append("%s marks texts but po/POTFILES does not list it" % relative)

for po in args.merged:
    statistics(po)
    filters_keep_patterns(po)
with tempfile.TemporaryDirectory() as work:
    for po in args.man_catalogues:
        copy = "%s/%s" % (work, po.replace("/", "_"))
        shutil.copy(po, copy)
        subprocess.run(["po4a-updatepo", "--format", "man", "--master-charset", "UTF-8",
                        "--master", args.man_page, "--po", copy], capture_output=True,
                       check=True)
        statistics(copy)

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
