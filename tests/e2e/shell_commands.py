"""The commands without a window, through the built program, with no display:
their standard output and error, exit status and files, as a table of cases;
then the round trip from --decode back through --text."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from fixtures import (EPROM_CODES, EPROM_READ, EPROM_TEXT, QZXW, contents, image, sent_codes,
                      test_seed)

QZXW_HEX = (":100000001F1D1B1C1F11171900000000000000001D\n"
            ":1000100000000000000000000000000000000000E0\n"
            ":00000001FF\n").encode()


def checksum(image):
    """The line that follows a dump: the bytes' sum in 16 bits, worked out here."""
    return "Checksum: %04X\n" % (sum(image) & 0xFFFF)


def intel_hex(image):
    """Two 16-byte data records and the end record, as the program writes them."""
    records = []
    for address in (0, 16):
        record = bytes([16, 0, address, 0]) + image[address:address + 16]
        records.append(":%s%02X\n" % (record.hex().upper(), -sum(record) & 0xFF))
    return ("".join(records) + ":00000001FF\n").encode()


QZXW_DECODED = ("]Q[7]ZXW\n"
                "$00  1F 1D 1B 1C 1F 11 17 19 \n"
                "$08  00 00 00 00 00 00 00 00 \n"
                "$10  00 00 00 00 00 00 00 00 \n"
                "$18  00 00 00 00 00 00 00 00 \n") + checksum(QZXW)
# A chip read of ]Q[7]ZXW with 1D (figure 1) burnt where 1C (figure 7) belongs.
QZXW_MISBURNT = QZXW[:3] + bytes([0x1D]) + QZXW[4:]
QZXW_MISBURNT_REPORT = (
    "Chip read: chip.bin\n"
    "The chip differs from the work.\n"
    "Work's checksum: 00D3, chip's checksum: 00D4\n"
    "\n"
    "Addresses where the code differs:\n"
    "  $03: work 1C (figure 7), chip 1D (figure 1)\n"
    "\n"
    "Burning this chip again to hold the work:\n"
    "  on a chip whose blank bits read 0 (a burn sets bits to 1): not possible, blocked at $03\n"
    "  on a chip whose blank bits read 1 (a burn clears bits to 0): possible\n"
    "\n"
    "A plan for this chip instead: the work's codes, and fillers that print nothing (LTRS, "
    "FIGS) where a byte cannot take them:\n"
    "  on a chip whose blank bits read 0 (a burn sets bits to 1):\n"
    "    fillers, which print nothing: LTRS at $03 to $04, FIGS at $05, LTRS at $06, "
    "FIGS at $07\n"
    "    it sends 13 codes, 5 more than the work\n"
    "    plan's checksum: 0166\n"
    "    bytes to burn:\n"
    "      $03: chip 1D, burnt 1F\n"
    "      $05: chip 11, burnt 1B\n"
    "      $06: chip 17, burnt 1F\n"
    "      $07: chip 19, burnt 1B\n"
    "      $08: chip 00, burnt 1C\n"
    "      $09: chip 00, burnt 1F\n"
    "      $0A: chip 00, burnt 11\n"
    "      $0B: chip 00, burnt 17\n"
    "      $0C: chip 00, burnt 19\n")
# A chip that sends ]Q[7]ZXW: bits 7 and 5 set, FF after the end (A0).
QZXW_SENT = bytes(b | 0xA0 for b in QZXW[:9]) + b"\xFF" * 23
# The plan for that chip when its blank bits read 0, worked out by hand: 1D
# cannot become 7, nor can 11 and 17 after it, so 7 waits for the blank at
# $08 behind fillers (FIGS where a byte can take it, LTRS elsewhere), and
# Z X W follow.
QZXW_MISBURNT_PLAN = image([0x1F, 0x1D, 0x1B, 0x1F, 0x1F, 0x1B, 0x1F, 0x1B, 0x1C, 0x1F, 0x11,
                            0x17, 0x19])


def s_record(kind, address, data=b"", address_bytes=2):
    """One S-record line, its checksum worked out here: the ones' complement
    of the sum of the count, the address and the data."""
    body = bytes([address_bytes + len(data) + 1]) + address.to_bytes(address_bytes, "big") + data
    return ("S%d%s%02X\n" % (kind, body.hex().upper(), ~sum(body) & 0xFF)).encode()


def s_records(image, name, address_bytes=2):
    """Header, two data records with addresses of that size, count, end:
    S1 and S9, S2 and S8, or S3 and S7."""
    data, end = address_bytes - 1, 11 - address_bytes
    return (s_record(0, 0, name.encode()) + s_record(data, 0, image[:16], address_bytes) +
            s_record(data, 16, image[16:], address_bytes) + s_record(5, 2) +
            s_record(end, 0, b"", address_bytes))


QZXW_SREC = s_records(QZXW, "Noname")
# A read of a bigger chip: the image, then 2016 bytes of blank FF, as S2 records.
QZXW_2K_SREC = (s_record(2, 0, QZXW, 3) + b"".join(
    s_record(2, a, b"\xFF" * 32, 3) for a in range(32, 2048, 32)) + s_record(8, 0, b"", 3))
QZXW_2K_NOTE = ("corvanecoder: big.s28: The file holds 2016 bytes beyond $1F, all FF: the image is "
                "the bytes at $00 to $1F, and the rest is left out.\n")
# The example of the manual: CR LF, LETTERS, CORVANE ZERO, CR LF.
EXAMPLE = "<^]CORVANE ZERO<^"
EXAMPLE_IMAGE = bytes([0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04,
                       0x11, 0x10, 0x0A, 0x03, 0x02, 0x08]) + bytes(15)
EXAMPLE_HEX = (":1000000002081F0E030A0F1806100411100A03023B\n"
               ":1000100008000000000000000000000000000000D8\n"
               ":00000001FF\n").encode()
NOTHING_FOUND = "The checks find nothing.\n"
HINT = "Try 'corvanecoder --help' for more information.\n"
OLD = b"old file, kept whole"


class StartsWith:
    """A standard output whose first lines are `lead`; the rest is not
    compared."""

    def __init__(self, lead):
        self.lead = lead

    def __ne__(self, text):
        return not text.startswith(self.lead)

    def __repr__(self):
        return "%r..." % self.lead


class Sheet:
    """A code sheet as a PDF file of one page whose text (as pdftotext reads
    it, runs of spaces as one) holds each of `parts`; its bytes carry the
    time it was made, so they are not compared."""

    def __init__(self, *parts, absent=()):
        self.parts, self.absent = parts, absent

    def problems(self, content):
        with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
            f.write(content)
            f.flush()
            info = subprocess.run(["pdfinfo", f.name], capture_output=True, text=True)
            text = subprocess.run(["pdftotext", "-layout", f.name, "-"], capture_output=True,
                                  text=True).stdout
        if info.returncode or "Pages:           1\n" not in info.stdout:
            return ["not a PDF file of one page: %r" % content[:40]]
        text = re.sub(" +", " ", text)
        return (["the sheet does not show %r" % p for p in self.parts if p not in text] +
                ["the sheet shows %r" % p for p in self.absent if p in text])

    def __repr__(self):
        return "Sheet%r" % (self.parts,)


class Sound:
    """A WAV file in which Debian's minimodem, receiving 5-bit codes at the
    given speed and tones with 1.5 stop elements, hears the codes that a
    teleprinter sends from `data`."""

    def __init__(self, data, baud="50", tones=("1275", "1445")):
        self.codes = sent_codes(data)
        self.baud, self.tones = baud, tones

    def problems(self, content):
        with tempfile.NamedTemporaryFile(suffix=".wav") as f:
            f.write(content)
            f.flush()
            heard = subprocess.run(["minimodem", "--rx", "--quiet", "-5", "--stopbits", "1.5",
                                    "--binary-output",
                                    "--mark", self.tones[0], "--space", self.tones[1],
                                    self.baud, "-f", f.name], capture_output=True, text=True)
        codes = [int(line, 2) for line in heard.stdout.split()]
        if heard.returncode or codes != self.codes:
            return ["minimodem hears %r, not %r (%s)" % (codes, self.codes, heard.stderr)]
        return []

    def __repr__(self):
        return "Sound(%r, %s baud, %r)" % (self.codes, self.baud, self.tones)


