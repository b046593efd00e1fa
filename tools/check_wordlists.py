#!/usr/bin/env python3
"""Check the shipped drill word lists under data/*/Training Words/.

    python3 tools/check_wordlists.py [DATA_FOLDER]

DATA_FOLDER defaults to the repository's data/ folder.  Each file is held to
a set of rules (file present, encoding, CR LF line ends, clean entries, no
duplicates, entry length, longest-first order, hand rule, required entries,
required closing entries, size); every broken rule is reported on its own
line with the file and the offending entry, and the last line reads
"N passed, M failed" where N and M count (file, rule) pairs.  The exit code
is 0 only when nothing failed.

This file states the rules on its own on purpose: it shares no code with
gen_wordlists.py, so a mistake in one is caught by the other.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from harness import facts  # noqa: E402  the hand letter sets of the trainer's resources

MAX_LEN = 10
MAX_BYTES = 49
SIZE_TOLERANCE = 0.40
BOM = b"\xef\xbb\xbf"

LEFT_EXTRA = "123456"
RIGHT_EXTRA = "7890" + "./'-<>?*"

LANGUAGES = {
    "EN": {
        "encoding": "ascii",
        "files": {
            "LH": "LH_Words.dat",
            "RH": "RH_Words.dat",
            "LTOR": "LTOR_Both.dat",
            "RTOL": "RTOL_Both.dat",
        },
    },
    "FR": {
        "encoding": "cp1252",
        "files": {
            "LH": "LH_Words.dat",
            "RH": "RH_Words.dat",
            "LTOR": "LTOR_Both.dat",
            "RTOL": "RTOL_Both.dat",
        },
    },
    "RU": {
        "encoding": "utf-8-bom",
        "files": {
            "LH": "LH_Words_RU_UTF8.txt",
            "RH": "RH_Words_RU_UTF8.txt",
            "LTOR": "LTOR_Words_RU_UTF8.txt",
            "RTOL": "RTOL_Words_RU_UTF8.txt",
        },
    },
}
# The hand letter sets are the trainer's own (its string tables).
for _code, _cfg in LANGUAGES.items():
    _cfg["left"], _cfg["right"] = facts.hand_letters(_code)

# Letters accepted in one list only, with the hand they count for there.
ALLOWED_EXTRA = {
    ("FR", "LH"): {"ê": "L"},
    ("FR", "RH"): {"ù": "R"},
    ("FR", "RTOL"): {"ô": "R", "û": "R"},
}

TARGETS = {
    ("EN", "LH"): 109, ("EN", "RH"): 59, ("EN", "LTOR"): 22, ("EN", "RTOL"): 31,
    ("FR", "LH"): 24, ("FR", "RH"): 18, ("FR", "LTOR"): 20, ("FR", "RTOL"): 24,
    ("RU", "LH"): 53, ("RU", "RH"): 37, ("RU", "LTOR"): 41, ("RU", "RTOL"): 49,
}

REQUIRED = {
    ("EN", "LH"): ["beverage", "database", "average", "12", "34", "56"],
    ("EN", "RH"): ["monopoly", "million", "opinion", "<ul>", "</li>", "<p>",
                   "/*", "I'm", "78", "90"],
    ("EN", "LTOR"): ["afternoon", "research", "session", "168.", "254."],
    ("EN", "RTOL"): ["kilowatt", "message", "plumage"],
    ("FR", "LH"): ["regarder", "garage", "tête", "être"],
    ("FR", "RH"): ["moulin", "nylon", "où"],
    ("FR", "LTOR"): ["cadeau", "salon"],
    ("FR", "RTOL"): ["politesse", "lunettes", "pôle", "mûr"],
    ("RU", "LH"): ["всякий", "певица"],
    ("RU", "RH"): ["огород", "болото"],
    ("RU", "LTOR"): ["прогноз", "вместо"],
    ("RU", "RTOL"): ["здоровый", "юродивый"],
}

# How a list must end.  A string is an exact entry; None means "any entry
# made only of digits".
ENDINGS = {
    ("EN", "LH"): ["12", "34", "56"],
    ("EN", "RH"): ["78", "90"],
    ("RU", "LH"): [None, None, None],
}

PATTERNS = {
    "LH": re.compile(r"L+"),
    "RH": re.compile(r"R+"),
    "LTOR": re.compile(r"L+R+"),
    "RTOL": re.compile(r"R+L+"),
}

FOLDER = "Training Words"


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def rule(self, name, where, offenders):
        """Record one rule for one file; offenders lists what broke it."""
        if offenders:
            self.failed += 1
            for offender in offenders:
                print("FAIL %s: %s: %s" % (name, where, offender))
        else:
            self.passed += 1


def hand_of(lang, which):
    cfg = LANGUAGES[lang]
    hands = {c: "L" for c in cfg["left"] + LEFT_EXTRA}
    hands.update({c: "R" for c in cfg["right"] + RIGHT_EXTRA})
    hands.update(ALLOWED_EXTRA.get((lang, which), {}))
    return hands


def decode(raw, encoding):
    """Return (text, problems) for the file's bytes."""
    problems = []
    if encoding == "utf-8-bom":
        if not raw.startswith(BOM):
            problems.append("missing UTF-8 byte-order mark EF BB BF")
        else:
            raw = raw[len(BOM):]
        encoding = "utf-8"
    elif raw.startswith(BOM):
        problems.append("unexpected byte-order mark EF BB BF")
        raw = raw[len(BOM):]
    if encoding == "ascii":
        bad = sorted({"0x%02X" % b for b in raw if b >= 0x80})
        if bad:
            problems.append("non-ASCII bytes " + " ".join(bad))
    try:
        text = raw.decode(encoding)
    except UnicodeDecodeError as err:
        if encoding != "ascii":         # already reported byte by byte
            problems.append("does not decode as %s: %s" % (encoding, err))
        text = raw.decode(encoding, errors="replace")
    return text, problems


