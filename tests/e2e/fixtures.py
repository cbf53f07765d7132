"""What the end-to-end tests share that needs neither a display nor the
accessibility interface: the reference image, files and folders, waiting on
a condition, seeds, and where a failure leaves its screenshot or log."""

import os
import random
import stat
import tempfile
import time

QZXW_CODES = [0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19]  # the codes of ]Q[7]ZXW


def image(codes):
    """The 32 bytes of a BIN file that holds these codes."""
    return bytes(codes) + bytes(32 - len(codes))


QZXW = image(QZXW_CODES)  # the image of ]Q[7]ZXW, as a BIN file holds it

# "<^[123456 ]CORVANE I" as an EPROM read it: bits 7 to 5 set in every byte.
EPROM_TEXT = "<^[123456 ]CORVANE I"
EPROM_CODES = [0x02, 0x08, 0x1B, 0x1D, 0x19, 0x10, 0x0A, 0x01, 0x15, 0x04, 0x1F, 0x0E, 0x03,
               0x0A, 0x0F, 0x18, 0x06, 0x10, 0x04, 0x0C]
EPROM_READ = bytes(b | 0xE0 for b in image(EPROM_CODES))


def sent_codes(data):
    """The codes a teleprinter sends from an image: bits 4 to 0 of each byte,
    up to the first whose bits 4 to 0 are all 0."""
    codes = []
    for byte in data[:32]:
        if byte & 0x1F == 0:
            break
        codes.append(byte & 0x1F)
    return codes


def dump_of(codes, times=1):
    """The dump view after `times` dumps of the image of these codes into an
    empty view: each dump an empty line, then four lines of eight bytes such
    as "$08  00 00 00 00 00 00 00 00 "."""
    data = image(codes)
    block = [""] + ["$%02X  %s" % (i, "".join("%02X " % b for b in data[i:i + 8]))
                    for i in range(0, 32, 8)]
    return "".join(line + "\n" for line in block * times)


class E2EError(AssertionError):
    pass


def wait_for(what, probe, timeout=10.0):
    """Asks probe() until it returns something true, soon after each change
    at first and less often the longer it takes; fails after timeout."""
    deadline = time.monotonic() + timeout
    interval = 0.002
    while True:
        try:
            value = probe()
        except E2EError:
            raise
        except Exception:  # the accessible tree may change under us
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EError("timed out waiting for " + what)
        time.sleep(interval)
        interval = min(2 * interval, 0.05)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, content):
    with open(path, "wb") as f:
        f.write(content)


def listing(folder):
    """Every entry below folder, hidden ones too, by its path from folder (a
    folder's ends in "/"): its mode and, for a file, its size, modification
    time and (where readable) its bytes. A folder's own times change when a
    temporary file comes and goes, so they are left out."""
    entries = {}
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            path = os.path.join(root, name)
            st = os.lstat(path)
            key = os.path.relpath(path, folder)
            if stat.S_ISDIR(st.st_mode):
                entries[key + "/"] = (st.st_mode,)
                continue
            followed = os.stat(path) if os.path.exists(path) else st  # False for a loop
            if stat.S_ISFIFO(followed.st_mode) or stat.S_ISCHR(followed.st_mode):
                entries[key] = (st.st_mode, followed.st_rdev)  # reading could block
                continue
            try:
                content = read(path)
            except OSError:  # not ours to read, or a loop of links
                content = "unreadable"
            entries[key] = (st.st_mode, st.st_size, st.st_mtime_ns, content)
    return entries


def contents(folder):
    """What listing() gives, but only each file's bytes (None for a folder;
    a FIFO or device as its mode and device)."""
    return {k: (v[3] if len(v) > 3 else None if k.endswith("/") else v)
            for k, v in listing(folder).items()}


def test_seed(default):
    """The seed of a randomized run: fixed, so that a run repeats, unless
    CORVANE_TEST_SEED picks another. Printed, so that any run repeats."""
    seed = int(os.environ.get("CORVANE_TEST_SEED", default))
    print("seed", seed, "(CORVANE_TEST_SEED=%d repeats this run)" % seed, flush=True)
    return random.Random(seed)


_fallback_folder = []  # the temporary folder, once made


def failure_file(name):
    """Where a failure's screenshot or log goes: the folder in the build tree
    that CTest names (CORVANE_TEST_OUTPUT), or else a temporary folder; never
    the folder the test was started from, which may be the source tree. A
    case run as another user may not write into the build tree: a temporary
    folder then, one for the whole run, so that what one failure leaves
    stays together."""
    folder = os.environ.get("CORVANE_TEST_OUTPUT")
    if folder:
        try:
            os.makedirs(folder, exist_ok=True)
        except OSError:
            folder = None
    if not folder or not os.access(folder, os.W_OK):
        if not _fallback_folder:
            _fallback_folder.append(tempfile.mkdtemp(prefix="corvane-failure-"))
        folder = _fallback_folder[0]
    return os.path.join(folder, name)