FINDING_UNSHIFT = ("'3' '4' after the space at symbol 15: a receiver that unshifts on space "
                   "prints 'E' 'R'\n")
FINDING_LINE_START = ("it does not start with CR LF: the far machine prints it at the end of "
                      "the line it was on\n")


NOTE_LEAD = "As the teleprinter reads this file, "
NOTE_KEEPS = ". A save keeps these bytes as they are until the text is edited.\n"
BY_SIZE = "The file is read as a chip read (BIN), as its size, 32 bytes, is that of a chip. "
FF_NOTE = ("corvanecoder: chip.bin: " + NOTE_LEAD + "the bytes at $08 to $1F read as LTRS: the "
           "teleprinter sends them and prints nothing" + NOTE_KEEPS)
EPROM_NOTE = ("corvanecoder: eprom.bin: " + NOTE_LEAD + "the bytes at $00 to $14 have bits 7 to 5 "
              "set, which it does not read: the text shows their codes; the bytes at $15 to $1F "
              "come after the end, and it does not send them" + NOTE_KEEPS)
EPROM_WORK = image(EPROM_CODES)
# The first 20 codes of a work, then 12 bytes FF, as an EPROM read loads
# them: the LTRS that FF sends print nothing, so the teleprinter prints the
# same from both on every receiver, whichever of the two is the work.
FF_WORK = image([0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04, 0x1B, 0x1D,
                 0x19, 0x10, 0x1F, 0x03, 0x1E, 0x02, 0x08])
FF_END = FF_WORK[:20] + b"\xFF" * 12
FF_END_NOTE = ("corvanecoder: ffend.bin: " + NOTE_LEAD + "the bytes at $14 to $1F read as LTRS: "
               "the teleprinter sends them and prints nothing" + NOTE_KEEPS)
FF_END_HEAD = ("The chip differs from the work, yet the teleprinter prints the work's answerback "
               "from it: ")
EPROM_REPORT = (
    "Chip read: eprom.bin\n"
    "The chip differs from the work only where the teleprinter does not read or send: the "
    "teleprinter sends the work's answerback.\n"
    "Work's checksum: %04X, chip's checksum: %04X\n" % (sum(EPROM_WORK), sum(EPROM_READ)) +
    "\nAddresses where only bits 7 to 5 differ, which the teleprinter does not read:\n" +
    "".join("  $%02X: work %02X, chip %02X\n" % (a, EPROM_WORK[a], EPROM_READ[a])
            for a in range(0, 21)) +
    "\nAddresses after the end, which the teleprinter does not send:\n" +
    "".join("  $%02X: work 00, chip E0\n" % a for a in range(21, 32)) +
    "\nBurning this chip again to hold the work:\n"
    "  on a chip whose blank bits read 0 (a burn sets bits to 1): possible; bits 7 to 5 stay as "
    "the chip has them at $00 to $14; the bytes after the end stay as the chip has them at $15 "
    "to $1F\n"
    "  on a chip whose blank bits read 1 (a burn clears bits to 0): possible\n")


def warning(symbol, position, shift, prints):
    return ("corvanecoder: --text: %s (symbol %d) stands in %s shift: a teleprinter prints %s "
            "there\n" % (symbol, position, shift, prints))


def usage(message):
    return "corvanecoder: %s\n%s" % (message, HINT)


class SymbolicLink:
    """A file of the case's folder that is a symbolic link to `target`."""

    def __init__(self, target):
        self.target = target


class HardLink(SymbolicLink):
    """A second name of the file `target`, made earlier in the case."""


FIFO = object()  # a file of the case's folder that is a FIFO


# A command never writes over a file that it reads, under whatever name:
# every written file against every read one, through the same name, a hard
# link and a symbolic link. The chip read stays as it was.
READ_BY = {"verify": ["--type", "q7zxw", "--verify", "chip.bin"], "decode": ["--decode", "chip.bin"]}
SAME_FILE_CASES = [
    ("writes_over_read_%s_%s_%s" % (written, read, name.split(".")[0]),
     READ_BY[read] + ["--" + written, name],
     {"chip.bin": QZXW_MISBURNT, "hard.bin": HardLink("chip.bin"),
      "link.bin": SymbolicLink("chip.bin")},
     2, "", usage("--%s would write over the file that --%s reads" % (written, read)), None)
    # --decode takes no --output at all (decode_with_output).
    for written in ("output", "sheet", "wav") for read in READ_BY if (written, read) != (
        "output", "decode")
    for name in ("chip.bin", "hard.bin", "link.bin")] + [
    ("plan_over_read_%s" % name.split(".")[0],
     READ_BY["verify"] + ["--plan", name],
     {"chip.bin": QZXW_MISBURNT, "hard.bin": HardLink("chip.bin"),
      "link.bin": SymbolicLink("chip.bin")},
     2, "", usage("--plan would write over the file that --verify reads"), None)
    for name in ("chip.bin", "hard.bin", "link.bin")]

# Nor do two options of one command write one file, which would keep only the
# last written: under one name, another spelling of it, or a link, whether
# the file is there before or not. Nothing is written.
ONE_FILE_WRITTEN_TWICE_CASES = [
    ("%s_and_%s_%s" % (first, second, how),
     ["--type", "q7zxw", "--" + first, "a.bin", "--" + second, other], before, 2, "",
     usage("--%s and --%s would write the same file" % (first, second)), None)
    for first, second in [("output", "sheet"), ("output", "wav"), ("sheet", "wav")]
    for how, other, before in [
        ("same_name", "a.bin", {}),
        ("other_spelling", "./d/../a.bin", {"d/": None}),
        ("replacing", "a.bin", {"a.bin": OLD}),
        ("link", "link.bin", {"a.bin": OLD, "link.bin": SymbolicLink("a.bin")}),
        ("hard_link", "hard.bin", {"a.bin": OLD, "hard.bin": HardLink("a.bin")})]] + [
    ("output_and_plan_same_name", ["--type", "q7zxw", "--verify", "chip.bin", "--output", "o.bin",
                                   "--plan", "o.bin"], {"chip.bin": QZXW_MISBURNT}, 2, "",
     usage("--output and --plan would write the same file"), None),
    ("output_and_wav_hex", ["--type", "q7zxw", "--output", "b.hex", "--wav", "b.hex"], {}, 2, "",
     usage("--output and --wav would write the same file"), None),
    ("two_outputs_to_standard_output", ["--type", "q7zxw", "--output", "-", "--wav",
                                        "/dev/stdout"], {}, 2, "",
     usage("--output and --wav would write the same file"), None),
    # Two names in two folders are two files.
    ("output_and_sheet_in_two_folders", ["--type", "q7zxw", "--output", "a.bin", "--sheet",
                                         "d/a.bin"], {"d/": None}, 0, "", "",
     {"a.bin": QZXW, "d/a.bin": Sheet("Q7ZXW")}),
]


