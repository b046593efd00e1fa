#!/usr/bin/env python3
"""Check the lessons' word base under data/<LANG>/Lessons/.

    python3 tools/check_wordbase.py [DATA_FOLDER]

DATA_FOLDER defaults to the repository's data/ folder.  Words.txt and
Sentences.txt of each language are held to these rules: file present, UTF-8
without byte-order mark, CR LF line ends, the '#' comment lines first and
then no blank or comment line, no duplicates, the number of entries (at
least 5,000 words; 1,000 to 3,000 sentences), every character typed by the
language's keyboard (tools/keyboards.json, with the AZERTY dead keys ^ and
¨), words in lower case, sentences of 4 to 25 words, and no word or group of
words in the language's profanity lists (tools/wordbase_blocklist.txt
holds the language and SHA-256 of each of their entries).  Every broken rule is reported with the file and
the offending lines, and the last line reads "N passed, M failed" where N and
M count (file, rule) pairs.  The exit code is 0 only when nothing failed.

The rules are stated here on their own: this file shares no code with
gen_wordbase.py, so a mistake in one is caught by the other.
"""

import hashlib
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LANGS = ("EN", "FR", "RU")
FILES = ("Words.txt", "Sentences.txt")
MIN_WORDS = 5000
MIN_SENTENCES, MAX_SENTENCES = 1000, 3000
SENTENCE_WORDS = (4, 25)
MAX_LINE = 400
# Letters typed with a dead key and then the letter's key.
DEAD_KEYS = {"FR": "âêîôûÂÊÎÔÛäëïöüÿÄËÏÖÜŸ"}
SHOWN = 5


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def rule(self, name, where, offenders):
        if offenders:
            self.failed += 1
            for offender in offenders[:SHOWN]:
                print("FAIL %s: %s: %s" % (name, where, offender))
            if len(offenders) > SHOWN:
                print("FAIL %s: %s: ... and %d more" % (name, where, len(offenders) - SHOWN))
        else:
            self.passed += 1


def keyboard(lang):
    with open(ROOT / "tools" / "keyboards.json", encoding="utf-8") as f:
        rows = json.load(f)[lang]["rows"]
    chars = {" "} | set(DEAD_KEYS.get(lang, ""))
    for row in rows:
        for key in row:
            chars.update(c for c in (key.get("u"), key.get("s")) if c)
    return chars


def blocked_hashes(lang):
    """The SHA-256 of the language's entries ("<LANG> <hash>" lines)."""
    path = ROOT / "tools" / "wordbase_blocklist.txt"
    rows = (line.split() for line in path.read_text(encoding="ascii").splitlines())
    return {row[1] for row in rows if len(row) == 2 and row[0] == lang}


def is_blocked(text, hashes):
    return hashlib.sha256(text.encode("utf-8")).hexdigest() in hashes


def check_file(report, path, lang, name, keys, hashes):
    where = str(path)
    report.rule("file present", where, [] if path.is_file() else ["no such file"])
    if not path.is_file():
        return
    raw = path.read_bytes()
    problems = []
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append("byte-order mark")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as err:
        problems.append("not UTF-8: %s" % err)
        text = raw.decode("utf-8", errors="replace")
    report.rule("UTF-8", where, problems)

    report.rule("CR LF line ends", where,
                [] if text.endswith("\r\n") and text.count("\n") == text.count("\r\n")
                and text.count("\r") == text.count("\r\n") else ["a line does not end with CR LF"])
    lines = text.split("\r\n")[:-1] if text.endswith("\r\n") else re.split(r"\r\n|\n|\r", text)

    head = 0
    while head < len(lines) and lines[head].startswith("#"):
        head += 1
    report.rule("comment lines first", where, [] if head > 0 else ["no comment line at the top"])
    entries = lines[head:]
    report.rule("clean lines", where,
                ["line %d: %r" % (head + i + 1, e) for i, e in enumerate(entries)
                 if not e or e != e.strip() or e.startswith("#") or len(e) > MAX_LINE or "\t" in e])

    seen, dups = set(), []
    for e in entries:
        key = e.lower() if name == "Sentences.txt" else e
        if key in seen:
            dups.append(repr(e))
        seen.add(key)
    report.rule("no duplicates", where, dups)

    n = len(entries)
    if name == "Words.txt":
        count_ok, wanted = n >= MIN_WORDS, "at least %d" % MIN_WORDS
    else:
        count_ok, wanted = MIN_SENTENCES <= n <= MAX_SENTENCES, "%d to %d" % (MIN_SENTENCES, MAX_SENTENCES)
    report.rule("count", where, [] if count_ok else ["%d entries, expected %s" % (n, wanted)])

    report.rule("typable", where,
                ["%r: %s" % (e, " ".join("U+%04X" % ord(c) for c in sorted(set(e) - keys)))
                 for e in entries if set(e) - keys])

    if name == "Words.txt":
        report.rule("words", where,
                    [repr(e) for e in entries
                     if e != e.lower() or " " in e or re.search(r"[0-9]", e) or not re.search(r"\w", e)])
        report.rule("no profanity", where, [repr(e) for e in entries if is_blocked(e, hashes)])
    else:
        low, high = SENTENCE_WORDS
        report.rule("sentence length", where,
                    ["%r (%d words)" % (e, len(e.split())) for e in entries if not low <= len(e.split()) <= high])
        bad = []
        for e in entries:
            tokens = re.findall(r"[^\W\d_]+(?:['-][^\W\d_]+)*", e.lower())
            groups = [" ".join(tokens[i:i + k]) for k in (1, 2, 3, 4) for i in range(len(tokens) - k + 1)]
            parts = [p for t in tokens for p in re.split(r"['-]", t)]
            if any(is_blocked(g, hashes) for g in groups + parts):
                bad.append(repr(e))
        report.rule("no profanity", where, bad)


def main(argv):
    if len(argv) > 2:
        print("usage: check_wordbase.py [DATA_FOLDER]", file=sys.stderr)
        return 2
    data = Path(argv[1]) if len(argv) == 2 else ROOT / "data"
    sys.stdout.reconfigure(errors="backslashreplace")
    report = Report()
    for lang in LANGS:
        hashes = blocked_hashes(lang)
        report.rule("profanity list", "tools/wordbase_blocklist.txt", [] if hashes else ["no %s entries" % lang])
        folder = data / lang / "Lessons"
        stray = sorted(p.name for p in folder.iterdir() if p.name not in FILES) if folder.is_dir() else []
        report.rule("no stray files", str(folder), stray)
        keys = keyboard(lang)
        for name in FILES:
            check_file(report, folder / name, lang, name, keys, hashes)
    print("%d passed, %d failed" % (report.passed, report.failed))
    return 0 if report.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
