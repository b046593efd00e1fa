#!/usr/bin/env python3
"""Check the timed-test texts in <data>/<LANG>/Tests/ against what the trainer loads.

Every file must be UTF-16 little-endian with a byte-order mark, use CR LF
between lines and nothing else, have no line end after the last line (the
French Sample3.txt alone ends with CR LF), have no empty lines, no tabs, no
line longer than 90 characters, no line wider than the sample box's
formatting width in the box's font (measured with the font's advance widths,
tools/sample_width.py: the learner presses Enter at every line end the box
shows, so the box must not wrap a line), and hold fewer than 2,000 UTF-16
units in all.
The Bill of Rights files must hold 110 to 600 characters of text, and every
file must be within 35% of its expected length.

"Characters of text" means the prose with each line break counted as the one
space it replaces; the byte-order mark is not counted.

Usage: python3 tools/check_samples.py [DATA_DIR]   (default: data/ in the repository)
Prints one line per failed check and ends with "N passed, M failed";
the exit code is 0 only when nothing failed.
"""

import re
import sys
from pathlib import Path

from sample_width import FORMAT_WIDTH, BoxFont

MAX_UNITS = 2000          # the trainer refuses files of this many units or more
MAX_LINE = 90
SIZE_TOLERANCE = 0.35
BOR_MIN, BOR_MAX = 110, 600

# (language, file name) -> expected characters of text
EXPECTED = {
    ("EN", "Sample.txt"): 1200,
    ("EN", "Sample2.txt"): 1200,
    ("EN", "Sample3.txt"): 1200,
    ("EN", "BOR_Amendment_I.txt"): 272,
    ("EN", "BOR_Amendment_II.txt"): 145,
    ("EN", "BOR_Amendment_III.txt"): 155,
    ("EN", "BOR_Amendment_IV.txt"): 335,
    ("EN", "BOR_Amendment_V.txt"): 590,
    ("EN", "BOR_Amendment_VI.txt"): 480,
    ("EN", "BOR_Amendment_VII.txt"): 270,
    ("EN", "BOR_Amendment_VIII.txt"): 110,
    ("EN", "BOR_Amendment_IX.txt"): 125,
    ("EN", "BOR_Amendment_X.txt"): 160,
    ("FR", "Sample.txt"): 1100,
    ("FR", "Sample2.txt"): 760,
    ("FR", "Sample3.txt"): 620,
    ("RU", "Sample.txt"): 1150,
    ("RU", "Sample2.txt"): 940,
    ("RU", "Sample3.txt"): 710,
}

ENDS_WITH_LINE_END = {("FR", "Sample3.txt")}


class Tally:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, label, message):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAIL {label}: {message}")
        return ok


def check_file(tally, font, data_dir, lang, name, expected):
    path = data_dir / lang / "Tests" / name
    label = f"{lang}/Tests/{name}"
    if not tally.check(path.is_file(), label, f"missing ({path})"):
        return
    raw = path.read_bytes()

    tally.check(raw[:2] == b"\xff\xfe", label,
                f"does not start with the UTF-16LE byte-order mark FF FE (starts {raw[:2].hex(' ')})")
    if not tally.check(len(raw) % 2 == 0, label, f"odd byte count {len(raw)}"):
        return
    units = len(raw) // 2
    tally.check(units < MAX_UNITS, label,
                f"{units} UTF-16 units including the byte-order mark; must be under {MAX_UNITS}")
    try:
        text = raw.decode("utf-16-le")
    except UnicodeDecodeError as err:
        tally.check(False, label, f"not valid UTF-16LE ({err})")
        return
    tally.check(True, label, "")
    if text.startswith("\ufeff"):
        text = text[1:]
    tally.check("\ufeff" not in text, label, "byte-order mark repeated inside the text")

    bare = text.replace("\r\n", "")
    tally.check("\r" not in bare and "\n" not in bare, label,
                f"{bare.count(chr(13))} bare CR and {bare.count(chr(10))} bare LF; lines must end with CR LF")

    wants_end = (lang, name) in ENDS_WITH_LINE_END
    if wants_end:
        ok = text.endswith("\r\n")
        tally.check(ok, label, "last line must end with CR LF")
    else:
        ok = not text.endswith(("\r", "\n"))
        tally.check(ok, label, "last line must not end with a line end")
    body = text
    for ending in ("\r\n", "\n", "\r"):
        if body.endswith(ending):
            body = body[: -len(ending)]
            break
    lines = re.split(r"\r\n|\r|\n", body)

    empty = [i for i, line in enumerate(lines, 1) if line == ""]
    tally.check(not empty, label, f"empty line(s) at {empty}")
    long_lines = [(i, len(line)) for i, line in enumerate(lines, 1) if len(line) > MAX_LINE]
    tally.check(not long_lines, label,
                "line(s) over %d characters: %s" % (MAX_LINE, ", ".join(f"line {i} has {n}" for i, n in long_lines)))
    try:
        wide = [(i, font.width(line)) for i, line in enumerate(lines, 1)]
        wide = [(i, w) for i, w in wide if w > FORMAT_WIDTH]
        tally.check(not wide, label,
                    "line(s) wider than the sample box's %d pixels: %s"
                    % (FORMAT_WIDTH, ", ".join(f"line {i} has {w}" for i, w in wide)))
    except ValueError as err:
        tally.check(False, label, str(err))
    tabs = [i for i, line in enumerate(lines, 1) if "\t" in line]
    tally.check(not tabs, label, f"tab(s) on line(s) {tabs}")
    spaced = [i for i, line in enumerate(lines, 1) if line != line.strip(" ")]
    tally.check(not spaced, label, f"leading or trailing space on line(s) {spaced}")

    chars = len(" ".join(lines))
    if name.startswith("BOR_"):
        tally.check(BOR_MIN <= chars <= BOR_MAX, label,
                    f"{chars} characters of text; must be {BOR_MIN} to {BOR_MAX}")
    low, high = expected * (1 - SIZE_TOLERANCE), expected * (1 + SIZE_TOLERANCE)
    tally.check(low <= chars <= high, label,
                f"{chars} characters of text; expected about {expected} ({low:.0f} to {high:.0f})")


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(__doc__)
        return 2
    default = Path(__file__).resolve().parent.parent / "data"
    data_dir = Path(argv[1]) if len(argv) == 2 else default
    tally = Tally()
    font = BoxFont()
    for (lang, name), expected in EXPECTED.items():
        check_file(tally, font, data_dir, lang, name, expected)
    print(f"{tally.passed} passed, {tally.failed} failed")
    return 0 if tally.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