# name, arguments, files before, status, standard output, standard error,
# files after (None: the same as before). Standard output None: not checked.
CASES = [
    ("type_bin", ["--type", "q7zxw", "--output", "call.bin"], {}, 0, "", "",
     {"call.bin": QZXW}),
    ("type_hex_any_case", ["--type", "Q7ZXW", "--output", "CALL.Hex"], {}, 0, "", "",
     {"CALL.Hex": QZXW_HEX}),
    ("type_replaces_a_file", ["--type", "q7zxw", "--output=call.bin"], {"call.bin": OLD}, 0,
     "", "", {"call.bin": QZXW}),
    ("type_empty", ["--type", "", "--output", "blank.bin"], {}, 0, "", "",
     {"blank.bin": bytes(32)}),
    ("type_backspace", ["--type", "q7\bzxw", "--output", "call.bin"], {}, 0, "", "",
     {"call.bin": bytes([0x1F, 0x1D, 0x1B, 0x1F, 0x11, 0x17, 0x19]) + bytes(25)}),
    ("type_31_letters", ["--type", "y" * 31, "--output", "full.bin"], {}, 0, "", "",
     {"full.bin": bytes([0x1F]) + bytes([0x15]) * 31}),
    ("text_bin", ["--text", EXAMPLE, "--output", "call.bin"], {}, 0, "", "",
     {"call.bin": EXAMPLE_IMAGE}),
    ("text_hex", ["--text", "]Q[7]ZXW", "--output", "call.hex"], {}, 0, "", "",
     {"call.hex": QZXW_HEX}),
    ("type_srec_any_case", ["--type", "q7zxw", "--output", "CALL.S19"], {}, 0, "", "",
     {"CALL.S19": QZXW_SREC}),
    ("text_srec", ["--text", "]Q[7]ZXW", "--output", "call.srec"], {}, 0, "", "",
     {"call.srec": QZXW_SREC}),
    ("text_mot", ["--text", "]Q[7]ZXW", "--output", "call.Mot"], {}, 0, "", "",
     {"call.Mot": QZXW_SREC}),
    # .s28 and .s37 have 24- and 32-bit addresses; .ihx and .ihex are Intel HEX.
    ("text_s28", ["--text", "]Q[7]ZXW", "--output", "call.s28"], {}, 0, "", "",
     {"call.s28": s_records(QZXW, "Noname", 3)}),
    ("type_s37_any_case", ["--type", "q7zxw", "--output", "call.S37"], {}, 0, "", "",
     {"call.S37": s_records(QZXW, "Noname", 4)}),
    ("text_ihx", ["--text", "]Q[7]ZXW", "--output", "call.ihx"], {}, 0, "", "",
     {"call.ihx": QZXW_HEX}),
    ("type_ihex_any_case", ["--type", "q7zxw", "--output", "CALL.IHex"], {}, 0, "", "",
     {"CALL.IHex": QZXW_HEX}),
    # Chip reads that start as a text record would, or are all line ends and
    # tabs: read as BIN when their name or size says chip read.
    ("decode_read_starting_colon", ["--decode", "chip.rom"], {"chip.rom": b":" + QZXW[1:]}, 0,
     None, "corvanecoder: chip.rom: " + BY_SIZE + "It could also be a broken Intel HEX file, as "
     "its first character other than a blank is \":\" (line 1: malformed record).\n\n" +
     NOTE_LEAD + "the bytes at $00 have bits 7 to 5 set, which it does not read: the text shows "
     "their codes" + NOTE_KEEPS, None),
    ("decode_read_of_line_ends", ["--decode", "chip.bin"], {"chip.bin": b"\r\n\t" * 11}, 0,
     None, "corvanecoder: chip.bin: The file is read as a chip read (BIN), as its name ends in "
     ".bin. It could also be a text file, as its bytes are all printable characters, tabs and "
     "line ends.\n\nThe file holds 1 byte beyond $1F, other data: the image is the bytes at $00 to "
     "$1F, and the rest is left out.\n", None),
    ("verify_read_starting_s1", ["--text", "]Q[7]ZXW", "--verify", "chip.rom"],
     {"chip.rom": b" \nS1" + QZXW[4:]}, 3, None, "", None),
    # Names are shown with their control characters escaped.
    ("decode_escape_in_name", ["--decode", "\x1b[31mRED"], {}, 1, "",
     "corvanecoder: \\e[31mRED: No such file or directory\n", None),
    ("decode_newline_in_name", ["--decode", "new\nline.bin"], {}, 1, "",
     "corvanecoder: new\\nline.bin: No such file or directory\n", None),
    ("verify_names_read_escaped", ["--text", "]Q[7]ZXW", "--verify", "chip\tread.hex"],
     {"chip\tread.hex": QZXW_HEX}, 0,
     "Chip read: chip\\tread.hex\nThe chip holds the work's image, byte for byte.\n" +
     checksum(QZXW), "", None),
    ("decode_bin", ["--decode", "call.bin"], {"call.bin": QZXW}, 0, QZXW_DECODED, "", None),
    ("decode_srec", ["--decode", "call.s19"], {"call.s19": QZXW_SREC.replace(b"\n", b"\r\n")},
     0, QZXW_DECODED, "", None),
    ("decode_bigger_read", ["--decode", "big.s28"], {"big.s28": QZXW_2K_SREC}, 0,
     QZXW_DECODED, QZXW_2K_NOTE, None),
    ("decode_bad_srec", ["--decode", "call.s19"], {"call.s19": QZXW_SREC[:-22]}, 1, "",
     "corvanecoder: call.s19: not a valid S-record file: no end record (S7, S8 or S9), and no "
     "count record (S5 or S6) last\n", None),
    ("decode_text_file", ["--decode", "README"], {"README": b"# Notes\n\nThe chip of 1987.\n"},
     1, "", "corvanecoder: README: a text file, not a chip read: no Intel HEX or S-record, and "
     "none of the codes below 20 hex that an image holds\n", None),
    ("decode_utf16_hex", ["--decode", "call.hex"],
     {"call.hex": QZXW_HEX.decode().encode("utf-16")}, 1, "",
     "corvanecoder: call.hex: a text in UTF-16, not a chip read (HEX and S-record files are "
     "plain ASCII)\n", None),
    ("decode_hex", ["--decode", "call.hex"], {"call.hex": QZXW_HEX.replace(b"\n", b"\r\n")},
     0, QZXW_DECODED, "", None),
    # A fresh window reads a first code without a shift code as a figure.
    ("decode_fresh_shift", ["--decode", "a.bin"], {"a.bin": bytes([0x04, 0x18]) + bytes(30)},
     0, " -\n$00  04 18 00 00 00 00 00 00 \n" + "".join(
         "$%02X  00 00 00 00 00 00 00 00 \n" % a for a in (8, 16, 24)) + "Checksum: 001C\n",
     "", None),

    # A chip read against the work: identical, differing, in either format.
    ("verify_identical", ["--text", "]Q[7]ZXW", "--verify", "chip.hex"], {"chip.hex": QZXW_HEX},
     0, "Chip read: chip.hex\nThe chip holds the work's image, byte for byte.\n" + checksum(QZXW),
     "", None),
    ("verify_srec", ["--text", "]Q[7]ZXW", "--verify", "chip.srec"], {"chip.srec": QZXW_SREC},
     0, "Chip read: chip.srec\nThe chip holds the work's image, byte for byte.\n" +
     checksum(QZXW), "", None),
    ("verify_bigger_read", ["--text", "]Q[7]ZXW", "--verify", "big.s28"], {"big.s28": QZXW_2K_SREC},
     0, "Chip read: big.s28\n" + QZXW_2K_NOTE[len("corvanecoder: big.s28: "):] +
     "The chip holds the work's image, byte for byte.\n" + checksum(QZXW), "", None),
    ("verify_differs", ["--type", "q7zxw", "--verify", "chip.bin"], {"chip.bin": QZXW_MISBURNT},
     3, QZXW_MISBURNT_REPORT, "", None),
    ("verify_decoded_file", ["--decode", "call.hex", "--verify", "chip.bin"],
     {"call.hex": QZXW_HEX, "chip.bin": QZXW_MISBURNT}, 3, QZXW_MISBURNT_REPORT, "", None),
    # The image file is written first, and the verify does not change it.
    ("verify_after_output", ["--type", "q7zxw", "--output", "call.bin", "--verify", "chip.bin"],
     {"chip.bin": QZXW}, 0, None, "", {"call.bin": QZXW}),
    ("verify_short_read", ["--type", "q7zxw", "--verify", "chip.bin"], {"chip.bin": QZXW[:31]},
     1, "", "corvanecoder: chip.bin: holds 31 bytes, a BIN file needs 32\n", None),
    ("verify_missing_read", ["--decode", "call.bin", "--verify", "chip.bin"], {"call.bin": QZXW},
     1, "", "corvanecoder: chip.bin: No such file or directory\n", None),
    # A loop of links is told as one, also when a file is written first.
    ("verify_loop_of_links", ["--type", "q7zxw", "--output", "c.bin", "--verify", "here"],
     {"here": SymbolicLink("there"), "there": SymbolicLink("here")}, 1, "",
     "corvanecoder: here: Too many levels of symbolic links\n", {"c.bin": QZXW}),
    ("output_loop_of_links", ["--type", "q7zxw", "--output", "here"],
     {"here": SymbolicLink("there"), "there": SymbolicLink("here")}, 1, "",
     "corvanecoder: here: Too many levels of symbolic links\n", None),
    ("verify_alone", ["--verify", "chip.bin"], {"chip.bin": QZXW}, 2, "",
     usage("--verify needs --type, --text or --decode"), None),

    # The plan for a used chip: written by the name's format, for the kind
    # asked, and nothing written when there is none.
    ("plan_hex", ["--type", "q7zxw", "--verify", "chip.bin", "--plan", "plan.hex"],
     {"chip.bin": QZXW_MISBURNT}, 0, QZXW_MISBURNT_REPORT, "",
     {"plan.hex": intel_hex(QZXW_MISBURNT_PLAN)}),
    ("plan_replaces_a_file", ["--type", "q7zxw", "--verify", "chip.bin", "--plan", "plan.bin",
                              "--blank", "0"],
     {"chip.bin": QZXW_MISBURNT, "plan.bin": OLD}, 0, QZXW_MISBURNT_REPORT, "",
     {"plan.bin": QZXW_MISBURNT_PLAN}),
    # Blank at 1, the burn clears 1D to 1C: the work's own image.
    ("plan_blank_one", ["--type", "q7zxw", "--verify", "chip.bin", "--plan", "plan.bin",
                        "--blank", "1"], {"chip.bin": QZXW_MISBURNT}, 0, QZXW_MISBURNT_REPORT,
     "", {"plan.bin": QZXW}),
    # A chip that sends the work already is its own plan, bits 7 to 5 and
    # bytes after the end and all.
    ("plan_of_a_chip_that_holds_the_work", ["--decode", "call.bin", "--verify", "chip.bin",
                                            "--plan", "plan.bin"],
     {"call.bin": QZXW, "chip.bin": QZXW}, 0, None, "", {"plan.bin": QZXW}),
    ("plan_of_a_chip_that_sends_the_work", ["--text", "]Q[7]ZXW", "--verify", "chip.bin",
                                            "--plan", "plan.bin", "--blank", "1"],
     {"chip.bin": QZXW_SENT}, 0, None, "", {"plan.bin": QZXW_SENT}),
    # Blank at 1, the chip's 00 after Q cannot take FIGS, nor a filler.
    ("plan_none", ["--type", "q7zxw", "--verify", "chip.bin", "--plan", "plan.bin", "--blank",
                   "1"], {"chip.bin": image([0x1F, 0x1D])}, 5, None,
     "corvanecoder: --plan: the chip cannot take the work in any way; nothing is written\n",
     None),
    ("plan_in_missing_folder", ["--type", "q7zxw", "--verify", "chip.bin", "--plan",
                                "no/plan.bin"], {"chip.bin": QZXW_MISBURNT}, 1,
     QZXW_MISBURNT_REPORT, "corvanecoder: no/plan.bin: No such file or directory\n", None),
    ("plan_without_verify", ["--type", "q7zxw", "--output", "a.bin", "--plan", "plan.bin"], {},
     2, "", usage("--plan needs --verify READ"), None),
    ("plan_alone", ["--plan", "plan.bin"], {}, 2, "",
     usage("--plan needs --type, --text or --decode"), None),
    ("blank_without_plan", ["--type", "q7zxw", "--verify", "chip.bin", "--blank", "1"],
     {"chip.bin": QZXW}, 2, "", usage("--blank needs --plan FILE"), None),
    ("blank_wrong", ["--type", "q7zxw", "--verify", "chip.bin", "--plan", "p.bin", "--blank",
                     "2"], {"chip.bin": QZXW}, 2, "", usage("--blank: '2' is not 0 or 1"), None),

    ("type_sheet", ["--type", "q7zxw", "--sheet", "call.pdf"], {"call.pdf": OLD}, 0, "", "",
     {"call.pdf": Sheet("Noname", "Q7ZXW", "$01 Q letter Q 1D")}),
    # The work is named as in the window: a BIN file names it, an Intel HEX
    # export does not, and a loaded file shows as NAME.bin.
    ("text_output_and_sheet", ["--text", EXAMPLE, "--output", "call.bin", "--sheet", "c.pdf"],
     {}, 0, "", "", {"call.bin": EXAMPLE_IMAGE, "c.pdf": Sheet(
         "call.bin", "CORVANE ZERO", "$00 < CR 02", "$01 ^ LF 08", "$11 end 00")}),
    ("hex_output_names_nothing", ["--text", EXAMPLE, "--output", "call.hex", "--sheet", "c.pdf"],
     {}, 0, "", "", {"call.hex": EXAMPLE_HEX, "c.pdf": Sheet("Noname", "CORVANE ZERO")}),
    ("decode_sheet", ["--decode", "call.bin", "--sheet", "call.pdf"], {"call.bin": QZXW}, 0,
     QZXW_DECODED, "", {"call.pdf": Sheet("call.bin", "$02 [ FIGS 1B", "$03 7 figure 7 1C")}),
    ("decode_hex_sheet", ["--decode", "chip.hex", "--sheet", "chip.pdf"], {"chip.hex": QZXW_HEX},
     0, QZXW_DECODED, "", {"chip.pdf": Sheet("chip.bin", "$03 7 figure 7 1C")}),
    # The sheet shows the bytes of the file, also those after its end.
    ("decode_sheet_after_the_end", ["--decode", "odd.bin", "--sheet", "odd.pdf"],
     {"odd.bin": bytes([0x1F, 0x18, 0x00, 0x18]) + bytes(28)}, 0, None,
     "corvanecoder: odd.bin: " + NOTE_LEAD + "the bytes at $03 come after the end, and it does "
     "not send them" + NOTE_KEEPS,
     {"odd.pdf": Sheet("odd.bin", "$01 A letter A 18", "$02 end 00", "$03 after the end 18")}),
    # A chip read: its blank bytes FF are LTRS to the teleprinter, and the
    # note says so (they were once left out of the text).
    ("decode_ff_padded_reads_ltrs", ["--decode", "chip.bin"], {"chip.bin": QZXW[:8] + b"\xFF" * 24}, 0,
     "]Q[7]ZXW" + "]" * 24 + "\n$00  1F 1D 1B 1C 1F 11 17 19 \n" + "".join(
         "$%02X  FF FF FF FF FF FF FF FF \n" % a for a in (8, 16, 24)) +
     checksum(QZXW[:8] + b"\xFF" * 24), FF_NOTE, None),
    # The bytes a save keeps are the ones verified.
    ("verify_ff_padded_against_itself", ["--decode", "chip.bin", "--verify", "chip.bin"],
     {"chip.bin": QZXW[:8] + b"\xFF" * 24}, 0,
     "Chip read: chip.bin\nThe chip holds the work's image, byte for byte.\n" +
     checksum(QZXW[:8] + b"\xFF" * 24), FF_NOTE, None),
    ("decode_blank_read_as_ltrs", ["--decode", "blank.bin"], {"blank.bin": b"\xFF" * 32}, 0,
     "]" * 32 + "\n" + "".join("$%02X  FF FF FF FF FF FF FF FF \n" % a for a in (0, 8, 16, 24)) +
     checksum(b"\xFF" * 32),
     "corvanecoder: blank.bin: " + NOTE_LEAD + "the bytes at $00 to $1F read as LTRS: the "
     "teleprinter sends them and prints nothing" + NOTE_KEEPS, None),

    # An EPROM read with bits 7 to 5 set: every part reads bits 4 to 0.
    ("decode_eprom_read", ["--decode", "eprom.bin"], {"eprom.bin": EPROM_READ}, 0,
     EPROM_TEXT + "\n" + "".join("$%02X  %s\n" % (a, "".join("%02X " % b for b in EPROM_READ[a:a + 8]))
                                 for a in (0, 8, 16, 24)) + checksum(EPROM_READ),
     EPROM_NOTE, None),
    ("sheet_of_eprom_read", ["--decode", "eprom.bin", "--sheet", "e.pdf"], {"eprom.bin": EPROM_READ},
     0, None, EPROM_NOTE,
     {"e.pdf": Sheet(EPROM_TEXT, "123456 CORVANE I", "$00 < CR E2 bits 7 6 5",
                     "$0A ] LTRS FF bits 7 6 5", "$14 end E0 bits 7 6 5",
                     "$15 after the end E0 bits 7 6 5", "(nothing found)",
                     absent=("[?]", "(no text)", "does not start with CR LF"))}),
    ("wav_of_eprom_read", ["--decode", "eprom.bin", "--wav", "e.wav"], {"eprom.bin": EPROM_READ},
     0, None, EPROM_NOTE, {"e.wav": Sound(EPROM_READ)}),
    ("verify_eprom_read_sends_the_work", ["--text", EPROM_TEXT, "--verify", "eprom.bin"],
     {"eprom.bin": EPROM_READ}, 4, EPROM_REPORT, "", None),
    # The FF padding sends LTRS where the work ends: fillers that print
    # nothing, and the work's answerback all the same.
    ("verify_ff_padded_sends_fillers", ["--text", "]Q[7]ZXW", "--verify", "chip.bin"],
     {"chip.bin": QZXW[:8] + b"\xFF" * 24}, 4, None, "", None),
    ("verify_after_the_end_sends_the_work", ["--text", "]Q[7]ZXW", "--verify", "chip.bin"],
     {"chip.bin": QZXW[:9] + b"\xFF" * 23}, 4, None, "", None),
    ("verify_ff_end_of_the_work", ["--decode", "work.bin", "--verify", "ffend.bin"],
     {"work.bin": FF_WORK, "ffend.bin": FF_END}, 4,
     StartsWith("Chip read: ffend.bin\n" + FF_END_HEAD +
                "the fillers it sends, LTRS at $14 to $1F, print nothing.\n"), "", None),
    ("verify_work_against_its_ff_end", ["--decode", "ffend.bin", "--verify", "work.bin"],
     {"work.bin": FF_WORK, "ffend.bin": FF_END}, 4,
     StartsWith("Chip read: work.bin\n" + FF_END_HEAD +
                "it leaves out the work's LTRS at $14 to $1F, which print nothing.\n"),
     FF_END_NOTE, None),
    # A LTRS filler before CR serves as the work's own LTRS after it: 9
    # codes, where keeping the work's own would take 10.
    ("plan_serves_the_works_ltrs_by_a_filler",
     ["--text", "<]V[3", "--verify", "chip.bin", "--plan", "plan.bin"],
     {"chip.bin": image([0x1F, 0x18, 0x0F, 0x18, 0x0C])}, 0, None, "",
     {"plan.bin": image([0x1F, 0x1B, 0x1F, 0x1B, 0x1F, 0x02, 0x0F, 0x1B, 0x10])}),
    # A chip that prints the work already is its own plan, on either kind.
    ("plan_of_a_chip_that_prints_the_work_without_its_ff_end",
     ["--decode", "ffend.bin", "--verify", "work.bin", "--plan", "plan.bin", "--blank", "1"],
     {"work.bin": FF_WORK, "ffend.bin": FF_END}, 0, None, FF_END_NOTE, {"plan.bin": FF_WORK}),
    ("plan_of_a_chip_that_prints_the_work_with_an_ff_end",
     ["--decode", "work.bin", "--verify", "ffend.bin", "--plan", "plan.bin"],
     {"work.bin": FF_WORK, "ffend.bin": FF_END}, 0, None, "", {"plan.bin": FF_END}),
    ("decode_hex_with_bom", ["--decode", "chip.hex"], {"chip.hex": b"\xEF\xBB\xBF" + QZXW_HEX},
     0, QZXW_DECODED, "", None),
    # Any text of symbols is taken; each letter or figure that prints
    # otherwise in the shift it stands in is named (once only the first).
    ("text_without_letters_shift_names_each", ["--text", "CORV", "--output", "c.bin"], {}, 0, "",
     "".join("corvanecoder: --text: '%s' (symbol %d) has no shift before it: a teleprinter in "
             "figures shift prints '%s' there\n" % (s, i + 1, f)
             for i, (s, f) in enumerate(zip("CORV", ":94="))),
     {"c.bin": bytes([0x0E, 0x03, 0x0A, 0x0F]) + bytes(28)}),
    ("text_figure_first", ["--text", "<^7]A", "--output", "c.bin"], {}, 0, "",
     "corvanecoder: --text: '7' (symbol 3) has no shift before it: a teleprinter in letters "
     "shift prints 'U' there\n", {"c.bin": bytes([0x02, 0x08, 0x1C, 0x1F, 0x18]) + bytes(27)}),
    # Every letter, figure or figures-case code in the other shift is
    # warned of, with what a machine prints there; --check reports the same.
    ("text_figures_in_letters", ["--text", "<^]CORVANE 12", "--output", "c.bin"], {}, 0, "",
     warning("'1'", 12, "letters", "'Q'") + warning("'2'", 13, "letters", "'W'"),
     {"c.bin": image([0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04, 0x1D, 0x19])}),
    ("text_wru_in_letters", ["--text", "<^]CORVANE *", "--output", "c.bin"], {}, 0, "",
     warning("WRU", 12, "letters", "'D'"), {"c.bin": image([0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04, 0x12])}),
    ("text_letter_in_figures", ["--text", "<^[12A", "--output", "c.bin"], {}, 0, "",
     warning("'A'", 6, "figures", "'-'"),
     {"c.bin": image([0x02, 0x08, 0x1B, 0x1D, 0x19, 0x18])}),
    ("text_several_in_one", ["--text", "<^]AB1[2C]D", "--output", "c.bin"], {}, 0, "",
     warning("'1'", 6, "letters", "'Q'") + warning("'C'", 9, "figures", "':'"),
     {"c.bin": image([0x02, 0x08, 0x1F, 0x18, 0x13, 0x1D, 0x1B, 0x19, 0x0E, 0x1F, 0x12])}),
    ("check_figures_in_letters", ["--text", "<^]CORVANE 12", "--check"], {}, 6,
     "'1' (symbol 12) stands in letters shift: a teleprinter prints 'Q' there\n"
     "'2' (symbol 13) stands in letters shift: a teleprinter prints 'W' there\n",
     warning("'1'", 12, "letters", "'Q'") + warning("'2'", 13, "letters", "'W'"), None),
    # One or more CR before the LF start a line; LF CR does too.
    ("check_cr_cr_lf", ["--text", "<<^]CORVANE", "--check"], {}, 0, NOTHING_FOUND, "", None),
    ("check_cr_lf", ["--text", "<^]CORVANE", "--check"], {}, 0, NOTHING_FOUND, "", None),
    ("check_lf_cr", ["--text", "^<]CORVANE", "--check"], {}, 0, NOTHING_FOUND, "", None),
    ("check_cr_cr_alone", ["--text", "<<]CORVANE", "--check"], {}, 6, FINDING_LINE_START, "",
     None),
    # The typed markers enter their codes with no shift before them, in
    # either shift (once they took a FIGS first).
    ("type_cr_lf_alone", ["--type", "<^corvane", "--output", "a.bin"], {}, 0, "", "",
     {"a.bin": image([0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10])}),
    ("type_markers_in_letters", ["--type", "a<^][", "--output", "a.bin"], {}, 0, "", "",
     {"a.bin": image([0x1F, 0x18, 0x02, 0x08, 0x1F, 0x1B])}),
    ("type_markers_in_figures", ["--type", "1<^[]", "--output", "a.bin"], {}, 0, "", "",
     {"a.bin": image([0x1B, 0x1D, 0x02, 0x08, 0x1B, 0x1F])}),
    ("sheet_in_missing_folder", ["--type", "q", "--output", "a.bin", "--sheet", "no/a.pdf"], {},
     1, "", "corvanecoder: no/a.pdf: No such file or directory\n",
     {"a.bin": bytes([0x1F, 0x1D]) + bytes(30)}),
    # A command stops at its first failure: no sheet without its image file.
    ("sheet_after_failed_output", ["--type", "q", "--output", "no/a.bin", "--sheet", "a.pdf"],
     {}, 1, "", "corvanecoder: no/a.bin: No such file or directory\n", None),
    ("sheet_onto_a_folder", ["--decode", "call.bin", "--sheet", "dir"],
     {"call.bin": QZXW, "dir/": None}, 1, QZXW_DECODED, "corvanecoder: dir: Is a directory\n",
     None),

    # The sound on the line, heard by minimodem; the checks of telex practice.
    ("text_wav", ["--text", EXAMPLE, "--wav", "call.wav"], {}, 0, "", "",
     {"call.wav": Sound(EXAMPLE_IMAGE)}),
    ("wav_slow_high_tones", ["--text", EXAMPLE, "--wav=c.wav", "--baud", "45.45", "--tones",
                             "high"], {}, 0, "", "",
     {"c.wav": Sound(EXAMPLE_IMAGE, "45.45", ("2125", "2295"))}),
    ("wav_replaces_a_file_with_output", ["--type", "q7zxw", "--output", "call.bin", "--wav",
                                         "call.wav", "--baud", "50", "--tones", "low"],
     {"call.wav": OLD}, 0, "", "", {"call.bin": QZXW, "call.wav": Sound(QZXW)}),
    ("decode_wav", ["--decode", "call.bin", "--wav", "call.wav"], {"call.bin": QZXW}, 0,
     QZXW_DECODED, "", {"call.wav": Sound(QZXW)}),
    ("wav_in_missing_folder", ["--type", "q", "--wav", "no/a.wav"], {}, 1, "",
     "corvanecoder: no/a.wav: No such file or directory\n", None),
    ("check_nothing_found", ["--text", "<^]CORVANE ZERO", "--check"], {}, 0, NOTHING_FOUND, "", None),
    ("check_finds", ["--text", "]<^CORVANE [12 34", "--check"], {}, 6, FINDING_UNSHIFT, "",
     None),
    ("check_typed_with_output", ["--type", "q7zxw", "--output", "call.bin", "--check"], {}, 6,
     FINDING_LINE_START, "", {"call.bin": QZXW}),
    # FIGS again after a space, for receivers that unshift on space.
    ("type_figs_after_space", ["--type", "corvane 12 34", "--figs-after-space", "--output",
                               "a.bin", "--check"], {}, 6, FINDING_LINE_START, "",
     {"a.bin": bytes([0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04, 0x1B, 0x1D, 0x19,
                      0x04, 0x1B, 0x10, 0x0A]) + bytes(16)}),
    ("check_with_sheet", ["--text", "]<^CORVANE [12 34", "--check", "--sheet", "c.pdf"], {},
     6, FINDING_UNSHIFT, "", {"c.pdf": Sheet("Checks of telex practice",
                                             "'3' '4' after the space at symbol 15")}),
    ("sheet_nothing_found", ["--text", "<^]CORVANE", "--sheet", "c.pdf"], {}, 0, "", "",
     {"c.pdf": Sheet("Checks of telex practice", "(nothing found)")}),
    ("check_decode", ["--decode", "call.bin", "--check"], {"call.bin": QZXW}, 6,
     FINDING_LINE_START, "", None),

    ("decode_missing", ["--decode", "call.bin"], {}, 1, "",
     "corvanecoder: call.bin: No such file or directory\n", None),
    ("decode_short", ["--decode", "short.bin"], {"short.bin": QZXW[:31]}, 1, "",
     "corvanecoder: short.bin: holds 31 bytes, a BIN file needs 32\n", None),
    ("decode_one_byte", ["--decode", "one.bin"], {"one.bin": QZXW[:1]}, 1, "",
     "corvanecoder: one.bin: holds 1 byte, a BIN file needs 32\n", None),
    ("decode_bad_hex", ["--decode", "bad.hex"], {"bad.hex": QZXW_HEX[:-3] + b"FE\n"}, 1, "",
     "corvanecoder: bad.hex: not a valid Intel HEX file: line 3: bad checksum\n", None),
    ("decode_folder", ["--decode", "dir"], {"dir/": None}, 1, "",
     "corvanecoder: dir: Is a directory\n", None),
    ("output_in_missing_folder", ["--type", "q", "--output", "no/call.bin"], {}, 1, "",
     "corvanecoder: no/call.bin: No such file or directory\n", None),
    ("output_onto_a_folder", ["--text", "]Q", "--output", "dir"], {"dir/": None}, 1, "",
     "corvanecoder: dir: Is a directory\n", None),

    ("unknown_option", ["--frobnicate"], {}, 2, "", usage("unknown option '--frobnicate'"),
     None),
    ("short_option", ["-t", "q", "--output", "a.bin"], {}, 2, "", usage("unknown option '-t'"),
     None),
    ("missing_value", ["--output", "a.bin", "--type"], {}, 2, "",
     usage("option '--type' needs KEYS"), None),
    ("type_invalid_key", ["--type", "q!", "--output", "call.bin"], {"call.bin": OLD}, 2, "",
     usage("--type: '!' is not a key that the editor takes"), None),
    ("type_return", ["--type", "q\r", "--output", "call.bin"], {}, 2, "",
     usage("--type: U+000D is not a key that the editor takes"), None),
    ("type_too_long", ["--type", "y" * 32, "--output", "call.bin"], {"call.bin": OLD}, 2, "",
     usage("--type: the keys make more than 32 symbols"), None),
    # The shift symbol still fits, the figure no longer does.
    ("type_figure_too_many", ["--type", "y" * 30 + "1", "--output", "call.bin"], {}, 2, "",
     usage("--type: the keys make more than 32 symbols"), None),
    ("text_lower_case", ["--text", "]q", "--output", "call.bin"], {}, 2, "",
     usage("--text: 'q' is not a symbol (the letters are capitals: 'Q')"), None),
    ("text_degree_sign", ["--text", "[\u00b0", "--output", "call.bin"], {}, 2, "",
     usage("--text: '\u00b0' is not a symbol"), None),
    ("text_33_symbols", ["--text", "]" + "A" * 32, "--output", "call.bin"], {}, 2, "",
     usage("--text: 33 symbols, at most 32 fit"), None),
    ("no_output", ["--type", "q"], {}, 2, "",
     usage("--type needs --output FILE, --sheet FILE, --wav FILE, --tape FILE, --check, "
           "--wru-id PROGRAM or --verify READ"),
     None),
    ("sheet_alone", ["--sheet", "a.pdf"], {}, 2, "",
     usage("--sheet needs --type, --text or --decode"), None),
    ("output_alone", ["--output", "call.bin"], {}, 2, "", usage("--output needs --type or --text"),
     None),
    ("wav_alone", ["--wav", "a.wav"], {}, 2, "", usage("--wav needs --type, --text or --decode"),
     None),
    ("check_alone", ["--check"], {}, 2, "", usage("--check needs --type, --text or --decode"),
     None),
    ("baud_without_wav", ["--type", "q", "--output", "a.bin", "--baud", "45.45"], {}, 2, "",
     usage("--baud needs --wav FILE"), None),
    ("tones_without_wav", ["--type", "q", "--check", "--tones", "high"], {}, 2, "",
     usage("--tones needs --wav FILE"), None),
    ("baud_unknown", ["--type", "q", "--wav", "a.wav", "--output", "a.bin", "--baud", "75"],
     {}, 2, "", usage("--baud: '75' is not 50 or 45.45"), None),
    ("tones_unknown", ["--type", "q", "--wav", "a.wav", "--tones", "2125"], {}, 2, "",
     usage("--tones: '2125' is not low or high"), None),
    ("check_takes_no_value", ["--type", "q", "--check=yes"], {}, 2, "",
     usage("option '--check' takes no value"), None),
    ("figs_after_space_with_text", ["--text", "]A", "--output", "a.bin", "--figs-after-space"],
     {}, 2, "", usage("--figs-after-space needs --type"), None),
    ("figs_after_space_alone", ["--figs-after-space", "--wav", "a.wav"], {}, 2, "",
     usage("--figs-after-space needs --type"), None),
    ("figs_after_space_with_two_commands", ["--text", "]A", "--decode", "a.bin",
     "--figs-after-space"], {}, 2, "", usage("give only one of --type, --text and --decode"), None),
    ("two_commands", ["--type", "q", "--text", "]Q", "--output", "a.bin"], {}, 2, "",
     usage("give only one of --type, --text and --decode"), None),
    ("decode_with_output", ["--decode", "call.bin", "--output", "a.bin"], {"call.bin": QZXW},
     2, "", usage("--output needs --type or --text"), None),
    ("given_twice", ["--type", "q", "--type", "z", "--output", "a.bin"], {}, 2, "",
     usage("option '--type' given twice"), None),
    ("extra_argument", ["--decode", "call.bin", "more.bin"], {"call.bin": QZXW}, 2, "",
     usage("unexpected argument 'more.bin' (a file to open goes without options)"), None),
    ("window_two_files", ["a.bin", "b.bin"], {}, 2, "", usage("only one FILE can be opened"),
     None),

    # The command line as other GNU programs read theirs: "=", unambiguous
    # abbreviations, options and files in any order, only files after "--".
    ("abbreviations", ["--ty=q7zxw", "--out", "call.bin"], {}, 0, "", "", {"call.bin": QZXW}),
    ("abbreviated_flag", ["--dec", "call.bin", "--ch", "--sh=c.pdf"], {"call.bin": QZXW}, 6,
     FINDING_LINE_START, "", {"c.pdf": Sheet("call.bin", "Checks of telex practice")}),
    ("ambiguous_abbreviation", ["--t", "q", "--output", "a.bin"], {}, 2, "",
     usage("option '--t' is ambiguous; possibilities: '--type' '--text' '--tones' '--tape'"),
     None),
    ("abbreviation_takes_no_value", ["--type", "q", "--che=yes"], {}, 2, "",
     usage("option '--check' takes no value"), None),
    ("abbreviation_needs_a_value", ["--type", "q", "--outp"], {}, 2, "",
     usage("option '--output' needs FILE"), None),
    ("unknown_abbreviation", ["--type", "q", "--x=1"], {}, 2, "", usage("unknown option '--x'"),
     None),
    ("unknown_short_in_a_cluster", ["-qv"], {}, 2, "", usage("unknown option '-q'"), None),
    ("value_with_a_dash", ["--type", "q7zxw", "--output", "-call.bin"], {}, 0, "", "",
     {"-call.bin": QZXW}),
    ("value_with_an_equals_sign", ["--type", "q7zxw", "--output=a=b.bin"], {}, 0, "", "",
     {"a=b.bin": QZXW}),
    ("option_after_double_dash", ["--decode", "call.bin", "--", "--check"], {"call.bin": QZXW},
     2, "", usage("unexpected argument '--check' (a file to open goes without options)"), None),
    ("window_files_after_double_dash", ["--", "-a.bin", "-b.bin"], {}, 2, "",
     usage("only one FILE can be opened"), None),
    ("version_extra", ["--version", "extra"], {}, 2, "",
     usage("unexpected argument 'extra' (a file to open goes without options)"), None),
    ("help_extra", ["extra.bin", "--help"], {}, 2, "",
     usage("unexpected argument 'extra.bin' (a file to open goes without options)"), None),

    # "-" and /dev/stdout are standard output: the bytes go down the pipe.
    # Any other file that is no regular file is refused, written neither
    # into nor over (a device too: the core's tests make one of their own).
    ("output_to_standard_output", ["--type", "q7zxw", "--output", "-"], {}, 0, QZXW.decode(),
     "", None),
    ("output_to_dev_stdout", ["--type", "q7zxw", "--output", "/dev/stdout"], {}, 0,
     QZXW.decode(), "", None),
    ("output_to_a_fifo", ["--type", "q7zxw", "--output", "pipe.bin"], {"pipe.bin": FIFO}, 1, "",
     "corvanecoder: pipe.bin: not a regular file\n", None),
    ("sheet_to_a_link_to_a_fifo", ["--type", "q7zxw", "--sheet", "c.pdf"],
     {"pipe": FIFO, "c.pdf": SymbolicLink("pipe")}, 1, "",
     "corvanecoder: c.pdf: not a regular file\n", None),
] + SAME_FILE_CASES + ONE_FILE_WRITTEN_TWICE_CASES


