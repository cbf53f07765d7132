"""The shell's tape and wru_id of random works, judged by a piTelex of this
test's own, written from what piTelex's public sources do: its ITA 2 table by
code, the bit order of its .ls and .bin tapes, and the rule by which it sends
a wru_id (LTRS, CR, LF, then each character in the shift it needs, with a
shift code where the shift changes; "<" is LTRS and ">" FIGS). Each run
writes the image and the tape (.ls, element 1 in bit 4) and prints the
line: the tape prints what the image prints, and reads back through --decode
to itself; the line parses as JSON and its string, sent by piTelex, prints it
too; a work that piTelex cannot send (DEGREES, the Italian % and ;) is
refused with status 7 and nothing written."""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

LETTERS = {"A": 0b11000, "B": 0b10011, "C": 0b01110, "D": 0b10010, "E": 0b10000, "F": 0b10110,
           "G": 0b01011, "H": 0b00101, "I": 0b01100, "J": 0b11010, "K": 0b11110, "L": 0b01001,
           "M": 0b00111, "N": 0b00110, "O": 0b00011, "P": 0b01101, "Q": 0b11101, "R": 0b01010,
           "S": 0b10100, "T": 0b00001, "U": 0b11100, "V": 0b01111, "W": 0b11001, "X": 0b10111,
           "Y": 0b10101, "Z": 0b10001}
SPACE, CR, LF, LTRS, FIGS = 0b00100, 0b00010, 0b01000, 0b11111, 0b11011
# piTelex's ITA 2 figures by letter: F, G and H are national (None there),
# D is WRU ("@") and J BELL ("%").
PITELEX_FIGURES = dict(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "-?:@3" + "\0\0\0" + "8%().,9014'57=2/6+"))
# The Italian machine's own F, G and H figures: DEGREES, % and ;.
ITALIAN = {"F": "DEG", "G": "it%", "H": "it;"}
BY_CODE = {code: letter for letter, code in LETTERS.items()}


def printed(codes):
    """What an Italian teleprinter prints of `codes`, one item a character:
    the shifts print nothing, a code before any shift is "?"."""
    out, shift = [], None
    for code in codes:
        if code == 0:
            break
        if code in (LTRS, FIGS):
            shift = code
        elif code in (SPACE, CR, LF):
            out.append({SPACE: " ", CR: "CR", LF: "LF"}[code])
        elif shift is None:
            out.append("?")
        else:
            letter = BY_CODE[code]
            if shift == LTRS:
                out.append(letter)
            else:
                out.append(ITALIAN.get(letter) or {"@": "WRU", "%": "BELL"}.get(
                    PITELEX_FIGURES[letter], PITELEX_FIGURES[letter]))
    return out


def pitelex_sends(wru_id):
    codes, letters = [LTRS, CR, LF], True
    for c in wru_id.upper():
        if c == "<":
            codes.append(LTRS)
            letters = True
        elif c == ">":
            codes.append(FIGS)
            letters = False
        elif c in " \r\n":
            codes.append({" ": SPACE, "\r": CR, "\n": LF}[c])
        elif c in LETTERS:
            if not letters:
                codes.append(LTRS)
            letters = True
            codes.append(LETTERS[c])
        else:
            found = [k for k, v in PITELEX_FIGURES.items() if v == c and c != "\0"]
            if not found:
                raise AssertionError("piTelex has no character %r" % c)
            if letters:
                codes.append(FIGS)
            letters = False
            codes.append(LETTERS[found[0]])
    return codes


def without_line_ends(items):
    while items and items[0] in ("CR", "LF"):
        items = items[1:]
    return items


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=60)
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    seed = int(os.environ.get("CORVANE_TEST_SEED", "44"))
    print("random seed %d (CORVANE_TEST_SEED=%d repeats this run)" % (seed, seed))
    rng = random.Random(seed)
    keys = "abcdefghijklmnopqrstuvwxyz     0123456789-?:().,'=/+%;*~|"
    failures, sent, refused = [], 0, 0
    env = dict(os.environ, LANG="C", LC_ALL="C")
    for _ in range(args.runs):
        typed = "".join(rng.choice(keys) for _ in range(rng.randint(1, 14)))
        with tempfile.TemporaryDirectory(prefix="corvane-telex-") as folder:
            run = subprocess.run([args.program, "--type", typed, "--output", "w.bin", "--tape",
                                  "t.ls", "--wru-id", "pitelex"], cwd=folder, env=env,
                                 capture_output=True, text=True, timeout=60)
            written = sorted(os.listdir(folder))
            if run.returncode == 7:
                refused += 1
                # Nothing written, each symbol named.
                if written or run.stdout or "national" not in run.stderr:
                    failures.append("%r: refused, but %r %r %r" % (typed, written, run.stdout,
                                                                   run.stderr))
                subprocess.run([args.program, "--type", typed, "--output", "w.bin"],
                                       cwd=folder, env=env, capture_output=True)
                image = open(os.path.join(folder, "w.bin"), "rb").read()
                if not {"DEG", "it%", "it;"} & set(printed([b & 0x1F for b in image])):
                    failures.append("%r: refused, and piTelex can send it" % typed)
                continue
            if run.returncode != 0:
                failures.append("%r: exit %d: %s" % (typed, run.returncode, run.stderr))
                continue
            sent += 1
            image = open(os.path.join(folder, "w.bin"), "rb").read()
            tape = open(os.path.join(folder, "t.ls"), "rb").read()
            work = printed([b & 0x1F for b in image])
            if printed(list(tape)) != work:
                failures.append("%r: the tape prints %r, the chip %r" % (typed, printed(list(tape)),
                                                                          work))
            # Loaded back and written again, the tape is the same.
            again = subprocess.run([args.program, "--decode", "t.ls", "--tape", "-"],
                                   cwd=folder, env=env, capture_output=True).stdout
            if again != tape:
                failures.append("%r: the tape decoded and written again differs" % typed)
            line = run.stdout
            if not line.endswith("\n") or line.count("\n") != 1:
                failures.append("%r: not one line: %r" % (typed, line))
                continue
            try:
                wru_id = json.loads("{" + line + "}")["wru_id"]
            except (ValueError, KeyError) as error:
                failures.append("%r: %r is no JSON line: %s" % (typed, line, error))
                continue
            heard = printed(pitelex_sends(wru_id))
            if without_line_ends(heard) != without_line_ends(work):
                failures.append("%r: piTelex prints %r of %r, the chip %r" % (typed, heard,
                                                                              wru_id, work))
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    print("%d works sent, %d refused" % (sent, refused))
    if sent == 0 or refused == 0:
        print("FAIL: the random works did not give both kinds", file=sys.stderr)
        sys.exit(1)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
