#!/usr/bin/env python3
"""Check the keyboards of tools/keyboards.json against X's own descriptions
of the same layouts (Debian's xkb-data, /usr/share/X11/xkb/symbols), an
independent source: every character key's plain and Shift characters must be
X's at the same position, and every AltGr character that the JSON file gives
must be X's too, unless it is one of the differences listed below, where
Windows and X differ (the trainer teaches Windows' layouts). A dead key
matches a dead key. Keysym names are read from X's keysymdef.h
(x11proto-dev).

Usage: python3 tools/check_keyboards_xkb.py
Prints one line per difference and ends with "N passed, M failed"; the exit
code is 0 only when nothing failed.
"""
import json
import os
import re
import sys

XKB = '/usr/share/X11/xkb/symbols'
KEYSYMDEF = '/usr/include/X11/keysymdef.h'
# keysym name -> char
ks = {}
for line in (open(KEYSYMDEF, encoding='latin-1') if os.path.exists(KEYSYMDEF) else ()):
    m = re.match(r'#define XK_(\w+)\s+0x([0-9a-fA-F]+)\s*/\*\s*U\+([0-9A-Fa-f]+)', line)
    if m: ks[m.group(1)] = chr(int(m.group(3), 16))
    else:
        m = re.match(r'#define XK_(\w+)\s+0x([0-9a-fA-F]+)', line)
        if m and m.group(1) not in ks:
            v = int(m.group(2), 16)
            if 0x20 <= v < 0x100: ks[m.group(1)] = chr(v)
def sym(name):
    if name.startswith('dead_'): return ('dead', name[5:])
    if re.fullmatch(r'U[0-9A-Fa-f]{4,5}', name): return chr(int(name[1:], 16))
    if re.fullmatch(r'0x[0-9a-fA-F]+', name):
        v=int(name,16); return chr(v-0x1000000) if v>0x1000000 else chr(v)
    return ks.get(name, None if name in ('NoSymbol','VoidSymbol') else '?' + name)
def load(file, variant):
    text = open(os.path.join(XKB, file), encoding='utf-8', errors='replace').read()
    text = re.sub(r'//.*', '', text)
    blocks = {}
    for m in re.finditer(r'xkb_symbols\s+"([^"]+)"\s*\{', text):
        depth, i = 1, m.end()
        while depth:
            depth += {'{': 1, '}': -1}.get(text[i], 0); i += 1
        blocks[m.group(1)] = text[m.end():i - 1]
    default = re.search(r'default[^x]*xkb_symbols\s+"([^"]+)"', text)
    body = blocks[variant or (default.group(1) if default else list(blocks)[0])]
    keys = {}
    for stmt in re.finditer(r'include\s+"([^"]+)"|key\s+<(\w+)>\s*\{([^;]*?)\}\s*;', body, re.S):
        if stmt.group(1):
            for inc in stmt.group(1).split('+'):
                m = re.match(r'(\w+)(?:\(([^)]+)\))?', inc)
                if m.group(1) in ('level3','level5','keypad','eurosign','nbsp','kpdl','shift','capslock','ctrl','compose','group'): continue
                keys.update(load(m.group(1), m.group(2)))
        else:
            name, keydef = stmt.group(2), stmt.group(3)
            keydef = re.sub(r'type\[\w+\]\s*=\s*"[^"]*"\s*,?', '', keydef)
            keydef = re.sub(r'symbols\[\w+\]\s*=', '', keydef)
            groups = re.findall(r'\[([^\]]*)\]', keydef)
            if not groups: continue
            syms = [sym(s.strip()) for s in groups[0].split(',')]
            keys[name] = syms
    return keys

# Each keyboard and the X layout (file, variant) that describes it.
XKB_LAYOUTS = {
    "EN": ("us", "basic"), "EN-UK": ("gb", "basic"), "EN-INTL": ("us", "intl"), "EN-DVORAK": ("us", "dvorak"),
    "EN-COLEMAK": ("us", "colemak"), "EN-COLEMAK-DH": ("us", "colemak_dh"), "FR": ("fr", "basic"),
    "FR-BE": ("be", "basic"), "FR-CH": ("ch", "fr"), "FR-CA": ("ca", "fr"), "FR-BEPO": ("fr", "bepo"),
    "RU": ("ru", "winkeys"), "RU-TYPEWRITER": ("ru", "typewriter"),
}