def prepare(folder, files):
    for name, content in files.items():
        path = os.path.join(folder, name)
        if name.endswith("/"):
            os.mkdir(path)
        elif isinstance(content, SymbolicLink):
            os.symlink(content.target, path)
        elif isinstance(content, HardLink):
            os.link(os.path.join(folder, content.target), path)
        elif content is FIFO:
            os.mkfifo(path)
        else:
            with open(path, "wb") as f:
                f.write(content)


def run(program, args, cwd, stdout=subprocess.PIPE):
    # No display at all, and a locale that reads the arguments as UTF-8.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["LC_ALL"] = "C.UTF-8"
    return subprocess.run([program] + args, cwd=cwd, env=env, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=30)


def check_case(program, case, failures):
    name, args, before, status, out, err, after = case
    folder = tempfile.mkdtemp(prefix="corvane-shell-")
    try:
        prepare(folder, before)
        expected = contents(folder)
        if after is not None:
            expected.update(after)
        result = run(program, args, folder)
        problems = []
        if result.returncode != status:
            problems.append("status %d, not %d" % (result.returncode, status))
        if out is not None and result.stdout.decode() != out:
            problems.append("standard output %r, not %r" % (result.stdout.decode(), out))
        if result.stderr.decode() != err:
            problems.append("standard error %r, not %r" % (result.stderr.decode(), err))
        files = contents(folder)
        for file, want in expected.items():
            if isinstance(want, (Sheet, Sound)) and file in files:
                problems += ["%s: %s" % (file, p) for p in want.problems(files[file])]
                expected[file] = files[file]
        if files != expected:
            problems.append("files %r, not %r" % (files, expected))
        if problems:
            failures.append("%s (%s):\n  %s" % (name, " ".join(args), "\n  ".join(problems)))
    finally:
        shutil.rmtree(folder)


