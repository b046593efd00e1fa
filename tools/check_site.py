#!/usr/bin/env python3
"""Check the Orvane web site tree that the trainer opens and downloads from.

    python3 tools/check_site.py [SITE_FOLDER]

SITE_FOLDER defaults to the repository's site/ folder, which is served at the
root of the site address.  Checked:

- every expected file exists;
- every HTML file is UTF-8 (no byte-order mark), declares <meta charset="utf-8">
  early in its head, starts with <!DOCTYPE html>, names the language of its
  folder, parses with html.parser with html/head/body/table (and the other
  block containers used) opened and closed in proper nesting, and has a title;
- no page refers to anything outside the site: no absolute URL of any scheme,
  no protocol-relative address, and every relative href/src/action (and CSS
  url()) resolves to an existing file inside the site, with any #fragment
  naming an id of the target page;
- the logo file "Downloads/KW/Logo_Updates.xml": under 500 bytes, ASCII,
  CR LF line ends, the marker "<KeywrightPro>" within its first 500 bytes, one
  well-formed element per line, and the values Text (1 to 99 printable ASCII
  characters), TextColor (#RRGGBB) and LeftIndent (a 16-bit decimal integer)
  as the trainer's line reader extracts them;
- each keyboard page "Hands_Positioning.htm": every letter of the language's
  two hand sets and every digit is on exactly one key; a key carries the class
  "left" exactly when it holds a left-hand letter or a digit 1 to 6 and
  "right" exactly when it holds a right-hand letter or a digit 7 to 0; the
  eight home keys (class "home") are the language's home row; the two colours
  differ and the legend shows both;
- each help page "KW_Help.htm": its key table shows every menu command with
  the exact menu text of the trainer in that language (mnemonic ampersands
  removed) and its shortcut, documents every key of Settings.xml in the first column of a table, and links to
  the keyboard page of its folder;
- the secondary site's path Software/KW/Help is served from the pages below
  Downloads/KW/Help (tools/serve_site.py), and no second copy is stored;
- the release: the version file "Downloads/KW/version.txt" reads exactly as
  the trainer expects, with the project version of CMakeLists.txt; each
  download page "Downloads/KW/Release/<LANG>/Download.htm" shows that version,
  the date and the notes of its section in CHANGELOG.md, a size and a SHA-256,
  the same in every language, the link to the installer and both ways of
  checking the sum on Windows; and where the installer is served
  ("Downloads/KW/kwsetup.exe", written by ./kw release with the figures) its
  size and SHA-256 are the page's. Without it (a fresh clone) the page's
  figures are not compared with a file, and the checker says so.

Every failed check is reported on its own line; the last line reads
"N passed, M failed".  The exit code is 0 only when nothing failed.
"""

import hashlib
import html
import re
import sys
from html.parser import HTMLParser
from pathlib import Path, PurePosixPath
from urllib.parse import unquote

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from harness import facts  # noqa: E402  languages, menus and strings of the trainer's resources
from harness import release  # noqa: E402  the project version and the changelog's sections

LANGS = facts.codes()
PRIMARY = "Downloads/KW/Help"
SECONDARY = "Software/KW/Help"
PAGES = ("KW_Help.htm", "Hands_Positioning.htm")
LOGO = "Downloads/KW/Logo_Updates.xml"

EXPECTED = [LOGO, "index.htm", "order.htm", release.VERSION_FILE] + [
    f"{base}/{lang}/{page}"
    for base in (PRIMARY,)
    for lang in LANGS
    for page in PAGES
] + ["%s/%s/Download.htm" % (release.PAGES, lang) for lang in LANGS]

# Letters of each hand as the trainer's letter sets split them (lower case).
def hand_sets(lang):
    return tuple("".join(ch for ch in letters if ch == ch.lower()) for letters in facts.hand_letters(lang))


LEFT_DIGITS = "123456"
RIGHT_DIGITS = "7890"
HOME_ROW = {
    "EN": ("a", "s", "d", "f", "j", "k", "l", ";"),
    "FR": ("q", "s", "d", "f", "j", "k", "l", "m"),
    "RU": ("ф", "ы", "в", "а", "о", "л", "д", "ж"),
}

