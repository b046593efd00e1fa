"""What the end-to-end scenarios share: the table of what each language types
and expects, and the steps of typing a drill or a test and reading what the
trainer left on disk."""
import csv
import io
import os
import subprocess

from harness import facts
from harness.trainer import write_utf16
from harness.wait import check
from harness.x11 import colours, focused, window_box, window_gone, window_shown


class Lang:
    """What the scenarios of one language type and expect."""

    def __init__(self, code, prime, wrong, mode1, mode2, test, custom, progress):
        row = facts.language(code)
        self.code = code                 # folder and setting suffix: EN, FR, RU
        self.number = str(row.number)    # the Language setting
        self.keymap = row.xkb            # X keyboard layout the trainer runs under
        self.prime = prime
        self.wrong = wrong        # a letter typed for a mistake
        text = facts.strings(code)
        self.title = text["IDS_TITLE"]             # the main window's title
        self.stats = text["IDS_DETAILED_STATS"]    # the statistics window's title
        # results log: time spent, characters, total errors
        self.captions = (text["IDS_TIME_SPENT"], text["IDS_CHARACTERS"], text["IDS_TOTAL_ERRORS"])
        self.mode1 = mode1        # (typed with a wrong last key, the rest of the word)
        self.mode2 = mode2
        self.test = test          # (sample file, its text or None for a shipped one)
        self.custom = custom      # (text, the two words mistyped in it)
        # (text, words mistyped in it, the letters of them that become weak
        # keys, a word already in the custom list or None)
        self.progress = progress
        self.progress_title = text["IDS_PROGRESS_TITLE"]  # the Progress window's title


LANGS = {
    # "bex"/"afx" are off every list; "beverage" is a left-hand word,
    # "afternoon" a left-to-right one.
    "EN": Lang("EN", None, "q",
               ("bex", "verage "), ("afx", "ternoon "),
               ("BOR_Amendment_I.txt", None),
               (None, ("law", "speech")),
               # t and e are typed 20+ times, o fewer: o has a mistake but is
               # no weak key. No custom list yet: nothing is asked.
               ("Ten tired men went to the store to get some more tea.\r\n"
                "The tall tower stood over the dense wet forest,\r\n"
                "and the toddler told the otter to rest at home.",
                ("stood", "men", "forest"), "te", None)),
    # The French layout puts é, è, à, ç and ù on keys of their own.
    # "garage" is a left-hand word, "station" a left-to-right one.
    "FR": Lang("FR", None, "q",
               ("gax", "rage "), ("stx", "ation "),
               ("Examen.txt", "Un été à la mer, le garçon lit près de sa mère.\r\n"
                              "Où est la clé ? Là, sur la table."),
               ("Le chat dort près du feu, le chien garde la cour.\r\nLa nuit tombe.",
                ("dort", "garde")),
               # e and a 20+ times, u once; the custom list has a word, so
               # the drill asks before replacing it.
               ("Le petit chat de la mère reste assis sur la terre.\r\n"
                "Elle va à la gare avec sa tante, la table est calme.\r\n"
                "Le matin, la dame et sa chatte partent tard pour la plage.",
                ("petit", "gare", "sur"), "ea", "hibou")),
    # "болото" is a right-hand word, "паспорт" a left-to-right one.
    "RU": Lang("RU", "shift", "ъ",
               ("боф", "лото "), ("паф", "спорт "),
               ("Sample3.txt", None),
               ("Мир и дом, лес и сад у реки.\r\nЛес шумит, луг цветёт.", ("лес", "сад")),
               # а and е 20+ times, у twice; a custom list to replace.
               ("Мама мыла раму, а папа пил чай на веранде.\r\n"
                "Сегодня тепло, мы едем на озеро с сестрой и братом.\r\n"
                "Вечером на небе светит луна, а в поле темнеет трава,\r\n"
                "и ветер веет над садом, а мама спит.",
                ("папа", "тепло", "луна"), "ае", "шмыг")),
}