def check_help_and_version(program, version, failures):
    folder = tempfile.mkdtemp(prefix="corvane-shell-")
    try:
        result = run(program, ["--help"], folder)
        text = result.stdout.decode()
        for part in ("Usage: corvanecoder [FILE]", "--type KEYS", "--text SYMBOLS",
                     "--output FILE", "--decode FILE", "--sheet FILE", "--verify READ", "--version",
                     "--wav FILE", "--baud RATE", "--tones TONES", "--check",
                     "--figs-after-space",
                     "  4  --verify: the chip read differs from the image, yet the teleprinter",
                     "--plan FILE", "--blank BITS",
                     "exit status is 0 when the plan is written, 5 when",
                     "--help-gtk", "  6  --check: the checks find something",
                     "Intel HEX, S-record or BIN, as with --output"):
            if part not in text:
                failures.append("--help does not show %r:\n%s" % (part, text))
        if result.returncode != 0 or result.stderr:
            failures.append("--help: status %d, %r" % (result.returncode, result.stderr))
        # The window's options are GTK's, under --help-gtk alone.
        if "--display" in text:
            failures.append("--help shows the window's options:\n%s" % text)
        # Nor does it load GTK: a locale that the C library lacks draws no
        # warning of GTK's.
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("LC_")}
        env.update(LANG="it_IT.UTF-8", LOCPATH=folder)
        result = subprocess.run([program, "--help"], cwd=folder, env=env, capture_output=True,
                                timeout=30)
        if (result.returncode, result.stderr) != (0, b""):
            failures.append("--help in a missing locale: %r" % (result,))
        result = run(program, ["--help-gtk"], folder)
        gtk = result.stdout.decode()
        if (result.returncode, result.stderr) != (0, b"") or not gtk.startswith(
                "Options of the window, before or after FILE:\n") or "--display=DISPLAY" not in gtk:
            failures.append("--help-gtk: %r" % (result,))
        for option in ("--version", "--vers"):
            result = run(program, [option], folder)
            if (result.returncode, result.stdout.decode(), result.stderr) != (
                    0, "corvanecoder %s\n" % version, b""):
                failures.append("%s: %r" % (option, result))
        # Output that cannot be written is a failure, not a success.
        with open("/dev/full", "wb") as full:
            result = run(program, ["--version"], folder, stdout=full)
        if result.returncode != 1 or result.stderr != (
                b"corvanecoder: standard output: No space left on device\n"):
            failures.append("--version into /dev/full: %r" % (result,))
        if os.listdir(folder):
            failures.append("help and version left files: %r" % os.listdir(folder))
    finally:
        shutil.rmtree(folder)


