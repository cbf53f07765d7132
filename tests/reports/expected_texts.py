"""The shell's reports against their expected texts: each case of CASES runs
in English (C) and in Italian, and what it prints (the command line, the
standard output, the standard error and the exit status) must be the file
tests/expected/shell/CASE.LANG.txt byte for byte. Italian reports also keep
whole sentences: no preposition stands doubled ("in da", "a da"), as when a
sentence's preposition and a range's were once translated apart.

--regenerate writes the files afresh from the program instead: after an
intended change, the change shows in review as the diff of those files
(`make expected`, see doc/guide.md)."""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = os.path.join(os.path.dirname(HERE), "expected", "shell")


def image(codes):
    return bytes(codes) + bytes(32 - len(codes))


def intel_hex(data, length=16):
    lines = []
    for start in range(0, len(data), length):
        chunk = data[start:start + length]
        record = bytes([len(chunk), start >> 8, start & 0xFF, 0]) + chunk
        lines.append(":%s%02X" % (record.hex().upper(), -sum(record) & 0xFF))
    return ("\n".join(lines) + "\n:00000001FF\n").encode()


QZXW = image([0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19])
# Q7ZXW burnt with 7 as 1: a chip whose blank bits read 1 can clear the bit.
QZXW_MISBURNT = image([0x1F, 0x1D, 0x1B, 0x1D, 0x1F, 0x11, 0x17, 0x19])
# A chip that holds LTRS where the work has FIGS and 7, B for Z, LTRS for
# X and W: blocked at runs of addresses on a chip whose blank bits read 0.
QZXW_RUNS = image([0x1F, 0x1D, 0x1F, 0x1F, 0x1F, 0x13, 0x1F, 0x1F])
# A read of an EPROM: bits 7 to 5 set everywhere, the end at $15.
EPROM = bytes(0xE0 | b for b in image([0x02, 0x08, 0x1B, 0x1D, 0x19, 0x10, 0x0A, 0x01, 0x15,
                                        0x04, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10,
                                        0x04, 0x06, 0x00]))
EPROM_WORK = bytes(b & 0x1F for b in EPROM)
CORVANE = image([0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10])
# CORVANE burnt as a plan: FIGS and LTRS, which print nothing, at $05 and $06.
CORVANE_PLAN = image([0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x1B, 0x1F, 0x18, 0x06, 0x10])


# The first 20 codes of a work, then 12 bytes FF, as an EPROM read loads them.
FF_WORK = image([0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04, 0x1B, 0x1D,
                 0x19, 0x10, 0x1F, 0x03, 0x1E, 0x02, 0x08])
FF_END = FF_WORK[:20] + b"\xFF" * 12


def upper_bits(data, addresses):
    return bytes(b | 0xE0 if i in addresses else b for i, b in enumerate(data))