# The caption of the hint dialogs after a test and after a custom list.
HINTS = facts.dialog_captions()["IDD_STATS_HINT"]


def prime_typing(t, key):
    """Under the Russian layout Wine loses the first key typed after start
    (its own Notepad too): a key that types nothing (Shift) goes first."""
    if key:
        t.key(key)


def drill_with_a_mistake(t, wrong, rest):
    """Types wrong (its last key off every list), erases that key with
    BackSpace and completes the word with rest; the word found is then
    selected in a list, whose highlighted row shows on the screen."""
    before = t.shot("before")
    t.type(wrong)
    t.key("BackSpace")
    t.type(rest)
    # The selected row is drawn in the highlight colour: a block of some
    # colour grows by its size.
    was = colours(before, 0, 0, 1280, 1024)

    def highlighted(shot):
        grown = {c: n - was.get(c, 0) for c, n in colours(shot, 0, 0, 1280, 1024).items()}
        return max(grown.values()) > 1000

    t.shot_when("selected", highlighted, "no highlighted row appeared in the list")
    check(t.alive(), "the trainer is gone after a wrong key")


def sample_text(t, *parts):
    """The text of a sample test of the installation, without its mark."""
    return t.read(*parts).decode("utf-16-le").lstrip("\ufeff")


def write_sample(t, lang, name, text):
    """Puts a sample text (UTF-16LE with its mark) into a language's tests
    folder."""
    write_utf16(t.path(lang, "Tests", name), text)


def use_sample(t, lang, name, text=None):
    """Makes a sample text, written first when given, the last used one of
    its language; returns its text."""
    if text is not None:
        write_sample(t, lang, name, text)
    t.set_setting(f"Sample_Test_{lang}", name)
    return sample_text(t, lang, "Tests", name)


def type_test(t, text, wrong="q", mistakes=()):
    """Types a sample text with the Enter key at its line breaks; in the
    first occurrence of each word of mistakes the second letter is first
    mistyped, then erased with BackSpace. (A word's figures are those of its
    last occurrence: a mistyped word should occur once.)"""
    pending = list(mistakes)
    typed = ""  # typed in one go when a key press comes between

    def flush():
        nonlocal typed
        if typed:
            t.type(typed, delay_ms=25)
            typed = ""

    lines = text.split("\r\n")
    for i, line in enumerate(lines):
        for j, word in enumerate(line.split(" ")):
            if j:
                typed += " "
            bare = word.rstrip(",.;")
            if bare in pending:
                pending.remove(bare)
                typed += word[0] + wrong
                flush()
                t.key("BackSpace")
                typed += word[1:]
            else:
                typed += word
        flush()
        if i < len(lines) - 1:
            t.key("Return")
    check(not pending, f"the text has none of {pending}")


def hint(t, failure):
    """Waits for the hint window and its focus; returns its id."""
    shown = window_shown(f"^{HINTS}$", failure)
    focused(shown, f"{failure}: it never had the keyboard focus")
    return shown


def finish_test(t):
    """After the last key of a test: the hint shows and Escape closes it."""
    hint(t, "the hint after the test did not show")
    t.shot("completed")
    t.key("Escape")
    window_gone(f"^{HINTS}$", "the hint did not close")


def excerpt(text):
    """The log's excerpt of a test: the text up to its third blank (None
    for a text of fewer blanks)."""
    at = -1
    for _ in range(3):
        at = text.find(" ", at + 1)
        if at < 0:
            return None
    return text[:at] + "..."


def check_log_entry(t, text, captions, errors=0):
    """Checks that ResultsLog.txt holds one entry, in the given captions, for
    a test of text typed with the given number of errors; returns the log."""
    spent, chars, total = captions
    log = t.file_becomes(("ResultsLog.txt",), lambda data: spent.encode("utf-8") in data,
                         "no entry was written to ResultsLog.txt").decode("utf-8")
    check(log.count(spent) == 1, f"one entry expected in ResultsLog.txt:\n{log}")
    check(f"{total} {errors}\r\n" in log, f"the log entry does not show {errors} errors:\n{log}")
    # The last character is judged before it is inserted: the text less one.
    breaks = text.count("\r\n")
    characters = len(text) - 1 - 2 * breaks + 1
    check(f"{chars} {characters}\r\n" in log, f"the log does not count {characters} characters:\n{log}")
    if excerpt(text):
        check(f'("{excerpt(text)}")' in log, f"the log entry lacks the excerpt:\n{log}")
    return log