def check_standard_output_full(program, failures):
    """The image written to a standard output that cannot take it fails."""
    folder = tempfile.mkdtemp(prefix="corvane-shell-")
    try:
        for output in ("-", "/dev/stdout"):
            with open("/dev/full", "wb") as full:
                result = run(program, ["--type", "q7zxw", "--output", output], folder, stdout=full)
            if result.returncode != 1 or result.stderr != (
                    b"corvanecoder: standard output: No space left on device\n"):
                failures.append("--output %s into /dev/full: %r" % (output, result))
        if os.listdir(folder):
            failures.append("writing to standard output left files: %r" % os.listdir(folder))
    finally:
        shutil.rmtree(folder)


def check_standard_input(program, failures):
    """--decode - and --verify - read standard input, whatever it is: a pipe
    or a file; ./- is the file named -."""
    folder = tempfile.mkdtemp(prefix="corvane-shell-")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["LC_ALL"] = "C.UTF-8"
    try:
        with open(os.path.join(folder, "-"), "wb") as f:
            f.write(QZXW_MISBURNT)
        with open(os.path.join(folder, "call.hex"), "wb") as f:
            f.write(QZXW_HEX)
        report = QZXW_MISBURNT_REPORT.replace("Chip read: chip.bin", "Chip read: standard input")
        for name, args, given, status, out in [
                ("decode from a pipe", ["--decode", "-"], QZXW_HEX, 0, QZXW_DECODED),
                ("decode /dev/stdin", ["--decode", "/dev/stdin"], QZXW, 0, QZXW_DECODED),
                ("decode from a file", ["--decode", "-"], "call.hex", 0, QZXW_DECODED),
                ("verify from a pipe", ["--type", "q7zxw", "--verify", "-"], QZXW_MISBURNT, 3,
                 report),
                ("the file named -", ["--type", "q7zxw", "--verify", "./-"], b"", 3,
                 QZXW_MISBURNT_REPORT.replace("chip.bin", "./-"))]:
            if isinstance(given, str):
                with open(os.path.join(folder, given), "rb") as f:
                    result = subprocess.run([program] + args, cwd=folder, env=env, stdin=f,
                                            capture_output=True, timeout=30)
            else:
                result = subprocess.run([program] + args, cwd=folder, env=env, input=given,
                                        capture_output=True, timeout=30)
            if (result.returncode, result.stdout.decode(), result.stderr) != (status, out, b""):
                failures.append("%s (%s): %r" % (name, " ".join(args), result))
        # Standard input holds one file: two reads of it are refused.
        result = subprocess.run([program, "--decode", "-", "--verify", "-"], cwd=folder, env=env,
                                input=QZXW, capture_output=True, timeout=30)
        if (result.returncode, result.stderr.decode()) != (2, usage(
                "--decode and --verify cannot both read standard input")):
            failures.append("two reads of standard input: %r" % (result,))
        if sorted(os.listdir(folder)) != ["-", "call.hex"]:
            failures.append("reading standard input left files: %r" % os.listdir(folder))
    finally:
        shutil.rmtree(folder)


