"""What the trainer's sources say once, read for every script: the language
table (base/languages.def), the window sizes (base/geometry.h), the string
tables, menus and dialog captions of resources/*.rc by the ids of
resources/resource.h, the accelerators, and the hand letter sets.

Nothing is read until asked for; each file is read once.
"""
import functools
import os
import re
from collections import namedtuple

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RESOURCES = os.path.join(ROOT, "resources")


def _read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as f:
        return f.read()


# ------------------------------------------------------------- languages ----

Language = namedtuple("Language", "number code langid layout xkb name")
_LANGUAGE_ROW = re.compile(
    r'^KW_LANGUAGE\((\d+), "(\w+)", (0x[0-9A-Fa-f]+), "(\w+)", "(\w+)", "([^"]+)"\)', re.M)


@functools.lru_cache(maxsize=None)
def languages():
    """The rows of base/languages.def in table order."""
    rows = [Language(int(m.group(1)), m.group(2), int(m.group(3), 16), m.group(4), m.group(5), m.group(6))
            for m in _LANGUAGE_ROW.finditer(_read("base", "languages.def"))]
    if not rows:
        raise RuntimeError("no language rows in base/languages.def")
    return tuple(rows)


def codes():
    """EN, FR, RU: the folder and setting suffix of each language."""
    return tuple(row.code for row in languages())


def language(code):
    """The row of one language by its code."""
    for row in languages():
        if row.code == code:
            return row
    raise KeyError(code)


def language_numbered(number):
    for row in languages():
        if row.number == number:
            return row
    raise KeyError(number)


# -------------------------------------------------------------- geometry ----

@functools.lru_cache(maxsize=None)
def geometry():
    """The plain integer constants of base/geometry.h by name (kStartHeight: 820...)."""
    values = {m.group(1): int(m.group(2))
              for m in re.finditer(r"^constexpr int (k\w+) = (\d+);", _read("base", "geometry.h"), re.M)}
    for name in ("kStartHeight", "kTestCompactWidth", "kTestExpandedWidth"):
        if name not in values:
            raise RuntimeError(f"{name} is not in base/geometry.h")
    return values


# ------------------------------------------------------------------- ids ----

@functools.lru_cache(maxsize=None)
def ids():
    """The numeric ids of resources/resource.h by name."""
    return {m.group(1): int(m.group(2), 0)
            for m in re.finditer(r"^#define (\w+) ((?:0x)?[0-9A-Fa-f]+)\b", _read("resources", "resource.h"), re.M)}


# ------------------------------------------------------ resource scripts ----

# A token of a resource script: a quoted string (quotes doubled inside), a
# word, a number or a punctuation mark; comments and blanks between.
_TOKEN = re.compile(r'\s+|//[^\n]*|"((?:[^"]|"")*)"|([\w.+|]+)|(.)', re.S)
_ESCAPES = {"t": "\t", "n": "\n", "r": "\r", "\\": "\\", "a": "\a", '"': '"'}


def _unquote(body):
    text = body.replace('""', '"')
    return re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), "\\" + m.group(1)), text)


class _Str(str):
    """A quoted string token, told apart from a word."""


def _tokens(text):
    out = []
    for m in _TOKEN.finditer(text):
        if m.group(1) is not None:
            out.append(_Str(_unquote(m.group(1))))
        elif m.group(2) is not None:
            out.append(m.group(2))
        elif m.group(3) is not None:
            out.append(m.group(3))
    return out


def _script(code):
    return _read("resources", f"lang_{code.lower()}.rc")


def _block(tokens, at):
    """The tokens between the BEGIN at tokens[at] and its END, and the index
    after that END."""
    assert tokens[at] in ("BEGIN", "{"), tokens[at]
    depth, i = 0, at
    while True:
        if tokens[i] in ("BEGIN", "{"):
            depth += 1
        elif tokens[i] in ("END", "}"):
            depth -= 1
            if depth == 0:
                return tokens[at + 1:i], i + 1
        i += 1


@functools.lru_cache(maxsize=None)
def macros():
    """The build's macros that the string tables use: the version."""
    m = re.search(r"^project\(\w+ VERSION (\d+)\.(\d+)\.(\d+)", _read("CMakeLists.txt"), re.M)
    return {"KW_VERSION_SHORT": f"{m.group(1)}.{m.group(2)}"}