# Commands of the menu that the help's key table does not list.
UNDOCUMENTED = {"IDM_PROGRESS"}
# Commands whose menu text the trainer switches at run time, and the string
# it switches to.
SWITCHED = {"IDM_START_TEST": "IDS_STOP_TEST", "IDM_SOUND_ALERT": "IDS_ENABLE_ALERT"}


def menus_of(lang):
    """The trainer's menu in one language, as its resources write it: "&"
    marks the mnemonic, "\t" separates the shortcut (an accelerator's when
    the menu shows none). Each command: popup index, its texts (two when the
    trainer switches the text at run time)."""
    popups, items, language_popup = [], [], None
    for index, popup in enumerate(facts.menu(lang)):
        popups.append(popup.text)
        for item in popup.items:
            if item.command == "IDM_LANGUAGE":
                language_popup = index
                continue
            if item.command in UNDOCUMENTED:
                continue
            text = item.text
            key = facts.shortcut(item.command)
            if "\t" not in text and key:
                text += "\t" + key
            texts = [text] + ([facts.string(lang, SWITCHED[item.command])] if item.command in SWITCHED else [])
            items.append((index, texts))
    return {"popups": popups, "language": facts.string(lang, "IDS_LANGUAGE"),
            "language_popup": language_popup,
            "languages": [facts.string(lang, "IDS_LANG_" + row.name.upper()) for row in facts.languages()],
            "items": items}


ARROW = "▸"

SETTINGS_KEYS = (
    "SaveLastUsed", "Mode", "Language", "BackgroundColor", "AlertEnabled",
    "ShowURLLogo", "ShowSBHints", "Debug", "DropWord", "Sample_Test_EN",
    "Sample_Test_FR", "Sample_Test_RU", "Natural_Word_Count", "Log_Results",
    "H1D_Show", "H2D_Show", "BS_BackgroundColor", "DS_BackgroundColor",
    "DS_InterlacedColor", "DS_Custom", "DS_LHColor", "DS_L2RColor",
    "DS_R2LColor", "DS_RHColor",
)

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
        "meta", "param", "source", "track", "wbr"}
NESTED = {"html", "head", "body", "table", "thead", "tbody", "div", "ul", "ol",
          "nav", "header", "footer", "form", "select", "title", "style",
          "script", "section"}
LINK_ATTRS = {"href", "src", "action", "poster", "data", "formaction", "cite",
              "background", "srcset", "manifest"}
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.\-]*:")
CSS_URL = re.compile(r"url\(\s*(['\"]?)(.*?)\1\s*\)", re.I)


def norm(text):
    return " ".join(text.split())


