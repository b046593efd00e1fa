#!/usr/bin/env python3
"""The keyboards of the three languages, kept once in tools/keyboards.json.

    python3 tools/keyboards.py generate   # writes progress/keyboard_layouts.inc
    python3 tools/keyboards.py check      # non-zero when anything disagrees

The trainer draws its Keys view from progress/keyboard_layouts.inc, which is
generated from the JSON file; the site's keyboard pages
(site/Downloads/KW/Help/<LANG>/Hands_Positioning.htm, also served
as the secondary site's pages) draw the same keyboards in HTML.
"check" verifies that the generated file is up to date and that every page
shows, row by row, the keys of the JSON file: their widths, their labels
(shifted above unshifted; a letter key shows its capital), their hand classes
("left", "right"), the home keys and the function keys; and that the page's
table of fingers gives every character key the finger of the JSON file.

JSON: per layout a "name", a "geometry" and "rows", each a list of keys, and
"windows": the name Windows gives the layout ("00000409"), when it has one. The
layouts named by a language code (EN, FR, RU) are the trainer's, in that
order; an entry under any other id (say "EN-UK", "FR-BE", "EN-DVORAK") is
generated after them and checked the same way, against the page named by its
"page" when it has one. "geometry" is "ansi" (one-row Enter, a long left
Shift) or "iso" (two-row Enter, a key between the left Shift and the first
letter); the rows themselves lay the keys out, and "check" holds them to it.
"repeats": the characters that the layout types on two keys (Swiss French
types ° with Shift on the key left of 1 and again with AltGr+4); any other
character is on one key at most.

A key that types characters has "u" (unshifted) and "s" (shifted, "" when
none); optional "ag" (with AltGr) and "sag" (with Shift and AltGr), and
"dead": the levels among "u", "s", "ag", "sag" that are dead keys (their
character is a mark put on the next letter, as ^ on AZERTY). A function key
has "label" and, when it types one ("\\t", "\\r", " "), "char", and may have
"ag" and "sag" (BÉPO types _ with AltGr and the space bar). Optional:
"w" width in key widths (default 1), "hand" ("left" or "right"), "home",
"shape" ("enter-top", "enter-bottom": the two-row Enter of the ISO keyboard;
both parts type its character, the caption is on the top part: the trainer
names the bottom part by it and draws it there only), "finger" (one of
FINGERS: the finger that types the key; the lessons teach it and derive their
order from it), "role" ("shift", "backspace", "altgr": a function key the
lessons point at; the AltGr key, typed with the right thumb, only on a layout
with an AltGr layer).

The pages show a key's shifted character above its unshifted one (a letter
key its capital alone) in spans of class "c", its AltGr character in a span
of class "ag" (bottom right, as printed on keycaps) and its Shift+AltGr one
in a span of class "sag" (top right); a dead character's span also has the
class "dead".
"""

import json
import re
import sys
from html.parser import HTMLParser
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from harness import facts  # noqa: E402  the language table of the trainer's sources

ROOT = Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "keyboards.json"
GENERATED = ROOT / "progress" / "keyboard_layouts.inc"
SITE_PAGES = ["site/Downloads/KW/Help/%s/Hands_Positioning.htm"]
LANGS = facts.codes()

# In the order of the rows of the pages' finger tables.
FINGERS = ("left-little", "left-ring", "left-middle", "left-index",
           "right-index", "right-middle", "right-ring", "right-little", "thumb")
FINGER_ENUM = {"left-little": "LeftLittle", "left-ring": "LeftRing", "left-middle": "LeftMiddle",
               "left-index": "LeftIndex", "thumb": "Thumbs", "right-index": "RightIndex",
               "right-middle": "RightMiddle", "right-ring": "RightRing", "right-little": "RightLittle"}
ROLE_ENUM = {"shift": "Shift", "backspace": "Backspace", "altgr": "AltGr"}
# The levels of a character key, in the bits of KeyCap::dead.
LEVELS = ("u", "s", "ag", "sag")