def parse_strings(script, macro_values):
    """The STRINGTABLE entries of a resource script: {IDS_NAME: text}.
    Adjacent strings are joined, a macro between them replaced by its value."""
    tokens = _tokens(script)
    table = {}
    i = 0
    while i < len(tokens):
        if tokens[i] == "STRINGTABLE" and not isinstance(tokens[i], _Str):
            body, i = _block(tokens, tokens.index("BEGIN", i))
            name, text = None, None
            for tok in body + [None]:
                if tok is None or (not isinstance(tok, _Str) and tok.startswith("IDS_")):
                    if name:
                        table[name] = text
                    name, text = tok, ""
                elif name:
                    text += tok if isinstance(tok, _Str) else macro_values[tok]
            continue
        i += 1
    return table


@functools.lru_cache(maxsize=None)
def strings(code):
    """The string table of one language: {IDS_NAME: text}."""
    table = parse_strings(_script(code), macros())
    if "IDS_TITLE" not in table:
        raise RuntimeError(f"no string table in resources/lang_{code.lower()}.rc")
    return table


def string_ids(code):
    """The string table of one language by numeric id: {1026: text}."""
    numbers = ids()
    return {numbers[name]: text for name, text in strings(code).items()}


def string(code, name):
    """One text of a language's string table by its id's name."""
    return strings(code)[name]


MenuItem = namedtuple("MenuItem", "text command")   # command: the IDM_ name
Popup = namedtuple("Popup", "text items")


def _menu_items(body):
    items, i = [], 0
    while i < len(body):
        if body[i] == "POPUP":
            inner, after = _block(body, i + 2)
            items.append(Popup(body[i + 1], _menu_items(inner)))
            i = after
        elif body[i] == "MENUITEM" and body[i + 1] == "SEPARATOR":
            i += 2
        elif body[i] == "MENUITEM":
            items.append(MenuItem(body[i + 1], body[i + 3]))  # text , id
            i += 4
        else:
            i += 1
    return items


def parse_menu(script):
    """The first MENU of a resource script: its popups, each with its items
    (separators left out), as written ('&' marks the mnemonic, a tab comes
    before the shortcut)."""
    tokens = _tokens(script)
    at = tokens.index("MENU")
    body, _ = _block(tokens, tokens.index("BEGIN", at))
    return tuple(_menu_items(body))


@functools.lru_cache(maxsize=None)
def menu(code):
    """A language's main menu."""
    items = parse_menu(_script(code))
    if not items:
        raise RuntimeError(f"no menu in resources/lang_{code.lower()}.rc")
    return items


Accelerator = namedtuple("Accelerator", "key command flags")


def parse_accelerators(text):
    """The ACCELERATORS table of a resource script in order: key ('?', 'O',
    'VK_F6'), command (IDM_ name) and flags (ALT, CONTROL, VIRTKEY...)."""
    body = re.search(r"^\w+ ACCELERATORS\s*\nBEGIN\n(.*?)^END", text, re.M | re.S).group(1)
    rows = []
    for line in body.splitlines():
        parts = [p.strip() for p in line.split("//")[0].split(",")]
        if len(parts) >= 2:
            key = _unquote(parts[0][1:-1]) if parts[0].startswith('"') else parts[0]
            rows.append(Accelerator(key, parts[1], tuple(parts[2:])))
    return tuple(rows)


@functools.lru_cache(maxsize=None)
def accelerators():
    """The trainer's accelerators."""
    return parse_accelerators(_read("resources", "kwp.rc"))


def shortcut(command, table=None):
    """The first accelerator of a command as a menu shows it ('Alt+?',
    'Ctrl+O', 'F6'), or None."""
    for acc in table if table is not None else accelerators():
        if acc.command == command:
            key = acc.key[3:] if acc.key.startswith("VK_") else acc.key
            mods = [name for flag, name in (("CONTROL", "Ctrl"), ("SHIFT", "Shift"), ("ALT", "Alt"))
                    if flag in acc.flags]
            return "+".join(mods + [key])
    return None


@functools.lru_cache(maxsize=None)
def dialog_captions():
    """The captions of the dialog templates of resources/dialogs.rc, by the
    dialog's IDD_ name."""
    captions, dialog = {}, None
    for line in _read("resources", "dialogs.rc").splitlines():
        m = re.match(r"^(IDD_\w+) DIALOG", line)
        if m:
            dialog = m.group(1)
        m = re.match(r'^CAPTION "((?:[^"]|"")*)"', line)
        if m and dialog:
            captions[dialog] = _unquote(m.group(1))
    return captions


def hand_letters(code):
    """The left-hand and right-hand letters of a language, as the trainer
    splits words by them (lower and upper case)."""
    return string(code, "IDS_LEFT_HAND_LETTERS"), string(code, "IDS_RIGHT_HAND_LETTERS")