def split_lines(text):
    """Return (entries, line-end problems) for CR LF terminated text.

    Lines are cut at any of CR LF, LF or CR so that a file with the wrong
    line ends still yields its entries for the other rules.
    """
    problems = []
    if not text:
        problems.append("file is empty")
        return [], problems
    entries = []
    bad = []
    for match in re.finditer(r"([^\r\n]*)(\r\n|\r|\n|$)", text):
        line, end = match.group(1), match.group(2)
        if end == "" and line == "":
            break                       # end of text
        entries.append(line)
        if end == "":
            problems.append("last line %r does not end with CR LF" % line)
        elif end != "\r\n":
            bad.append("line %d %r ends with %s"
                       % (len(entries), line, "bare LF" if end == "\n" else "bare CR"))
    problems.extend(bad[:5])
    if len(bad) > 5:
        problems.append("... and %d more lines without CR LF" % (len(bad) - 5))
    return entries, problems


def check_file(report, path, lang, which):
    where = str(path)
    exists = path.is_file()
    report.rule("file present", where, [] if exists else ["no such file"])
    if not exists:
        return
    cfg = LANGUAGES[lang]
    text, enc_problems = decode(path.read_bytes(), cfg["encoding"])
    report.rule("encoding", where, enc_problems)

    entries, eol_problems = split_lines(text)
    report.rule("CR LF line ends", where, eol_problems)

    report.rule("clean entries", where,
                ["line %d: %r" % (i, e) for i, e in enumerate(entries, 1)
                 if e == "" or e != e.strip()])

    seen, dups = set(), []
    for entry in entries:
        if entry in seen:
            dups.append(repr(entry))
        seen.add(entry)
    report.rule("no duplicates", where, dups)

    byte_enc = "utf-8" if cfg["encoding"] == "utf-8-bom" else cfg["encoding"]
    bad_len = []
    for entry in entries:
        n_bytes = len(entry.encode(byte_enc, errors="replace"))
        if not 1 <= len(entry) <= MAX_LEN or n_bytes > MAX_BYTES:
            bad_len.append("%r (%d characters, %d bytes)"
                           % (entry, len(entry), n_bytes))
    report.rule("length 1..%d" % MAX_LEN, where, bad_len)

    out_of_order = ["%r (%d) before %r (%d)" % (a, len(a), b, len(b))
                    for a, b in zip(entries, entries[1:]) if len(a) < len(b)]
    report.rule("longest first", where, out_of_order)

    hands = hand_of(lang, which)
    wrong_hand = []
    for entry in entries:
        sides = "".join(hands.get(c, "?") for c in entry)
        if not PATTERNS[which].fullmatch(sides):
            wrong_hand.append("%r (hands %s)" % (entry, sides))
    report.rule("hand rule " + which, where, wrong_hand)

    present = set(entries)
    report.rule("required entries", where,
                ["missing %r" % w for w in REQUIRED.get((lang, which), [])
                 if w not in present])

    ending = ENDINGS.get((lang, which))
    if ending is not None:
        last = entries[-len(ending):] if len(entries) >= len(ending) else entries
        ok = len(last) == len(ending) and all(
            (want is None and re.fullmatch(r"[0-9]+", got)) or got == want
            for want, got in zip(ending, last))
        wanted = ", ".join("<digits>" if w is None else repr(w) for w in ending)
        report.rule("closing entries", where,
                    [] if ok else ["ends with %r, expected %s" % (last, wanted)])

    target = TARGETS[(lang, which)]
    low, high = target * (1 - SIZE_TOLERANCE), target * (1 + SIZE_TOLERANCE)
    report.rule("size", where,
                [] if low <= len(entries) <= high else
                ["%d entries, expected %d..%d"
                 % (len(entries), int(low + 0.999), int(high))])


def check_folder(report, folder, expected):
    """Flag anything in a Training Words folder that is not a shipped list."""
    if not folder.is_dir():
        report.rule("folder present", str(folder), ["no such folder"])
        return
    extra = sorted(p.name for p in folder.iterdir() if p.name not in expected)
    report.rule("no stray files", str(folder), extra)


def main(argv):
    if len(argv) > 2:
        print("usage: check_wordlists.py [DATA_FOLDER]", file=sys.stderr)
        return 2
    if len(argv) == 2:
        data = Path(argv[1])
    else:
        data = Path(__file__).resolve().parent.parent / "data"
    # Entries are printed as they are; never let an odd console encoding
    # turn a report into a traceback.
    sys.stdout.reconfigure(errors="backslashreplace")
    report = Report()
    for lang, cfg in LANGUAGES.items():
        folder = data / lang / FOLDER
        check_folder(report, folder, set(cfg["files"].values()))
        for which, name in cfg["files"].items():
            check_file(report, folder / name, lang, which)
    print("%d passed, %d failed" % (report.passed, report.failed))
    return 0 if report.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