# The site draws a key of width w key units as w * PITCH - GAP pixels.
PITCH = 56
GAP = 4


def load():
    with open(SOURCE, encoding="utf-8") as f:
        return json.load(f)


def unit(ch):
    return "0x%04X" % ord(ch) if ch else "0"


def symbol(layout_id):
    """"EN" gives "En", "EN-UK" "EnUk": part of a C++ name."""
    return "".join(part.capitalize() for part in re.split(r"[^A-Za-z0-9]+", layout_id) if part)


def cpp_string(text):
    return 'u"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def layout_ids(data):
    """The trainer's layouts (one per language, in the language table's
    order), then any others in the file's order."""
    return list(LANGS) + [k for k in data if k not in LANGS]


def layout_language(layout_id):
    """The language of a layout: "EN-DVORAK" is English."""
    return layout_id.split("-")[0]


def dead_mask(key):
    return sum(1 << LEVELS.index(level) for level in key.get("dead", []) if level in LEVELS)


def generate(data):
    out = ["// Generated by tools/keyboards.py from tools/keyboards.json; edit that file and run",
           "//   python3 tools/keyboards.py generate",
           "// Included by progress/keyboard.cpp.",
           ""]
    for lang in layout_ids(data):
        layout = data[lang]
        row_names = []
        enter_caption = "".join(k["label"] for row in layout["rows"] for k in row
                                if k.get("shape") == "enter-top")
        for r, row in enumerate(layout["rows"]):
            name = "k%sRow%d" % (symbol(lang), r)
            row_names.append((name, len(row)))
            out.append("const KeyCap %s[] = {" % name)
            x = 0.0
            for key in row:
                w = float(key.get("w", 1))
                ag, sag = key.get("ag", ""), key.get("sag", "")
                if "label" in key:
                    u, s, label = key.get("char", ""), "", key["label"]
                else:
                    u, s, label = key["u"], key["s"], ""
                hand = {"left": "KeyHand::Left", "right": "KeyHand::Right"}.get(key.get("hand"),
                                                                                "KeyHand::None")
                finger = "KeyFinger::" + FINGER_ENUM.get(key.get("finger"), "None")
                role = "KeyRole::" + ROLE_ENUM.get(key.get("role"), "None")
                if key.get("shape") == "enter-bottom":
                    label, role = enter_caption, "KeyRole::EnterBottom"
                shown = "".join(c for c in (u + s + ag + sag) if c.isprintable() and c != " ") or label
                out.append("    {%s, %s, %.2ff, %.2ff, %s, %s, %s, %s, %s, %s, %s, %d},  // \"%s\"" % (
                    unit(u), unit(s), x, w, hand, "true" if key.get("home") else "false",
                    cpp_string(label), finger, role, unit(ag), unit(sag), dead_mask(key), shown))
                x += w
            out.append("};")
        out.append("const KeyRow k%sRows[] = {" % symbol(lang))
        for name, count in row_names:
            out.append("    {%s, %d}," % (name, count))
        out.append("};")
        out.append("")
    out.append("const KeyboardLayout kLayouts[] = {")
    for lang in layout_ids(data):
        layout = data[lang]
        width = max(sum(float(k.get("w", 1)) for k in row) for row in layout["rows"])
        out.append("    {%s, k%sRows, %d, %.2ff, %s, %d, %s, %s}," % (
            cpp_string(layout["name"]), symbol(lang), len(layout["rows"]), width, cpp_string(lang),
            LANGS.index(layout_language(lang)) + 1, cpp_string(layout.get("windows", "")),
            "true" if layout["geometry"] == "iso" else "false"))
    out.append("};")
    return "\n".join(out) + "\n"


