#!/usr/bin/env python3
"""Build the timed-test texts shipped in data/<LANG>/Tests/.

The editable sources live in tools/sample_texts/<LANG>/<Name>.txt as UTF-8:
paragraphs separated by an empty line. The learner presses Enter at every
line end that the sample box shows, so every shown line end must be a real
one: each paragraph is filled into lines that fit the sample box (and the
typing area, of the same width and font), measured with the font's advance
widths (tools/sample_width.py) and kept MARGIN pixels short of the box.
Line breaks inside a paragraph of the source are only for reading it.
A line break is never put before "»", ":", ";", "?" or "!", nor after "«",
nor, in Russian, after a preposition or conjunction of one letter (it
belongs to the next word), nor before a paragraph's last word (no line of a
single word closes a paragraph).

The Bill of Rights texts quote the amendments with the line breaks they have
always shipped with: their source lines are kept as they are, and each must
fit the box's formatting width.

Each source becomes data/<LANG>/Tests/<Name>.txt in the form the trainer
loads: UTF-16 little-endian with a byte-order mark, lines joined by CR LF,
and no line end after the last line. The French Sample3.txt has always
shipped with a CR LF after its last line; that is kept.

Before writing, every source is validated (line length and width, stray
whitespace, characters a learner could not type on the language's keyboard,
size limit), and the script stops with a message instead of producing a bad
file.

Usage:
    python3 tools/gen_samples.py            write the data files
    python3 tools/gen_samples.py --check    only report files that are stale
    python3 tools/gen_samples.py --out DIR  write under DIR instead of data/
"""

import argparse
import sys
from pathlib import Path

from sample_width import FILL_WIDTH, FORMAT_WIDTH, BoxFont

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools" / "sample_texts"
LANGUAGES = ("EN", "FR", "RU")

BOM = b"\xff\xfe"
MAX_LINE = 90
# The trainer refuses a file of 2,000 UTF-16 units or more; stay well clear.
MAX_UNITS = 1900

# Files that end with CR LF after their last line.
TRAILING_LINE_END = {("FR", "Sample3.txt")}


def keeps_its_lines(lang, name):
    """The amendment texts keep the line breaks of their source."""
    return lang == "EN" and name.startswith("BOR_Amendment_")


# No line starts with these (French puts a space before them).
NO_BREAK_BEFORE = "»:;?!"
# Russian words of one letter that go with the next word.
RUSSIAN_ONE_LETTER = set("авикосуяАВИКОСУЯ")

# Characters that look fine on screen but have no key on a normal layout.
HARD_TO_TYPE = {
    "\u2018": "left single quote", "\u2019": "right single quote",
    "\u201c": "left double quote", "\u201d": "right double quote",
    "\u201e": "low double quote", "\u2013": "en dash", "\u2014": "em dash",
    "\u2026": "ellipsis", "\u00a0": "no-break space",
    "\u202f": "narrow no-break space", "\ufeff": "byte-order mark",
}

FRENCH_EXTRA = set("àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ«»")
RUSSIAN_EXTRA = set("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ«»")


def allowed_char(lang, ch):
    if " " <= ch <= "~":
        return True
    if lang == "FR":
        return ch in FRENCH_EXTRA
    if lang == "RU":
        return ch in RUSSIAN_EXTRA
    return False


def validate_source(lang, name, lines):
    """Return a list of problems found in the source lines."""
    problems = []
    if not any(lines):
        problems.append(f"{lang}/{name}: no text")
    for number, line in enumerate(lines, 1):
        where = f"{lang}/{name} source line {number}"
        if not line:
            if number == 1 or number == len(lines) or not lines[number - 2]:
                problems.append(f"{where}: empty line other than one between paragraphs")
            elif keeps_its_lines(lang, name):
                problems.append(f"{where}: empty line in a text that keeps its lines")
            continue
        if line != line.strip(" "):
            problems.append(f"{where}: leading or trailing space")
        if "  " in line:
            problems.append(f"{where}: double space")
        for ch in line:
            if ch in HARD_TO_TYPE:
                problems.append(f"{where}: {HARD_TO_TYPE[ch]} (U+{ord(ch):04X})")
            elif not allowed_char(lang, ch):
                problems.append(f"{where}: unexpected character {ch!r} (U+{ord(ch):04X})")
    return problems