def check_round_trip(program, failures):
    """What --decode prints, given back to --text, makes the same bytes."""
    folder = tempfile.mkdtemp(prefix="corvane-shell-")
    try:
        for keys, output in [("q7zxw", "a.bin"), ("corvane zero", "a.hex"),
                             ("*~|<^ 1a", "b.bin"), ("y" * 31, "full.hex")]:
            run(program, ["--type", keys, "--output", output], folder)
            decoded = run(program, ["--decode", output], folder)
            text = decoded.stdout.decode().split("\n")[0]
            again = "again" + os.path.splitext(output)[1]
            result = run(program, ["--text", text, "--output", again], folder)
            with open(os.path.join(folder, output), "rb") as f1, \
                    open(os.path.join(folder, again), "rb") as f2:
                first, second = f1.read(), f2.read()
            if decoded.returncode or result.returncode or first != second or not first:
                failures.append("round trip of %r through %r: %r, %r" % (
                    keys, text, decoded, result))
    finally:
        shutil.rmtree(folder)


def check_plans_burn(program, failures):
    """A plan, burnt onto its chip in simulation (a burn sets bits on a chip
    whose blank bits read 0, clears them on the other), is the chip the plan
    says; read back and verified against the work, the teleprinter sends the
    work's answerback from it. The pairs are a used chip's cases and random
    ones: a work's text against another answerback or any bytes."""
    rng = test_seed(3405)
    symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ <^[]-?:3%8().,90145'7=2/6+"
    pairs = [("]CORVANE", image([0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x07, 0x10])),
             ("<^]CORVANE [1", image([0x02, 0x08, 0x1F, 0x0E, 0x03, 0x0A, 0x0F, 0x18, 0x06,
                                      0x10, 0x04, 0x1C, 0x06, 0x03])),
             ("]Q[7]ZXW", QZXW_MISBURNT)]
    folder = tempfile.mkdtemp(prefix="corvane-shell-")
    try:
        for _ in range(40):
            text = "]" + "".join(rng.choice(symbols) for _ in range(rng.randrange(0, 16)))
            run(program, ["--text", text, "--output", "work.bin"], folder)
            with open(os.path.join(folder, "work.bin"), "rb") as f:
                work = bytearray(f.read())
            kind = rng.randrange(3)
            if kind == 0:
                chip = bytes(rng.randrange(256) for _ in range(32))
            elif kind == 1:
                chip = image([rng.randrange(1, 32) for _ in range(rng.randrange(0, 20))])
            else:  # the work with a bit gone wrong, and a code slipped in
                work[rng.randrange(32)] ^= 1 << rng.randrange(5)
                at = rng.randrange(32)
                chip = bytes(work[:at] + bytes([rng.randrange(32)]) + work[at:31])
            pairs.append((text, chip))
    finally:
        shutil.rmtree(folder)
    folder = tempfile.mkdtemp(prefix="corvane-shell-")
    try:
        plans = 0
        for text, chip in pairs:
            for blank in ("0", "1"):
                prepare(folder, {"chip.bin": chip})
                plan_path = os.path.join(folder, "plan.bin")
                if os.path.exists(plan_path):
                    os.remove(plan_path)
                made = run(program, ["--text", text, "--verify", "chip.bin", "--plan", "plan.bin",
                                     "--blank", blank], folder)
                what = "--text %r, chip %s, --blank %s" % (text, chip.hex(), blank)
                if made.returncode == 5:
                    if os.path.exists(plan_path):
                        failures.append("%s: status 5, yet a plan was written" % what)
                    continue
                if made.returncode != 0:
                    failures.append("%s: status %d: %r" % (what, made.returncode, made.stderr))
                    continue
                plans += 1
                with open(plan_path, "rb") as f:
                    plan = f.read()
                burnt = bytes((c | p) if blank == "0" else (c & p) for c, p in zip(chip, plan))
                if burnt != plan:
                    failures.append("%s: the plan %s burns to %s" % (what, plan.hex(), burnt.hex()))
                verified = run(program, ["--text", text, "--verify", "plan.bin"], folder)
                if verified.returncode not in (0, 4):
                    failures.append("%s: the plan %s verifies with status %d:\n%s" % (
                        what, plan.hex(), verified.returncode, verified.stdout.decode()))
        if plans < len(pairs) // 2:
            failures.append("only %d plans for %d pairs of each kind" % (plans, len(pairs)))
    finally:
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--version", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    failures = []
    for case in CASES:
        check_case(program, case, failures)
    check_help_and_version(program, options.version, failures)
    check_standard_input(program, failures)
    check_standard_output_full(program, failures)
    check_round_trip(program, failures)
    check_plans_burn(program, failures)
    for failure in failures:
        print("FAILED: " + failure)
    print("%d cases, %d failures" % (len(CASES) + 4, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