# name, arguments, files in the folder beforehand.
CASES = [
    ("help", ["--help"], {}),
    # --decode: the listing, and the load's note on standard error.
    ("decode", ["--decode", "call.bin"], {"call.bin": QZXW}),
    ("decode_ff_padded", ["--decode", "chip.bin"], {"chip.bin": QZXW[:8] + b"\xFF" * 24}),
    ("decode_last_byte_ff", ["--decode", "chip.bin"], {"chip.bin": b"\x1F" * 31 + b"\xFF"}),
    ("decode_blank_read", ["--decode", "blank.bin"], {"blank.bin": b"\xFF" * 32}),
    ("decode_eprom_read", ["--decode", "eprom.bin"], {"eprom.bin": EPROM}),
    ("decode_eprom_hex", ["--decode", "e2k.hex"], {"e2k.hex": intel_hex(EPROM + b"\xFF" * 2016)}),
    ("decode_upper_bits_here_and_there", ["--decode", "chip.bin"],
     {"chip.bin": upper_bits(QZXW, {1, 3, 4, 5})}),
    ("decode_upper_bits_once", ["--decode", "chip.bin"], {"chip.bin": upper_bits(QZXW, {2})}),
    ("decode_after_the_end_once", ["--decode", "odd.bin"],
     {"odd.bin": image([0x1F, 0x18, 0x00, 0x18])}),
    ("decode_after_the_end_here_and_there", ["--decode", "odd.bin"],
     {"odd.bin": image([0x1F, 0x18, 0x00, 0x18, 0x00, 0x01, 0x02, 0x00, 0x1F])}),
    ("decode_repeated_read", ["--decode", "big.bin"], {"big.bin": QZXW * 4}),
    ("decode_hex_missing_addresses", ["--decode", "part.hex"], {"part.hex": intel_hex(QZXW[:16])}),
    ("decode_hex_missing_an_address", ["--decode", "part.hex"],
     {"part.hex": intel_hex(QZXW[:31])}),

    # --verify: the report on standard output.
    ("verify_identical", ["--type", "q7zxw", "--verify", "chip.bin"], {"chip.bin": QZXW}),
    ("verify_code_differs", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": QZXW_MISBURNT}),
    ("verify_blocked_at_runs", ["--decode", "work.bin", "--verify", "old.bin"],
     {"work.bin": QZXW, "old.bin": QZXW_RUNS}),
    ("verify_blocked_here_and_there", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": image([0x1F, 0x1F, 0x1B, 0x1D, 0x1F, 0x13])}),
    ("verify_sends_the_work_through_upper_bits", ["--decode", "work.bin", "--verify", "eprom.bin"],
     {"work.bin": EPROM_WORK, "eprom.bin": EPROM}),
    ("verify_upper_bits_and_after_the_end", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": upper_bits(QZXW, {0, 1, 2, 3})[:20] + b"\xFF" + bytes(11)}),
    ("verify_after_the_end_once", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": QZXW[:9] + b"\x01" + bytes(22)}),
    ("verify_with_fillers", ["--type", "corvane", "--verify", "chip.bin"],
     {"chip.bin": CORVANE_PLAN}),
    # The same two images, whichever is the work: LTRS sent by one alone.
    ("verify_ff_end", ["--decode", "work.bin", "--verify", "ffend.bin"],
     {"work.bin": FF_WORK, "ffend.bin": FF_END}),
    ("verify_work_against_its_ff_end", ["--decode", "ffend.bin", "--verify", "work.bin"],
     {"work.bin": FF_WORK, "ffend.bin": FF_END}),
    # A FIGS of the chip's own, and one of the work's that it leaves out.
    ("verify_fillers_and_shifts_left_out", ["--text", "]Q]W[7[8", "--verify", "chip.bin"],
     {"chip.bin": image([0x1F, 0x1D, 0x1B, 0x1F, 0x19, 0x1B, 0x1C, 0x0C])}),
    # LTRS before CR serves as the work's own after it, which is left out.
    ("plan_leaves_out_the_works_ltrs", ["--text", "<]V[3", "--verify", "chip.bin", "--plan",
                                        "plan.bin"],
     {"chip.bin": image([0x1F, 0x18, 0x0F, 0x18, 0x0C])}),
    ("verify_chip_shorter", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": image([0x1F, 0x00, 0xFF, 0xE1])}),
    ("verify_never_burnt_zeros", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": bytes(32)}),
    ("verify_never_burnt_ones", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": b"\xFF" * 32}),
    ("verify_inverted", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": bytes(b ^ 0x1F for b in QZXW)}),
    ("verify_elements_reversed", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": bytes(int("{:05b}".format(b)[::-1], 2) for b in QZXW)}),
    ("verify_moved_later", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": bytes(1) + QZXW[:31]}),
    ("verify_moved_earlier", ["--type", "q7zxw", "--verify", "chip.bin"],
     {"chip.bin": QZXW[2:] + bytes(2)}),
    ("verify_repeated_read", ["--type", "q7zxw", "--verify", "big.bin"], {"big.bin": QZXW * 4}),

    # --plan: the plan's file, and why there is none.
    ("plan_written", ["--type", "q7zxw", "--verify", "chip.bin", "--plan", "plan.bin"],
     {"chip.bin": QZXW_MISBURNT}),
    ("plan_none", ["--type", "q7zxw", "--verify", "chip.bin", "--plan", "plan.bin", "--blank", "1"],
     {"chip.bin": image([0x1F, 0x1D])}),
    ("plan_does_not_fit", ["--type", "y" * 30, "--verify", "chip.bin", "--plan", "plan.bin"],
     {"chip.bin": image([0x1F] + [0x15] * 10 + [0x1F, 0x1F])}),

    # --check and the warnings of --text.
    ("check_nothing_found", ["--text", "<^]CORVANE ZERO", "--check"], {}),
    ("check_finds", ["--text", "]<^CORVANE [12 34", "--check"], {}),
    ("check_wru_and_long", ["--text", "<^]CORVANE [*]ABCDEFGHIJ", "--check"], {}),
    ("check_out_of_shift", ["--text", "<^CORV[12A]*", "--check"], {}),
    ("text_warnings", ["--text", "<^]AB1[2C]D", "--output", "c.bin"], {}),

    # The tape and the setting for telex software.
    ("tape_written", ["--text", "<^]CORVANE ZERO<^", "--tape", "call.ls"], {}),
    ("tape_of_nothing", ["--text", "", "--tape", "call.ls"], {}),
    ("tape_on_standard_output_with_a_report", ["--text", "]A", "--tape", "-", "--check"], {}),
    ("decode_tape", ["--decode", "call.ls"],
     {"call.ls": bytes([0x1F, 0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10])}),
    ("decode_tape_longer_with_feed", ["--decode", "long.tape"],
     {"long.tape": bytes([0, 0, 0, 0x1F] + [0x10] * 40)}),
    ("decode_tape_not_five_bits", ["--decode", "text.ls"], {"text.ls": b"CORVANE\n"}),
    ("wru_id_pitelex", ["--text", "<^]CORVANE ZERO<^", "--wru-id", "pitelex"], {}),
    ("wru_id_wintlx", ["--text", "<^]CORVANE ZERO<^", "--wru-id", "wintlx"], {}),
    ("wru_id_pitelex_refused", ["--text", "<^]AB[|%;", "--wru-id", "pitelex", "--output", "c.bin"],
     {}),
    ("wru_id_wintlx_refused", ["--text", "<^]A[*~", "--wru-id", "wintlx"], {}),
    ("wru_id_unknown_program", ["--text", "]A", "--wru-id", "telex"], {}),
]

LANGUAGES = {"en": {"LANG": "C"}, "it": {"LANG": "it_IT.UTF-8", "LANGUAGE": "it"}}

# Two prepositions one after the other, as "in da $02" or "a da $02".
PREPOSITIONS = ("a", "ad", "al", "all", "alla", "agli", "ai", "in", "nel", "nello", "nella",
                "negli", "da", "dal", "dall", "dalla", "dagli", "di", "del", "dell", "degli",
                "su", "sul", "per", "con", "tra", "fra")
DOUBLED = re.compile(r"\b(%s)\b['’]?\s*\b(%s)\b" % ("|".join(PREPOSITIONS), "|".join(PREPOSITIONS)),
                     re.I)


def prepare(folder, files):
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)


def run(program, args, files, language, locales):
    """What the user sees of one run: the command, its standard output,
    its standard error and its exit status."""
    with tempfile.TemporaryDirectory(prefix="corvane-report-") as folder:
        prepare(folder, files)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "DISPLAY",
                                                        "WAYLAND_DISPLAY")}
        env.update(LANGUAGES[language], LOCPATH=locales)
        done = subprocess.run([program] + args, cwd=folder, env=env, capture_output=True,
                              timeout=60)
        written = sorted(set(os.listdir(folder)) - set(files))
    text = "$ corvanecoder %s\n" % " ".join(repr(a) if re.search(r"[^\w./=<>^\[\]-]", a) else a
                                            for a in args)
    text += done.stdout.decode()
    if done.stderr:
        text += "--- standard error\n" + done.stderr.decode()
    text += "--- exit status %d%s\n" % (done.returncode,
                                        ", wrote " + " ".join(written) if written else "")
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--locales", required=True, help="the tests' compiled locales (LOCPATH)")
    parser.add_argument("--regenerate", action="store_true",
                        help="write the expected texts from the program instead")
    args = parser.parse_args()
    program, locales = os.path.abspath(args.program), os.path.abspath(args.locales)
    failures = []
    if args.regenerate:
        os.makedirs(EXPECTED, exist_ok=True)
        for name in os.listdir(EXPECTED):
            os.remove(os.path.join(EXPECTED, name))
    for name, arguments, files in CASES:
        for language in LANGUAGES:
            got = run(program, arguments, files, language, locales)
            path = os.path.join(EXPECTED, "%s.%s.txt" % (name, language))
            if language == "it":
                for line in got.splitlines():
                    if DOUBLED.search(line):
                        failures.append("%s: a preposition doubled: %r" % (path, line))
            if args.regenerate:
                with open(path, "w") as f:
                    f.write(got)
                continue
            try:
                with open(path) as f:
                    want = f.read()
            except FileNotFoundError:
                want = None
            if got != want:
                failures.append("%s differs from the program's output:\n%s" % (path, got))
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    if not args.regenerate:
        print("%d cases in %d languages" % (len(CASES), len(LANGUAGES)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