def validate_lines(lang, name, lines, font, width):
    """Return a list of problems found in the lines to be written."""
    problems = []
    for number, line in enumerate(lines, 1):
        where = f"{lang}/{name} line {number}"
        if len(line) > MAX_LINE:
            problems.append(f"{where}: {len(line)} characters, limit {MAX_LINE}")
        pixels = font.width(line)
        if pixels > width:
            problems.append(f"{where}: {pixels} pixels wide, limit {width}")
        if line[0] in "?!:;».,":
            problems.append(f"{where}: starts with punctuation {line[0]!r}")
        if line.endswith("«"):
            problems.append(f"{where}: ends with an opening guillemet")
    return problems


def breakable_units(lang, words):
    """Groups the words of a paragraph that no line break may separate."""
    units = []
    for word in words:
        if units:
            last = units[-1].rsplit(" ", 1)[-1]
            if (word[0] in NO_BREAK_BEFORE or last == "«"
                    or (lang == "RU" and last in RUSSIAN_ONE_LETTER)):
                units[-1] += " " + word
                continue
        units.append(word)
    if len(units) > 1:
        units[-2:] = [" ".join(units[-2:])]
    return units


def fill(lang, paragraph, font, width):
    """The paragraph's words in as few lines as fit width, greedily."""
    lines = []
    for unit in breakable_units(lang, " ".join(paragraph).split(" ")):
        if lines and font.width(lines[-1] + " " + unit) <= width:
            lines[-1] += " " + unit
        else:
            lines.append(unit)
    return lines


def layout(lang, name, source, font):
    """The lines to write and the width they must fit."""
    if keeps_its_lines(lang, name):
        return source, FORMAT_WIDTH
    lines = []
    paragraph = []
    for line in source + [""]:
        if line:
            paragraph.append(line)
        elif paragraph:
            lines.extend(fill(lang, paragraph, font, FILL_WIDTH))
            paragraph = []
    return lines, FILL_WIDTH


def read_source(path):
    text = path.read_bytes().decode("utf-8")
    text = text.replace("\r\n", "\n")
    if text.endswith("\n"):
        text = text[:-1]
    return text.split("\n") if text else []


def encode(lang, name, lines):
    text = "\r\n".join(lines)
    if (lang, name) in TRAILING_LINE_END:
        text += "\r\n"
    return BOM + text.encode("utf-16-le")


def build(out_root):
    """Return {output path: (bytes, lines, widest line in pixels)} for every
    source, or exit on problems."""
    outputs = {}
    problems = []
    font = BoxFont()
    for lang in LANGUAGES:
        sources = sorted((SOURCES / lang).glob("*.txt"))
        if not sources:
            problems.append(f"{lang}: no sources in {SOURCES / lang}")
        for src in sources:
            try:
                source = read_source(src)
            except UnicodeDecodeError as err:
                problems.append(f"{lang}/{src.name}: not UTF-8 ({err})")
                continue
            source_problems = validate_source(lang, src.name, source)
            problems.extend(source_problems)
            if source_problems:
                continue
            try:
                lines, width = layout(lang, src.name, source, font)
                problems.extend(validate_lines(lang, src.name, lines, font, width))
            except ValueError as err:
                problems.append(f"{lang}/{src.name}: {err}")
                continue
            data = encode(lang, src.name, lines)
            units = len(data) // 2
            if units >= MAX_UNITS:
                problems.append(f"{lang}/{src.name}: {units} UTF-16 units, limit {MAX_UNITS - 1}")
            widest = max(font.width(line) for line in lines)
            outputs[out_root / lang / "Tests" / src.name] = (data, lines, widest)
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        sys.exit(f"{len(problems)} problem(s) in the sample sources; nothing written")
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ROOT / "data",
                        help="data folder to write into (default: data/ in the repository)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 if any data file differs from its source")
    args = parser.parse_args()

    outputs = build(args.out)
    stale = 0
    for path, (data, lines, widest) in outputs.items():
        current = path.read_bytes() if path.exists() else None
        # Length of the prose itself: each line break stands for one space.
        chars = len(" ".join(lines))
        label = f"{path.parent.parent.name}/{path.name}"
        if current == data:
            state = "up to date"
        elif args.check:
            state = "STALE"
            stale += 1
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            state = "written"
        print(f"{label:28} {chars:5} chars {len(lines):3} lines {len(data) // 2:5} units "
              f"{widest:4} px widest  {state}")
    if stale:
        sys.exit(f"{stale} data file(s) out of date; run tools/gen_samples.py")


if __name__ == "__main__":
    main()