def word_dump():
    return os.path.join(os.environ.get("WINEPREFIX", ""), "drive_c", "TestResults.txt")


def shot_of_rows(t, label):
    """A screenshot once the statistics window shows its rows: every other
    row is drawn in beige, which nothing else on the screen is (Wine may take
    seconds to paint a long list on a busy machine)."""
    return t.shot_when(label, lambda shot: colours(shot, 0, 0, 1280, 1024).get("#F5F5DC", 0) > 2000,
                       "the statistics show no rows")


def history_rows(t):
    """The rows of History.csv (without its header), as lists of fields."""
    data = t.read_or_none("History.csv")
    if data is None:
        return []
    rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
    check(rows and rows[0][:4] == ["Date", "Language", "Sample", "Ended"], f"History.csv begins {rows[:1]!r}")
    return rows[1:]


def read_key_stats(data):
    """KeyStats_<LANG>.txt as {expected: (presses, errors, {typed instead: times})}."""
    lines = data.decode("ascii").split("\r\n")
    check(lines[0] == "Keywright key statistics 1" and lines[-1] == "", f"the key statistics read {lines[:2]!r}")
    stats = {}
    for line in lines[1:-1]:
        fields = line.split(" ")
        instead = {}
        for pair in fields[5:]:
            code, times = pair.split(":")
            instead[chr(int(code[2:], 16))] = int(times)
        stats[chr(int(fields[0][2:], 16))] = (int(fields[1]), int(fields[2]), instead)
    return stats


def region_changed(before, window):
    """A test of screenshots: whether the window's part differs from before's."""
    x, y, w, h = window_box(window)

    def changed(shot):
        crop = ["-crop", f"{w}x{h}+{x}+{y}", "+repage", "rgb:-"]
        return (subprocess.run(["convert", shot, *crop], stdout=subprocess.PIPE).stdout !=
                subprocess.run(["convert", before, *crop], stdout=subprocess.PIPE).stdout)
    return changed


def open_sample(t, name):
    """Chooses a sample text through Ctrl+O and the Open dialog."""
    t.key("ctrl+o")
    dialog = window_shown("^(Open|Ouvrir|Открыть)$", "the Open dialog did not show")
    focused(dialog, "the Open dialog did not get the keyboard focus")
    t.shot("open-dialog")
    t.type(name)
    t.key("Return")
    window_gone("^(Open|Ouvrir|Открыть)$", "the Open dialog stayed")


def browser_log(build):
    return os.path.join(build.out, "browser.log")


def record_browser(build):
    """Wine's browser becomes a script that notes each address it is given:
    no real browser starts (nor reaches any address). .htm files open with
    it, as they open with the default browser on Windows."""
    script = os.path.join(build.out, "browser.sh")
    log_path = browser_log(build)
    if os.path.exists(log_path):
        os.remove(log_path)
    with open(script, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{log_path}"\n')
    os.chmod(script, 0o755)
    with open(os.path.join(build.out, "reg.log"), "ab") as log:
        for key in (["HKCU\\Software\\Wine\\WineBrowser", "/v", "Browsers", "/d", script],
                    ["HKCR\\.htm", "/ve", "/d", "htmlfile"]):
            subprocess.run(["wine", "reg", "add", *key, "/f"], stdout=log, stderr=log)


def opened_in_browser(build, path):
    """Whether the file at path exists and went to the browser."""
    log_path = browser_log(build)
    if not os.path.exists(path) or not os.path.exists(log_path):
        return False
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return any(line.strip() == "file://" + path for line in f)