class Page(HTMLParser):
    """Collects what the checks need from one HTML document."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []            # open elements: (tag, classes)
        self.nest = []             # open elements of NESTED only
        self.errors = []
        self.counts = {}
        self.links = []            # (attribute, value)
        self.ids = set()
        self.styles = []           # CSS text: style blocks and attributes
        self.title = ""
        self.html_lang = None
        self.metas = []
        self.keys = []             # keyboard keys: {"classes", "chars"}
        self.rows = []             # table rows: list of cell texts
        self.row = None
        self.cell = None
        self.legend = set()        # classes of swatches inside .legend

    # -- element tracking
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        self.counts[tag] = self.counts.get(tag, 0) + 1
        for name, value in attrs:
            if value is None:
                continue
            if name in LINK_ATTRS:
                self.links.append((name, value))
            if name == "style":
                self.styles.append(value)
            if name in ("id", "name") and tag != "input" and tag != "select":
                self.ids.add(value)
        if tag == "html":
            self.html_lang = a.get("lang")
        if tag == "meta":
            self.metas.append(a)
        if "key" in classes:
            self.keys.append({"classes": set(classes), "chars": ""})
        if "sw" in classes and any("legend" in c for _, c in self.stack):
            self.legend.add(frozenset(classes))
        if tag == "tr":
            self.row = []
            self.rows.append(self.row)
        if tag in ("td", "th") and self.row is not None:
            self.cell = []
            self.row.append(self.cell)
        if tag in VOID:
            return
        self.stack.append((tag, " ".join(classes)))
        if tag in NESTED:
            self.nest.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.handle_endtag(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if tag in NESTED:
            if not self.nest or self.nest[-1] != tag:
                self.errors.append("</%s> closes %s" % (
                    tag, "<%s>" % self.nest[-1] if self.nest else "nothing"))
            else:
                self.nest.pop()
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break
        if tag in ("td", "th"):
            self.cell = None
        if tag == "tr":
            self.row = None
            self.cell = None

    def handle_data(self, data):
        if self.stack and self.stack[-1][0] == "title":
            self.title += data
        if self.stack and self.stack[-1][0] == "style":
            self.styles.append(data)
        if self.cell is not None:
            self.cell.append(data)
        if self.keys and any("c" in cls.split() for _, cls in self.stack):
            self.keys[-1]["chars"] += data

    def close(self):
        super().close()
        if self.nest:
            self.errors.append("unclosed: " + ", ".join("<%s>" % t for t in self.nest))
        self.rows = [[norm("".join(c)) for c in r] for r in self.rows]


class Checker:
    def __init__(self, root):
        self.root = root
        self.passed = 0
        self.failed = 0
        self.pages = {}

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL %s%s" % (name, ": " + detail if detail else ""))
        return ok

    # -- files
    def files(self):
        for rel in EXPECTED:
            self.check("exists %s" % rel, (self.root / rel).is_file())

    def html_files(self):
        return sorted(p for p in self.root.rglob("*")
                      if p.is_file() and p.suffix.lower() in (".htm", ".html"))

    def parse(self, path):
        rel = path.relative_to(self.root).as_posix()
        raw = path.read_bytes()
        try:
            text = raw.decode("utf-8")
            utf8 = not raw.startswith(b"\xef\xbb\xbf")
        except UnicodeDecodeError as exc:
            text, utf8 = None, False
            self.check("utf-8 %s" % rel, False, str(exc))
            return None
        self.check("utf-8 %s" % rel, utf8, "byte-order mark present")
        page = Page()
        page.feed(text)
        page.close()
        page.text = text
        page.raw = raw
        self.pages[rel] = page
        return page

    def html_basics(self, rel, page):
        head = page.raw[:1024].lower()
        self.check("charset %s" % rel,
                   re.search(rb'<meta\s+charset\s*=\s*["\']?utf-8["\']?\s*/?>', head) is not None
                   and not any("charset" in (m.get("content") or "").lower()
                               and "utf-8" not in (m.get("content") or "").lower()
                               for m in page.metas),
                   'no <meta charset="utf-8"> in the first 1024 bytes')
        self.check("doctype %s" % rel,
                   page.text.lstrip().lower().startswith("<!doctype html>"))
        parts = PurePosixPath(rel).parts
        want = parts[-2].lower() if len(parts) >= 2 and parts[-2] in LANGS else "en"
        self.check("lang %s" % rel, page.html_lang == want,
                   "lang=%r, expected %r" % (page.html_lang, want))
        single = all(page.counts.get(t, 0) == 1 for t in ("html", "head", "body"))
        self.check("structure %s" % rel, single and not page.errors,
                   "; ".join(page.errors) or "html/head/body not exactly once each")
        self.check("title %s" % rel, norm(page.title) != "")

    def local_only(self, rel, page):
        path = self.root / rel
        bad = []
        for m in re.finditer(r"(?i)\b(?:https?|ftp|file)://[^\s\"'<>)]*", page.text):
            bad.append(m.group(0))
        refs = [(a, v.strip()) for a, v in page.links]
        for css in page.styles:
            refs += [("url()", m.group(2).strip()) for m in CSS_URL.finditer(css)]
            if re.search(r"(?i)@import", css):
                bad.append("@import")
        broken = []
        for attr, value in refs:
            if attr == "srcset":
                values = [v.strip().split()[0] for v in value.split(",") if v.strip()]
            else:
                values = [value]
            for v in values:
                if v.startswith("//") or SCHEME.match(v):
                    bad.append("%s=%s" % (attr, v))
                    continue
                problem = self.resolve(path, v)
                if problem == "missing" and (path.parent / v).resolve() == (self.root / release.INSTALLER).resolve():
                    continue  # served once ./kw release has put it there (see release())
                if problem:
                    broken.append("%s=%s (%s)" % (attr, v, problem))
        self.check("no external reference %s" % rel, not bad, ", ".join(bad[:5]))
        self.check("links resolve %s" % rel, not broken, ", ".join(broken[:5]))

    def resolve(self, path, value):
        target, _, frag = value.partition("#")
        target = target.partition("?")[0]
        if target == "":
            dest = path
        else:
            dest = (path.parent / unquote(target)).resolve()
            root = self.root.resolve()
            if root != dest and root not in dest.parents:
                return "outside the site"
            if dest.is_dir():
                return "a folder, not a file"
            if not dest.is_file():
                return "missing"
        if frag:
            rel = dest.resolve().relative_to(self.root.resolve()).as_posix()
            page = self.pages.get(rel)
            if page is None:
                return "fragment into a non-HTML file"
            if unquote(frag) not in page.ids:
                return "no id %r" % frag
        return None

    # -- logo file
    def logo(self):
        path = self.root / LOGO
        if not path.is_file():
            return
        raw = path.read_bytes()
        self.check("logo size", len(raw) < 500, "%d bytes" % len(raw))
        self.check("logo marker", b"<KeywrightPro>" in raw[:500])
        self.check("logo ascii", all(b < 0x80 for b in raw))
        lines = raw.split(b"\r\n")
        ok = raw.endswith(b"\r\n") and all(b"\r" not in l and b"\n" not in l for l in lines)
        self.check("logo CR LF line ends", ok)
        text = raw[:500].decode("latin-1")
        body = [l for l in text.split("\n") if l.strip("\r")]
        malformed = []
        seen = {}
        for line in body:
            line = line.rstrip("\r")
            if line in ("<KeywrightPro>", "</KeywrightPro>"):
                continue
            m = re.fullmatch(r"\s*<([A-Za-z_][A-Za-z0-9_]*)>([^<>]*)</\1>", line)
            if not m:
                malformed.append(line)
            else:
                seen[m.group(1)] = seen.get(m.group(1), 0) + 1
        self.check("logo one element per line", not malformed, repr(malformed[:3]))
        for name in ("Text", "TextColor", "LeftIndent"):
            self.check("logo element %s once" % name, seen.get(name) == 1,
                       "found %d times" % seen.get(name, 0))
        value = lambda name: read_value(text, name)
        t = value("Text")
        self.check("logo Text", 0 < len(t) < 100 and all(0x20 <= ord(c) < 0x7F for c in t),
                   repr(t))
        c = value("TextColor")
        self.check("logo TextColor", re.fullmatch(r"#[0-9A-Fa-f]{6}", c) is not None, repr(c))
        i = value("LeftIndent")
        self.check("logo LeftIndent",
                   re.fullmatch(r"-?[0-9]+", i) is not None and -32768 <= int(i) <= 32767,
                   repr(i))

    # -- keyboard pages
    def keyboard(self, lang, rel, page):
        left, right = hand_sets(lang)
        keys = page.keys
        self.check("keyboard has keys %s" % rel, len(keys) >= 40, "%d keys" % len(keys))
        where = {}
        wrong = []
        for k in keys:
            chars = k["chars"].lower()
            # whitespace between the labels of a key is layout only
            chars = "".join(ch for ch in chars if not ch.isspace())
            sides = set()
            for ch in set(chars):
                if ch in left or ch in LEFT_DIGITS:
                    sides.add("left")
                if ch in right or ch in RIGHT_DIGITS:
                    sides.add("right")
                if ch in left + right + LEFT_DIGITS + RIGHT_DIGITS:
                    where.setdefault(ch, []).append(chars)
            have = k["classes"] & {"left", "right"}
            if len(sides) > 1 or have != sides:
                wrong.append("%r has %s, expected %s" % (
                    chars or "(no character)", sorted(have) or "no side",
                    sorted(sides) or "no side"))
        self.check("key classes %s" % rel, not wrong, "; ".join(wrong[:6]))
        missing = [ch for ch in left + right + LEFT_DIGITS + RIGHT_DIGITS if ch not in where]
        twice = [ch for ch, on in where.items() if len(on) > 1]
        self.check("every hand letter and digit on one key %s" % rel,
                   not missing and not twice,
                   "missing %r, on several keys %r" % ("".join(missing), "".join(twice)))
        homes = [k for k in keys if "home" in k["classes"]]
        found = []
        for k in homes:
            hits = [h for h in HOME_ROW[lang] if h in k["chars"].lower()]
            found.append(hits[0] if len(hits) == 1 else "?" + k["chars"])
        self.check("home keys %s" % rel, sorted(found) == sorted(HOME_ROW[lang]),
                   "found %r" % found)
        css = "\n".join(page.styles)
        colours = {}
        for side in ("left", "right"):
            m = re.search(r"\.key\.%s\s*\{[^}]*background(?:-color)?\s*:\s*([^;}]+)" % side, css)
            colours[side] = m.group(1).strip().lower() if m else None
        self.check("key colours %s" % rel,
                   None not in colours.values() and colours["left"] != colours["right"],
                   repr(colours))
        legend_ok = any("left" in s for s in page.legend) and any("right" in s for s in page.legend)
        self.check("legend %s" % rel, legend_ok)
        self.check("links to help %s" % rel, ("href", "KW_Help.htm") in page.links)

    # -- help pages
    def help_page(self, lang, rel, page):
        menus = menus_of(lang)
        popups = [p.replace("&", "") for p in menus["popups"]]
        missing = []
        wanted = []
        for popup, texts in menus["items"]:
            labels = [t.split("\t")[0].replace("&", "") for t in texts]
            key = texts[0].split("\t")[1] if "\t" in texts[0] else None
            wanted.append(("%s %s %s" % (popups[popup], ARROW, labels[0]), labels[1:], key))
        for entry in menus["languages"]:
            label, key = entry.split("\t")
            wanted.append(("%s %s %s %s %s" % (popups[menus["language_popup"]], ARROW, menus["language"], ARROW, label),
                           [], key))
        for path, others, key in wanted:
            found = False
            for row in page.rows:
                cells = [c for c in row if path in c and all(o in c for o in others)]
                if cells and (key is None or any(key in c for c in row)):
                    found = True
                    break
            if not found:
                missing.append(path + (" / " + " / ".join(others) if others else "")
                               + (" [%s]" % key if key else ""))
        self.check("menu texts and keys %s" % rel, not missing, "; ".join(missing[:6]))
        documented = set()
        for row in page.rows:
            if row:
                documented.update(part.strip() for part in row[0].split(","))
        absent = [k for k in SETTINGS_KEYS if k not in documented]
        self.check("settings keys documented %s" % rel, not absent, ", ".join(absent))
        self.check("links to keyboard %s" % rel, ("href", "Hands_Positioning.htm") in page.links)
        for other in LANGS:
            if other != lang:
                self.check("links to %s help %s" % (other, rel),
                           ("href", "../%s/KW_Help.htm" % other) in page.links)

    # -- the secondary site's help pages: an alias of the primary ones
    def alias(self):
        sys.path.insert(0, str(Path(__file__).resolve().parent))
        from serve_site import resolve_alias
        self.check("no stored copy of the secondary help", not (self.root / SECONDARY).exists())
        for lang in LANGS:
            for page in PAGES:
                served = resolve_alias("/%s/%s/%s" % (SECONDARY, lang, page))
                self.check("secondary %s/%s served from the primary" % (lang, page),
                           served == "/%s/%s/%s" % (PRIMARY, lang, page), served)

    # -- the release: version file, download pages, the installer they describe
    def release(self):
        repo = Path(__file__).resolve().parent.parent
        version = release.version(repo)
        try:
            date, items = release.notes(repo)
        except release.ReleaseError as exc:
            self.check("changelog", False, str(exc))
            return
        path = self.root / release.VERSION_FILE
        if path.is_file():
            self.check("version file", path.read_bytes() == release.version_file_text(version).encode("ascii"),
                       repr(path.read_bytes()[:200]))
        served = self.root / release.INSTALLER
        if served.is_file():
            file_figures = {"size": str(served.stat().st_size),
                            "sha256": hashlib.sha256(served.read_bytes()).hexdigest()}
        else:
            file_figures = None
            print("note: no %s is served: the download pages' size and SHA-256 are not compared with a file "
                  "(./kw release writes both)" % release.INSTALLER)
        seen = []
        for lang in LANGS:
            rel = "%s/%s/Download.htm" % (release.PAGES, lang)
            page = self.pages.get(rel)
            if page is None:
                continue
            figures = {}
            for name in release.FIGURES:
                found = re.findall(r'<(\w+)[^>]*\bid="%s"[^>]*>(.*?)</\1>' % name, page.text, re.S)
                figures[name] = html.unescape(found[0][1].strip()) if len(found) == 1 else None
            seen.append(figures)
            self.check("version %s" % rel, figures["version"] == version, "%r, project %r" % (figures["version"], version))
            self.check("date %s" % rel, figures["date"] == date, "%r, changelog %r" % (figures["date"], date))
            self.check("size %s" % rel, re.fullmatch(r"[1-9][0-9]*", figures["size"] or "") is not None,
                       repr(figures["size"]))
            self.check("sha256 %s" % rel, re.fullmatch(r"[0-9a-f]{64}", figures["sha256"] or "") is not None,
                       repr(figures["sha256"]))
            if file_figures:
                for name, value in file_figures.items():
                    self.check("%s of the installer %s" % (name, rel), figures[name] == value,
                               "page %r, file %r" % (figures[name], value))
            notes = re.search(r'<ul[^>]*\bid="notes"[^>]*>(.*?)</ul>', page.text, re.S)
            shown = [norm(html.unescape(re.sub(r"<[^>]+>", "", li)))
                     for li in re.findall(r"<li>(.*?)</li>", notes.group(1), re.S)] if notes else None
            self.check("notes %s" % rel, shown == [norm(i) for i in items], "page %r" % (shown,))
            self.check("installer link %s" % rel, ("href", "../../kwsetup.exe") in page.links)
            self.check("checksum how-to %s" % rel,
                       "certutil -hashfile kwsetup.exe SHA256" in page.text and "Get-FileHash" in page.text)
        self.check("same figures in every language", all(f == seen[0] for f in seen), repr(seen))

    def run(self):
        self.files()
        for path in self.html_files():
            self.parse(path)
        for rel, page in sorted(self.pages.items()):
            self.html_basics(rel, page)
            self.local_only(rel, page)
        self.logo()
        for lang in LANGS:
            for base in (PRIMARY,):
                rel = "%s/%s/Hands_Positioning.htm" % (base, lang)
                if rel in self.pages:
                    self.keyboard(lang, rel, self.pages[rel])
                rel = "%s/%s/KW_Help.htm" % (base, lang)
                if rel in self.pages:
                    self.help_page(lang, rel, self.pages[rel])
        self.alias()
        self.release()
        print("%d passed, %d failed" % (self.passed, self.failed))
        return 0 if self.failed == 0 else 1


def read_value(text, name):
    """The trainer's line reader: value of the last line holding <name>."""
    tag = "<%s>" % name
    k = len(tag)
    value = ""
    for line in text.split("\n"):
        line = line.rstrip("\r")
        if tag not in line:
            continue
        t = line.lstrip(" ")
        n = len(t)
        length = n - 2 * k - 1
        value = t[k:k + length] if length >= 0 else t[k:]
    return value


def main():
    default = Path(__file__).resolve().parent.parent / "site"
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    if not root.is_dir():
        print("no site folder at %s" % root)
        print("0 passed, 1 failed")
        return 1
    return Checker(root).run()


if __name__ == "__main__":
    sys.exit(main())