class KeyboardPage(HTMLParser):
    """The keys of the page's div.kb, row by row."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.key = None
        self.span = None
        self.text = ""
        self.in_kb = 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        if tag == "div" and "kb" in classes:
            self.in_kb = 1
            return
        if not self.in_kb:
            return
        if tag == "div":
            self.in_kb += 1
            if "row" in classes:
                self.rows.append([])
            elif "key" in classes:
                m = re.search(r"width:\s*(\d+)px", a.get("style") or "")
                self.key = {"classes": set(classes) - {"key"},
                            "width": int(m.group(1)) if m else None, "c": [], "fn": None,
                            "ag": "", "sag": "", "dead": set()}
                self.rows[-1].append(self.key)
        elif tag == "span" and self.key is not None:
            self.span = classes
            self.text = ""

    def handle_endtag(self, tag):
        if not self.in_kb:
            return
        if tag == "span" and self.span is not None:
            if "c" in self.span:
                self.key["c"].append(self.text)
            elif "fn" in self.span:
                self.key["fn"] = self.text
            for level in ("ag", "sag"):
                if level in self.span:
                    self.key[level] = self.text
            if "dead" in self.span:
                self.key["dead"].add(self.text)
            self.span = None
        elif tag == "div":
            self.in_kb -= 1
            self.key = None

    def handle_data(self, data):
        if self.span is not None:
            self.text += data


def expected_site_key(key):
    """What the page shows for a key of the JSON file."""
    classes = set()
    if key.get("hand"):
        classes.add(key["hand"])
    if key.get("home"):
        classes.add("home")
    if "shape" in key:
        classes.add(key["shape"])
    if "label" in key:
        classes.add("fk")
        if key.get("char") == " ":
            classes.add("space")
        labels = []
        fn = key["label"] or None
    else:
        fn = None
        u, s = key["u"], key["s"]
        if s and u != s and u.upper() == s:
            labels = [s]          # a letter key shows its capital
        elif not s:
            labels = [u]
        else:
            labels = [s, u]       # shifted above unshifted
    width = round(float(key.get("w", 1)) * PITCH - GAP)
    dead = {key[level] for level in key.get("dead", [])}
    return classes, width, labels, fn, key.get("ag", ""), key.get("sag", ""), dead


def check_page(lang, layout, rel):
    path = ROOT / rel
    page = KeyboardPage()
    page.feed(path.read_text(encoding="utf-8"))
    page.close()
    problems = []
    rows = layout["rows"]
    if len(page.rows) != len(rows):
        return ["%s: %d keyboard rows, the table has %d" % (rel, len(page.rows), len(rows))]
    for r, (site_row, row) in enumerate(zip(page.rows, rows)):
        if len(site_row) != len(row):
            problems.append("%s row %d: %d keys, the table has %d" % (rel, r, len(site_row), len(row)))
            continue
        for i, (site_key, key) in enumerate(zip(site_row, row)):
            classes, width, labels, fn, ag, sag, dead = expected_site_key(key)
            got_classes = site_key["classes"] - {"finger"}
            got_fn = site_key["fn"]
            # The space bar's caption adds a hint after a middle dot.
            if got_fn and fn and got_fn.startswith(fn + " \u00b7 "):
                got_fn = fn
            where = "%s row %d key %d" % (rel, r, i)
            if got_classes != classes:
                problems.append("%s: classes %s, expected %s" % (where, sorted(got_classes), sorted(classes)))
            if site_key["width"] != width:
                problems.append("%s: width %s px, expected %d" % (where, site_key["width"], width))
            if site_key["c"] != labels:
                problems.append("%s: labels %r, expected %r" % (where, site_key["c"], labels))
            if got_fn != fn:
                problems.append("%s: caption %r, expected %r" % (where, site_key["fn"], fn))
            if (site_key["ag"], site_key["sag"]) != (ag, sag):
                problems.append("%s: AltGr characters %r, expected %r" % (
                    where, (site_key["ag"], site_key["sag"]), (ag, sag)))
            if site_key["dead"] != dead:
                problems.append("%s: dead characters %s, expected %s" % (
                    where, sorted(site_key["dead"]), sorted(dead)))
    return problems


def check_geometry(lang, layout):
    """ANSI: no two-row Enter, ten character keys after the left Shift; ISO:
    a two-row Enter and one character key more, between the left Shift and
    the first letter."""
    rows = layout["rows"]
    geometry = layout.get("geometry")
    if geometry not in ("ansi", "iso"):
        return ["%s: geometry %r, expected \"ansi\" or \"iso\"" % (lang, geometry)]
    shapes = sorted(k["shape"] for row in rows for k in row if "shape" in k)
    bottom = next((row for row in rows if row and row[0].get("role") == "shift"), None)
    if bottom is None:
        return ["%s: no row starts with a Shift" % lang]
    # Counted, not recognised by its character: on Dvorak the key beside an
    # ANSI Shift is ";", no letter, and the row still has the ANSI ten keys.
    extra = sum(1 for k in bottom if "label" not in k) == 11
    if geometry == "iso" and (shapes != ["enter-bottom", "enter-top"] or not extra):
        return ["%s: an ISO keyboard has a two-row Enter and a key beside the left Shift" % lang]
    if geometry == "ansi" and (shapes or extra):
        return ["%s: an ANSI keyboard has a one-row Enter and ten character keys after the left Shift" % lang]
    return []


def check_table(lang, layout):
    """Each character on one key at most (function keys included; the two
    parts of an ISO Enter are one key; a dead key's mark may also be typed
    outright elsewhere, as AZERTY's AltGr+9 types ^; a key may type one
    character at two levels; the layout's "repeats" are on two keys); a finger on every key
    that types one; hands and roles only where they belong; an AltGr key
    exactly when a key has an AltGr character."""
    problems = check_geometry(lang, layout)
    seen = {}
    roles = []
    altgr_chars = False
    for row in layout["rows"]:
        for key in row:
            finger = key.get("finger")
            if finger is not None and finger not in FINGERS:
                problems.append("%s: unknown finger %r" % (lang, finger))
            if "label" in key:
                if key.get("hand"):
                    problems.append("%s: function key %r has a hand" % (lang, key["label"]))
                chars = [key.get(level, "") for level in ("char", "ag", "sag")]
                if key.get("shape") == "enter-bottom":
                    chars = []
                if any(level in key for level in ("u", "s", "dead")) or (
                        ("ag" in key or "sag" in key) and not key.get("char")):
                    problems.append("%s: function key %r has characters" % (lang, key["label"]))
                if key.get("role"):
                    roles.append(key["role"])
                if (key.get("char") or key.get("role")) and not finger:
                    problems.append("%s: function key %r has no finger" % (lang, key["label"]))
            else:
                dead = key.get("dead", [])
                for level in dead:
                    if level not in LEVELS or not key.get(level):
                        problems.append("%s: key %r has no %r to be dead" % (lang, key["u"], level))
                chars = [key.get(level, "") for level in LEVELS if level not in dead]
                if key.get("role"):
                    problems.append("%s: character key %r has a role" % (lang, key["u"]))
                if not finger:
                    problems.append("%s: key %r has no finger" % (lang, key["u"]))
            altgr_chars = altgr_chars or bool(key.get("ag") or key.get("sag"))
            for ch in dict.fromkeys(chars):
                if len(ch) > 1:
                    problems.append("%s: %r is more than one character" % (lang, ch))
                if ch:
                    seen[ch] = seen.get(ch, 0) + 1
    repeats = layout.get("repeats", "")
    for ch, keys in seen.items():
        if keys > 1 and ch not in repeats:
            problems.append("%s: %r on %d keys" % (lang, ch, keys))
    for ch in repeats:
        if seen.get(ch, 0) != 2:
            problems.append("%s: repeated %r is on %d key(s), expected 2" % (lang, ch, seen.get(ch, 0)))
    expected = ["backspace", "shift", "shift"]
    if altgr_chars:
        expected = ["altgr"] + expected
    if sorted(roles) != expected:
        problems.append("%s: roles %r, expected %r" % (lang, sorted(roles), expected))
    return problems


class FingerTable(HTMLParser):
    """The cells of the table after the page's "fingers" heading, row by row."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.state = 0  # 0 before the heading, 1 after it, 2 in its table, 3 done
        self.rows = []
        self.cell = None

    def handle_starttag(self, tag, attrs):
        if tag == "h2" and dict(attrs).get("id") == "fingers" and self.state == 0:
            self.state = 1
        elif tag == "table" and self.state == 1:
            self.state = 2
        elif self.state == 2 and tag == "tr":
            self.rows.append([])
        elif self.state == 2 and tag == "td":
            self.cell = ""

    def handle_endtag(self, tag):
        if self.state == 2 and tag == "td" and self.cell is not None:
            self.rows[-1].append(self.cell.strip())
            self.cell = None
        elif self.state == 2 and tag == "table":
            self.state = 3

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def check_fingers(lang, layout, rel):
    """The page's table names, per finger, the home key and the character keys
    it also types ("` 1 Q Z, Tab, ..."; a character in brackets is the
    unshifted one of a key named by its digit); every character key of the
    JSON file is in the row of its finger and in no other."""
    page = FingerTable()
    page.feed((ROOT / rel).read_text(encoding="utf-8"))
    page.close()
    rows = [r for r in page.rows if len(r) == 3]
    if len(rows) != len(FINGERS):
        return ["%s: %d rows in the finger table, expected %d" % (rel, len(rows), len(FINGERS))]
    named = {}
    for finger, (_, home, also) in zip(FINGERS, rows):
        tokens = [home]
        if finger != "thumb":
            tokens += [t[1:-1] if len(t) > 2 and t[0] == "(" and t[-1] == ")" else t
                       for t in also.split(", ")[0].split(" ")]
        for t in tokens:
            named.setdefault(t, set()).add(finger)
    problems = []
    for row in layout["rows"]:
        for key in row:
            if "label" in key:
                if key.get("char") == " " and named.get(key["label"]) != {key.get("finger")}:
                    problems.append("%s: the space bar's finger %r, the table says %r" % (
                        rel, key.get("finger"), named.get(key["label"])))
                continue
            says = set()
            for name in {key["u"], key["s"], key["u"].upper()} - {""}:
                says |= named.get(name, set())
            if says != {key.get("finger")}:
                problems.append("%s: key %r has finger %r, the table says %s" % (
                    rel, key["u"] + key["s"], key.get("finger"), sorted(says)))
    return problems


def main(argv):
    if len(argv) != 2 or argv[1] not in ("generate", "check"):
        print("usage: keyboards.py generate|check", file=sys.stderr)
        return 2
    data = load()
    text = generate(data)
    if argv[1] == "generate":
        GENERATED.write_text(text, encoding="utf-8", newline="\n")
        print("wrote %s" % GENERATED.relative_to(ROOT))
        return 0
    problems = []
    if not GENERATED.exists() or GENERATED.read_text(encoding="utf-8") != text:
        problems.append("%s is not what tools/keyboards.json generates: run "
                        "python3 tools/keyboards.py generate" % GENERATED.relative_to(ROOT))
    for lang in layout_ids(data):
        problems += check_table(lang, data[lang])
        pages = [pattern % lang for pattern in SITE_PAGES] if lang in LANGS else [data[lang]["page"]] if "page" in data[lang] else []
        for page in pages:
            problems += check_page(lang, data[lang], page)
            problems += check_fingers(lang, data[lang], page)
    for p in problems:
        print("FAIL " + p)
    print("keyboards: %d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