# Where Windows' layout differs from X's: (keyboard, position, level) -> why.
WINDOWS_DIFFERS = {
    **{("EN-UK", pos, lvl): "Windows' UK layout types the acute vowels and the broken bar with AltGr"
       for pos in ("TLDE", "AD03", "AD07", "AD08", "AD09", "AC01") for lvl in ("ag", "sag")},
    **{("EN-INTL", "AC11", lvl): "Windows' US-International types the acute and the diaeresis with AltGr"
       for lvl in ("ag", "sag")},
    ("FR", "TLDE", "s"): "Windows' AZERTY types nothing with Shift on the 2 key",
    ("FR", "AE02", "ag"): "Windows' AZERTY has a dead tilde there",
    ("FR", "AE07", "ag"): "Windows' AZERTY has a dead grave accent there",
    **{("FR-CH", pos, "ag"): "Windows' Swiss layout types the broken bar, the degree and the section signs with AltGr"
       for pos in ("AE01", "AE04", "AE05")},
    **{("FR-BEPO", pos, "sag"): "the BÉPO driver for Windows has these on Shift and AltGr"
       for pos in ("AD09", "LSGT", "AB01", "AB05")},
    ("RU-TYPEWRITER", "AE08", "ag"): "Windows' Russian layouts type the rouble sign with AltGr+8",
}

# The key between the left Shift and the first letter, where an X layout
# leaves it to the keyboard model's default.
LSGT_DEFAULT = ["<", ">"]


def positions(layout):
    """The X names of the JSON rows' character keys, row by row."""
    iso = layout["geometry"] == "iso"
    return [["TLDE"] + ["AE%02d" % i for i in range(1, 13)],
            ["AD%02d" % i for i in range(1, 13)] + ([] if iso else ["BKSL"]),
            ["AC%02d" % i for i in range(1, 12)] + (["BKSL"] if iso else []),
            (["LSGT"] if iso else []) + ["AB%02d" % i for i in range(1, 11)]]


def compare(kid, layout, xkb):
    problems, checked = [], 0
    for r, names in enumerate(positions(layout)):
        keys = [key for key in layout["rows"][r] if "u" in key]
        if len(keys) != len(names):
            problems.append(f"{kid}: row {r + 1} has {len(keys)} character keys, X's {len(names)}")
            continue
        for key, name in zip(keys, names):
            theirs_all = xkb.get(name) or (LSGT_DEFAULT if name == "LSGT" else [])
            for level, field in enumerate(("u", "s", "ag", "sag")):
                ours = key.get(field)
                if level >= 2 and not ours:
                    continue
                theirs = theirs_all[level] if level < len(theirs_all) else None
                checked += 1
                ours_dead = bool(ours) and field in key.get("dead", [])
                theirs_dead = isinstance(theirs, tuple)
                same = ours_dead and theirs_dead or (not ours_dead and not theirs_dead and (ours or None) == theirs)
                if same or (kid, name, field) in WINDOWS_DIFFERS:
                    continue
                shown = "dead " + theirs[1] if theirs_dead else repr(theirs)
                problems.append(f"{kid} {name} {field}: {'dead ' if ours_dead else ''}{ours!r} here, {shown} in X")
    return problems, checked


def main():
    if not os.path.isdir(XKB) or not os.path.exists(KEYSYMDEF):
        print(f"X's keyboard descriptions are missing ({XKB}, {KEYSYMDEF}): ./kw deps installs xkb-data and x11proto-dev")
        print("0 passed, 1 failed")
        return 1
    data = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "keyboards.json"), encoding="utf-8"))
    passed = failed = 0
    for kid, layout in data.items():
        if kid not in XKB_LAYOUTS:
            print(f"{kid}: no X layout named to compare it with (XKB_LAYOUTS)")
            failed += 1
            continue
        problems, checked = compare(kid, layout, load(*XKB_LAYOUTS[kid]))
        for p in problems:
            print(p)
        failed += len(problems)
        passed += checked - len(problems)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
