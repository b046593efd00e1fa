#!/usr/bin/env python3
"""End-to-end scenarios: the real KWP.exe, installed by the real kwsetup.exe,
run in Wine inside a virtual desktop on an X display, typed at with xdotool,
and judged by the files it leaves and by screenshots.

    kwe2e.py ROOT [--build win64|win32] [SCENARIO ...]
    kwe2e.py --shoot-window TITLE_PATTERN PNG

Needs DISPLAY (an Xvfb of at least 1280x1024), WINEPREFIX and HOME set by the
caller (./kw test does it). Ends with a line 'N passed, M failed'.

Every step waits for a condition (a window, the keyboard focus, a title, a
file's bytes, the screen), never for a fixed time: CI shares two cores with
whatever else runs, and a step may take seconds there.
"""
import csv
import io
import os
import shutil
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import languages  # noqa: E402  the language table of base/languages.def

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith("-") else ".")
BUILD = "win64"
BIN = os.path.join(ROOT, "build", BUILD, "bin")
OUT = os.path.join(ROOT, "build", "e2e", BUILD)
SHOTS = os.path.join(ROOT, "build", "screenshots", "e2e", BUILD)
PAGES = os.path.join(ROOT, "build", "pages")
BROWSER_LOG = os.path.join(OUT, "browser.log")

# How long a condition may take: generous, since on a loaded machine Wine
# may take many seconds to start or to paint, yet a hang still ends the run.
WAIT = 60
START_WAIT = 120


def use_build(build):
    global BUILD, BIN, OUT, SHOTS, BROWSER_LOG
    BUILD = build
    BIN = os.path.join(ROOT, "build", build, "bin")
    OUT = os.path.join(ROOT, "build", "e2e", build)
    SHOTS = os.path.join(ROOT, "build", "screenshots", "e2e", build)
    BROWSER_LOG = os.path.join(OUT, "browser.log")


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kw)


def xdotool(*args):
    return run(["xdotool", *args]).stdout.decode(errors="replace").strip()


def colours(shot, x, y, width, height):
    """Pixel counts by colour ('#RRGGBB') of a region of a screenshot."""
    out = run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
               "-format", "%c", "histogram:info:-"]).stdout.decode(errors="replace")
    counts = {}
    for line in out.splitlines():
        line = line.strip()
        if ":" not in line or "#" not in line:
            continue
        count = int(line.split(":", 1)[0])
        colour = line[line.index("#"):line.index("#") + 7].upper()
        counts[colour] = counts.get(colour, 0) + count
    return counts


def windows_named(pattern):
    return xdotool("search", "--onlyvisible", "--name", pattern).split()


def keymap():
    """The X keyboard layout in force."""
    for line in run(["setxkbmap", "-query"]).stdout.decode(errors="replace").splitlines():
        if line.startswith("layout:"):
            return line.split(":", 1)[1].strip()
    return None


def set_keymap(layout):
    # Always set and read back: an X server that resets when its last client
    # leaves (one without -noreset) would silently bring back its default.
    run(["setxkbmap", layout])
    wait_for(lambda: keymap() == layout, lambda _: f"the X keyboard layout is {keymap()!r}, not {layout!r}")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(condition, failure, timeout=WAIT, interval=0.2):
    """Polls condition until it returns a true value, and returns that value.
    Past the timeout, fails with failure: a text, or a function of the last
    value that says what was seen instead."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            text = failure(value) if callable(failure) else failure
            raise Failure(f"{text} (waited {timeout} s)")
        time.sleep(interval)


def window_shown(pattern, failure, timeout=WAIT):
    """Waits for a window whose title matches pattern; returns its id."""
    return wait_for(lambda: windows_named(pattern), failure, timeout)[0]


def window_gone(pattern, failure, timeout=WAIT):
    wait_for(lambda: not windows_named(pattern), failure, timeout)


# The caption colour of the active window in Wine's default theme.
ACTIVE_CAPTION = bytes((0x32, 0x96, 0xFA))


def caption_active(window):
    """Whether Wine draws the window's caption as the active one's: a row
    through the caption, between the icon and the buttons, is mostly of the
    active colour."""
    # xwininfo, not xdotool: xdotool counts a child window's offset twice.
    info = {}
    for line in run(["xwininfo", "-id", window]).stdout.decode(errors="replace").splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    try:
        x, y = int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"])
        width = int(info["Width"])
    except (KeyError, ValueError):
        return False
    left, span = x + 30, max(width - 120, 10)
    row = subprocess.run(["import", "-window", "root", "-crop", f"{span}x1+{left}+{y + 10}",
                          "-depth", "8", "rgb:-"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    pixels = [row[i:i + 3] for i in range(0, len(row) - 2, 3)]
    return bool(pixels) and sum(p == ACTIVE_CAPTION for p in pixels) * 2 > len(pixels)


def focused(window, failure, timeout=WAIT):
    """Waits until window is the active one, which gets the keys: keys typed
    before then would go to whichever window was. Wine mostly puts the X
    focus on it; when it does not, its caption drawn active tells."""
    wait_for(lambda: xdotool("getwindowfocus") == window or caption_active(window), failure, timeout)


def screen():
    """The screen's pixels, raw RGB."""
    return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


def caret_only(a, b, width=1280):
    """Whether two screens differ at most in a box of a blinking caret (4 by
    40 pixels)."""
    if len(a) != len(b):
        return False
    stride = 3 * width
    rows = [y for y in range(len(a) // stride)
            if a[y * stride:(y + 1) * stride] != b[y * stride:(y + 1) * stride]]
    if not rows:
        return True
    if rows[-1] - rows[0] >= 40:
        return False
    left, right = stride, 0
    for y in rows:
        ra, rb = a[y * stride:(y + 1) * stride], b[y * stride:(y + 1) * stride]
        left = min(left, next(i for i in range(stride) if ra[i] != rb[i]))
        right = max(right, next(j for j in range(stride - 1, -1, -1) if ra[j] != rb[j]))
        if right // 3 - left // 3 >= 4:
            return False
    return True


def settle(failure="the screen kept changing", timeout=WAIT):
    """Waits until the screen holds still over half a second, but for a
    blinking caret: the last paint is done."""
    last = [screen()]

    def still():
        time.sleep(0.5)
        now = screen()
        same = caret_only(last[0], now)
        last[0] = now
        return same

    wait_for(still, failure, timeout, interval=0)


def trainer_pids():
    """Process ids of the trainers running in this Wine prefix."""
    prefix = os.environ.get("WINEPREFIX", "").encode()
    pids = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                argv0 = f.read().split(b"\0")[0]
            if not argv0.replace(b"\\", b"/").split(b"/")[-1].strip().lower() == b"kwp.exe":
                continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                if b"WINEPREFIX=" + prefix not in f.read().split(b"\0"):
                    continue
        except OSError:
            continue
        pids.append(int(pid))
    return pids


def wineserver_gone():
    """Ends the Wine processes of this prefix and waits until its server has
    exited (a launch right after the server went can fail in Wine)."""
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-k"], **quiet)
    try:
        subprocess.run(["wineserver", "-w"], timeout=WAIT, **quiet)
    except subprocess.TimeoutExpired:
        raise Failure(f"the Wine server did not exit (waited {WAIT} s)")


class Trainer:
    """One installation and one run of the trainer."""

    def __init__(self, name, lang="EN", add="FR,RU"):
        self.name = name
        self.folder = os.path.join(OUT, name, "KWP")
        shutil.rmtree(os.path.join(OUT, name), ignore_errors=True)
        os.makedirs(os.path.dirname(self.folder))
        args = [os.path.join(BIN, "kwsetup.exe"), "/S", f"/LANG={lang}"]
        if add:
            args.append(f"/ADD={add}")
        args.append("/D=Z:" + self.folder.replace("/", "\\"))
        with open(os.path.join(OUT, name, "setup.log"), "wb") as log:
            rc = subprocess.run(["wine", *args], stdout=log, stderr=log).returncode
        check(rc == 0, f"kwsetup.exe exited with {rc}")
        self.proc = None
        self.window = None

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def read(self, *parts):
        with open(self.path(*parts), "rb") as f:
            return f.read()

    def read_or_none(self, *parts):
        try:
            return self.read(*parts)
        except OSError:
            return None

    def file_becomes(self, parts, ready, failure, timeout=WAIT):
        """Waits until ready(bytes of the file) holds (the file may not exist
        yet); returns the bytes."""
        seen = [None]

        def test():
            seen[0] = self.read_or_none(*parts)
            return seen[0] is not None and ready(seen[0])

        wait_for(test, lambda _: failure(seen[0]) if callable(failure) else failure, timeout)
        return seen[0]

    def settings_value(self, key):
        text = self.read("Settings.xml").decode("latin-1")
        for line in text.split("\r\n"):
            line = line.strip(" ")
            if line.startswith(f"<{key}>") and line.endswith(f"</{key}>"):
                return line[len(key) + 2:-(len(key) + 3)]
        return None

    def set_setting(self, key, value):
        data = self.read("Settings.xml").decode("latin-1")
        start = data.index(f"<{key}>") + len(key) + 2
        end = data.index(f"</{key}>")
        data = data[:start] + value + data[end:]
        with open(self.path("Settings.xml"), "wb") as f:
            f.write(data.encode("latin-1"))

    def start(self, title="^Keywright", layout="us"):
        """Starts the trainer under an X keyboard layout: Wine reads the
        layout when it starts, and xdotool then finds the language's letters
        on keys of their own (a letter off the layout is typed by remapping a
        spare key, which Wine follows too late for a run of such letters).
        Returns once the window has the focus and is painted."""
        set_keymap(layout)
        log = open(os.path.join(OUT, self.name, "run.log"), "ab")
        self.window = None
        # Wine's explorer now and then fails to launch a program right after
        # the previous wineserver went ("ShellExecuteEx failed: Internal
        # error") and exits: the launch, never the trainer, is tried again.
        for attempt in range(3):
            self.proc = subprocess.Popen(
                ["wine", "explorer", "/desktop=kw,1280x1024", "KWP.exe"], cwd=self.folder,
                stdout=log, stderr=log)
            ids = wait_for(lambda: windows_named(title) or self.proc.poll() is not None,
                           "the trainer's window did not appear", START_WAIT)
            if ids is not True:
                self.window = ids[0]
                break
            log.write(f"e2e: the launcher exited with {self.proc.returncode}; again\n".encode())
            log.flush()
            self.stop()
        check(self.window is not None, "the trainer's window did not appear: the launcher "
              f"exited three times (see {os.path.join(OUT, self.name, 'run.log')})")
        focused(self.window, "the trainer's window did not get the keyboard focus")
        settle("the trainer's window kept changing after it appeared")
        check(keymap() == layout, f"the X keyboard layout changed to {keymap()!r} while the trainer started")
        return self

    def title(self):
        return xdotool("getwindowname", self.window)

    def title_becomes(self, expected, what):
        wait_for(lambda: self.title() == expected,
                 lambda _: f"{what} the title is {self.title()!r}, not {expected!r}")

    def type(self, text, delay_ms=60):
        # X delivers the keys in order, so the next step need not wait;
        # whatever checks their effect waits for it.
        xdotool("type", "--delay", str(delay_ms), text)

    def key(self, *keys):
        for k in keys:
            xdotool("key", k)

    def alive(self):
        return self.proc is not None and self.proc.poll() is None and bool(windows_named("^Keywright"))

    def shot(self, label):
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, f"{self.name}-{label}.png")
        run(["import", "-window", "root", path])
        return path

    def shot_when(self, label, ready, failure, timeout=WAIT):
        """Takes screenshots until ready(screenshot) holds; returns the one
        that showed it."""
        shot = [None]

        def test():
            shot[0] = self.shot(label)
            return ready(shot[0])

        wait_for(test, failure, timeout, interval=0.3)
        return shot[0]

    def close(self, timeout=WAIT):
        """Closes the trainer as a user would (Alt+F4) and waits for its
        process to end, so that what it saves on the way out is on disk."""
        if self.window:
            xdotool("windowactivate", "--sync", self.window)
            xdotool("key", "alt+F4")
        try:
            window_gone("^Keywright", "the trainer did not close", timeout)
        except Failure:
            left = windows_named("^Keywright")
            self.shot("not-closed")
            raise Failure("the trainer did not close: still shown "
                          + ", ".join(repr(xdotool("getwindowname", w)) for w in left))
        wait_for(lambda: not trainer_pids(), "the trainer's process did not end after its window closed",
                 timeout)
        self.stop()

    def stop(self):
        if self.proc:
            wineserver_gone()
            try:
                self.proc.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.proc = None


SCENARIOS = {}


def scenario(fn):
    SCENARIOS[fn.__name__] = fn
    return fn


@scenario
def start_and_exit_keeps_settings(t=None):
    t = Trainer("start_exit")
    before = t.read("Settings.xml")
    t.start()
    check(t.title().startswith("Keywright"), f"title is {t.title()!r}")
    t.shot("started")
    t.close()
    check(t.read("Settings.xml") == before, "an unchanged run rewrote Settings.xml")
    check(not os.path.exists(t.path("KW_TraceFile.txt")), "a trace file appeared with Debug 0")


# ------------------------------------------------------------- languages ----

class Lang:
    """What the scenarios of one language type and expect."""

    def __init__(self, code, prime, wrong, title, stats, captions,
                 mode1, mode2, test, custom, progress, progress_title):
        row = languages.BY_CODE[code]
        self.code = code                   # folder and setting suffix: EN, FR, RU
        self.number = str(row["number"])   # the Language setting
        self.keymap = row["xkb"]           # X keyboard layout the trainer runs under
        self.prime = prime
        self.wrong = wrong        # a letter typed for a mistake
        self.title = title        # the main window's title
        self.stats = stats        # the statistics window's title
        self.captions = captions  # results log: time spent, characters, total errors
        self.mode1 = mode1        # (typed with a wrong last key, the rest of the word)
        self.mode2 = mode2
        self.test = test          # (sample file, its text or None for a shipped one)
        self.custom = custom      # (text, the two words mistyped in it)
        # (text, words mistyped in it, the letters of them that become weak
        # keys, a word already in the custom list or None)
        self.progress = progress
        self.progress_title = progress_title  # the Progress window's title


LANGS = {
    # "bex"/"afx" are off every list; "beverage" is a left-hand word,
    # "afternoon" a left-to-right one.
    "EN": Lang("EN", None, "q", "Keywright", "Detailed Statistics",
               ("Time spent (min): ", "Characters: ", "Total errors count: "),
               ("bex", "verage "), ("afx", "ternoon "),
               ("BOR_Amendment_I.txt", None),
               (None, ("law", "speech")),
               # t and e are typed 20+ times, o fewer: o has a mistake but is
               # no weak key. No custom list yet: nothing is asked.
               ("Ten tired men went to the store to get some more tea.\r\n"
                "The tall tower stood over the dense wet forest,\r\n"
                "and the toddler told the otter to rest at home.",
                ("stood", "men", "forest"), "te", None),
               "Progress"),
    # The French layout puts é, è, à, ç and ù on keys of their own.
    # "garage" is a left-hand word, "station" a left-to-right one.
    "FR": Lang("FR", None, "q", "Keywright (Version Française)",
               "Statistique détaillée",
               ("Temps passé (min) : ", "Caractères : ", "Nombre total de fautes : "),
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
                ("petit", "gare", "sur"), "ea", "hibou"),
               "Progression"),
    # "болото" is a right-hand word, "паспорт" a left-to-right one.
    "RU": Lang("RU", "shift", "ъ", "Keywright (Русская версия)", "Детальная статистика",
               ("Затрачено времени (мин): ", "Знаков: ", "Всего ошибок: "),
               ("боф", "лото "), ("паф", "спорт "),
               ("Sample3.txt", None),
               ("Мир и дом, лес и сад у реки.\r\nЛес шумит, луг цветёт.", ("лес", "сад")),
               # а and е 20+ times, у twice; a custom list to replace.
               ("Мама мыла раму, а папа пил чай на веранде.\r\n"
                "Сегодня тепло, мы едем на озеро с сестрой и братом.\r\n"
                "Вечером на небе светит луна, а в поле темнеет трава,\r\n"
                "и ветер веет над садом, а мама спит.",
                ("папа", "тепло", "луна"), "ае", "шмыг"),
               "Прогресс"),
}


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


def drill_scenario(lang, mode):
    t = Trainer(f"drill_mode{mode}_{lang.code.lower()}", lang=lang.code)
    t.set_setting("Mode", str(mode))
    t.start(layout=lang.keymap)
    check(t.title() == lang.title, f"the title is {t.title()!r}")
    prime_typing(t, lang.prime)
    drill_with_a_mistake(t, *(lang.mode1 if mode == 1 else lang.mode2))
    t.close()
    check(t.settings_value("Mode") == str(mode), "the mode was not kept")
    check(t.settings_value("Language") == lang.number, "the language changed")


def sample_text(t, *parts):
    """The text of a sample test of the installation, without its mark."""
    return t.read(*parts).decode("utf-16-le").lstrip("\ufeff")


def write_sample(t, lang, name, text):
    """Puts a sample text (UTF-16LE with its mark) into a language's tests
    folder."""
    with open(t.path(lang, "Tests", name), "wb") as f:
        f.write("\ufeff".encode("utf-16-le") + text.encode("utf-16-le"))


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
    shown = window_shown("^Keywright Hints$", failure)
    focused(shown, f"{failure}: it never had the keyboard focus")
    return shown


def finish_test(t):
    """After the last key of a test: the hint shows and Escape closes it."""
    hint(t, "the hint after the test did not show")
    t.shot("completed")
    t.key("Escape")
    window_gone("^Keywright Hints$", "the hint did not close")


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


def full_test_scenario(lang):
    t = Trainer(f"full_test_{lang.code.lower()}", lang=lang.code)
    t.set_setting("Log_Results", "1")
    text = use_sample(t, lang.code, *lang.test)
    if os.path.exists(word_dump()):
        os.remove(word_dump())
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    t.shot("test-screen")
    type_test(t, text, lang.wrong)
    finish_test(t)
    # Whatever Escape set off is drawn by the time the screen holds still.
    settle()
    check(not windows_named(f"^{lang.stats}$"), "Escape opened the statistics")
    check_log_entry(t, text, lang.captions)
    # The words of the test by length, each with its errors, in UTF-16.
    wait_for(lambda: os.path.exists(word_dump()), "no word dump was written")
    with open(word_dump(), "rb") as f:
        dump = f.read().decode("utf-16-le").split("\r\n")
    longest = dump[0].split(" ")[0]
    check(longest and longest in text and dump[0].endswith(" 0 "), f"the dump begins {dump[0]!r}")
    # F9 writes the report and opens it; the page check renders a copy.
    t.key("F9")
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline and not opened_in_browser(t.path("Report.htm")):
        time.sleep(0.2)
    check(opened_in_browser(t.path("Report.htm")), "F9 opened no Report.htm")
    os.makedirs(PAGES, exist_ok=True)
    shutil.copyfile(t.path("Report.htm"), os.path.join(PAGES, f"report-{lang.code.lower()}.htm"))

    focused(t.window, "the trainer did not get the focus back from the hint")
    t.key("F8")
    stats = window_shown(f"^{lang.stats}$", "F8 did not open the statistics")
    shot_of_rows(t, "statistics")
    # Its close box (Alt+F4 while it is active) closes it alone.
    focused(stats, "the statistics window did not get the keyboard focus")
    t.key("alt+F4")
    window_gone(f"^{lang.stats}$", "the statistics did not close")
    check(t.alive(), "the trainer is gone")
    t.close()
    check(t.settings_value(f"Sample_Test_{lang.code}") == lang.test[0], "the sample text was not kept")


def custom_list_scenario(lang):
    t = Trainer(f"custom_drill_{lang.code.lower()}", lang=lang.code)
    text, mistyped = lang.custom
    if text is None:
        text = use_sample(t, lang.code, lang.test[0])
    else:
        text = use_sample(t, lang.code, "Custom.txt", text)
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    type_test(t, text, lang.wrong, mistakes=mistyped)
    hint(t, "the hint after the test did not show")
    t.key("Return")  # OK: the statistics open
    stats = window_shown(f"^{lang.stats}$", "the statistics did not open")
    window_gone("^Keywright Hints$", "the hint stayed after OK")
    shot_of_rows(t, "statistics")
    # The closing hint hands the activation back to the main window, maybe
    # after the statistics took it: a click then may only activate. So the
    # statistics get the focus first.
    xdotool("windowfocus", stats)
    focused(stats, "the statistics window did not get the keyboard focus")
    # Create Custom List: client (20, 595), 135 x 30, below the window's
    # border and caption.
    xdotool("mousemove", "--window", stats, str(3 + 20 + 60), str(3 + 19 + 595 + 15))
    xdotool("click", "1")
    custom = (lang.code, "Training Words", "Custom_Words.dat")
    expected = sorted(mistyped)
    made = t.file_becomes(custom, lambda data: data.endswith(b"\r\n"),
                          lambda data: f"no custom list was written (it holds {data!r})")
    words = made.decode("utf-8").split("\r\n")
    check(words[-1] == "" and sorted(words[:-1]) == expected, f"the custom list holds {words!r}")
    hint(t, "the hint after the custom list did not show")
    t.key("Return")  # OK: on to the custom drill
    window_gone(f"^{lang.stats}$", "the statistics stayed open")
    focused(t.window, "the trainer did not get the focus back from the statistics")
    settle()
    t.shot("custom-drill")
    # DropWord is 3: the third word typed without an error in a row goes.
    first, second = words[0], words[1]
    t.type(f"{second} {first} {second} ", delay_ms=60)
    t.file_becomes(custom, lambda data: data == f"{first}\r\n".encode("utf-8"),
                   lambda data: f"after the drill the custom list holds {data!r}")
    t.shot("custom-drill-shrunk")
    t.close()
    check(t.settings_value("Mode") == "3", "the custom mode was not saved as the last mode")


def window_geometry(window):
    """Absolute position and size of a window, its frame included."""
    info = {}
    for line in run(["xwininfo", "-id", window]).stdout.decode(errors="replace").splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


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


def title_pattern(title):
    """A pattern for xdotool that matches exactly title (its brackets too)."""
    return "^" + "".join(f"[{c}]" if c in "()." else c for c in title) + "$"


def region_changed(before, window):
    """A test of screenshots: whether the window's part differs from before's."""
    x, y, w, h = window_geometry(window)

    def changed(shot):
        crop = ["-crop", f"{w}x{h}+{x}+{y}", "+repage", "rgb:-"]
        return (subprocess.run(["convert", shot, *crop], stdout=subprocess.PIPE).stdout !=
                subprocess.run(["convert", before, *crop], stdout=subprocess.PIPE).stdout)
    return changed


def progress_scenario(lang):
    """A test typed with known mistakes leaves one history row and the key
    statistics of those mistakes; the Progress window shows them, and its
    weak-key drill opens the custom mode on words of the weak keys."""
    t = Trainer(f"progress_{lang.code.lower()}", lang=lang.code)
    text, mistyped, weak, old_custom = lang.progress
    sample = "Progress.txt"
    use_sample(t, lang.code, sample, text)
    custom = (lang.code, "Training Words", "Custom_Words.dat")
    if old_custom:
        with open(t.path(*custom), "wb") as f:
            f.write(f"{old_custom}\r\n".encode("utf-8"))
    rows_before = history_rows(t)
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    type_test(t, text, lang.wrong, mistakes=mistyped)
    finish_test(t)

    # One row for the test, with the errors typed.
    wait_for(lambda: len(history_rows(t)) > len(rows_before), "no row was added to History.csv")
    rows = history_rows(t)
    check(len(rows) == len(rows_before) + 1, f"History.csv has {len(rows) - len(rows_before)} new rows")
    row = dict(zip(["Date", "Language", "Sample", "Ended", "Minutes", "Characters", "CPM", "Words", "WPM",
                    "Errors", "Keystrokes", "Accuracy"], rows[-1]))
    check(len(rows[-1]) == 12, f"the row has {len(rows[-1])} fields: {rows[-1]!r}")
    check(len(row["Date"]) == 16 and row["Date"][10] == "T", f"the row's date is {row['Date']!r}")
    expected = {"Language": lang.code, "Sample": sample, "Ended": "completed", "Errors": str(len(mistyped)),
                "Characters": str(len(text) - 2 * text.count("\r\n"))}
    got = {k: row[k] for k in expected}
    check(got == expected, f"the row holds {got}, not {expected}")

    # The key statistics: an error for each mistyped letter, the wrong key
    # as what was typed instead, and every other letter typed right.
    stats = read_key_stats(t.file_becomes((f"KeyStats_{lang.code}.txt",), lambda data: data,
                                          "no key statistics were written"))
    wanted = {}
    for word in mistyped:
        wanted[word[1]] = wanted.get(word[1], 0) + 1
    errors = {ch: (s[1], s[2]) for ch, s in stats.items() if s[1]}
    check(errors == {ch: (n, {lang.wrong: n}) for ch, n in wanted.items()},
          f"the key statistics hold the errors {errors}, not {wanted} typed as {lang.wrong!r}")
    # Enter counts for the CR of a line break.
    for ch in set(text) - {"\n"}:
        presses = text.count(ch) + wanted.get(ch, 0)
        check(stats.get(ch, (0,))[0] == presses,
              f"{ch!r} has {stats.get(ch, (0,))[0]} presses, not {presses}")
    keystrokes = sum(s[0] for s in stats.values())
    check(row["Keystrokes"] == str(keystrokes), f"the row counts {row['Keystrokes']} keystrokes, not {keystrokes}")
    accuracy = "%.2f" % (100.0 * (keystrokes - len(mistyped)) / keystrokes)
    check(row["Accuracy"] == accuracy, f"the row's accuracy is {row['Accuracy']}, not {accuracy}")

    # The Progress window and its three views.
    focused(t.window, "the trainer did not get the focus back from the hint")
    t.key("ctrl+p")
    progress = window_shown(f"^{lang.progress_title}$", "Ctrl+P did not open the Progress window")
    focused(progress, "the Progress window did not get the keyboard focus")
    settle()
    speed = t.shot("progress-speed")
    t.key("ctrl+Tab")
    keys = t.shot_when("progress-keys", region_changed(speed, progress), "Ctrl+Tab did not show the Keys view")
    settle()
    keys = t.shot("progress-keys")
    t.key("ctrl+Tab")
    # Every other row of the Mistakes list is drawn in the interlace colour.
    beige = colours(keys, 0, 0, 1280, 1024).get("#F5F5DC", 0)
    t.shot_when("progress-mistakes",
                lambda shot: colours(shot, 0, 0, 1280, 1024).get("#F5F5DC", 0) > beige + 2000,
                "the Mistakes view shows no second row")
    settle()
    t.shot("progress-mistakes")

    # Drill my weak keys: the button at the right of the bottom line.
    x, y, w, h = window_geometry(progress)
    xdotool("mousemove", str(x + w - 45), str(y + h - 32))
    xdotool("click", "1")
    if old_custom:
        asked = wait_for(lambda: [b for b in windows_named(title_pattern(lang.title)) if b != t.window],
                         "the drill did not ask before replacing the custom list")[0]
        focused(asked, "the question did not get the keyboard focus")
        t.shot("progress-replace")
        t.key("Return")  # Yes
    old = f"{old_custom}\r\n".encode("utf-8") if old_custom else None
    made = t.file_becomes(custom, lambda data: data != old and data.endswith(b"\r\n"),
                          lambda data: f"no weak-key list was written (the custom list holds {data!r})")
    words = made.decode("utf-8-sig").split("\r\n")[:-1]
    check(0 < len(words) <= 30, f"the weak-key list has {len(words)} words")
    # A weak key: 20 presses or more, its capital's counted with it, and a miss.
    folded = {}
    for ch, (presses, errs, _) in stats.items():
        p, e = folded.get(ch.lower(), (0, 0))
        folded[ch.lower()] = (p + presses, e + errs)
    weak_now = {ch for ch, (presses, errs) in folded.items() if errs and presses >= 20}
    check(weak_now == set(weak), f"the weak keys are {sorted(weak_now)}, not {sorted(weak)}")
    stray = [word for word in words if not set(word.lower()) & set(weak)]
    check(not stray, f"words without a weak key in the list: {stray}")
    window_gone(f"^{lang.progress_title}$", "the Progress window stayed after the drill")
    focused(t.window, "the trainer did not get the focus back from the Progress window")
    settle()
    t.shot("weak-key-drill")
    # Mode 3 runs on the new list: a word typed right three times in a row
    # leaves it.
    word = next((w for w in words if set(w) <= set(text)), None)
    check(word, f"no word of the sample's letters to type in {words}")
    t.type(f"{word} {word} {word} ", delay_ms=60)
    t.file_becomes(custom, lambda data: word not in data.decode("utf-8-sig").split("\r\n"),
                   lambda data: f"{word!r} typed three times stayed in the custom list")
    t.close()
    check(t.settings_value("Mode") == "3", f"the mode saved is {t.settings_value('Mode')!r}, not 3")


def open_sample(t, name):
    """Chooses a sample text through Ctrl+O and the Open dialog."""
    t.key("ctrl+o")
    dialog = window_shown("^(Open|Ouvrir|Открыть)$", "the Open dialog did not show")
    focused(dialog, "the Open dialog did not get the keyboard focus")
    t.shot("open-dialog")
    t.type(name)
    t.key("Return")
    window_gone("^(Open|Ouvrir|Открыть)$", "the Open dialog stayed")


def restart_into_test(lang, installed, switch, text):
    """An installation in another language is switched to lang with its
    shortcut, put in the test mode on a sample text chosen in the Open
    dialog, and closed; started again (under lang's keymap) it is in that
    language and mode, with that text: typed whole, the test completes."""
    others = ",".join(code for code in LANGS if code != installed)
    t = Trainer(f"restart_{lang.code.lower()}", lang=installed, add=others)
    write_sample(t, lang.code, "Reprise.txt", text)
    t.start()
    t.key(switch, "ctrl+t")
    # English, chosen, is named as such; started in English it is plain.
    switched = "Keywright (English Version)" if lang.code == "EN" else lang.title
    t.title_becomes(switched, f"after {switch}")
    open_sample(t, "Reprise.txt")
    t.close()
    check(t.settings_value("Mode") == "4", "the test mode was not saved")
    check(t.settings_value("Language") == lang.number, "the language was not saved")
    check(t.settings_value(f"Sample_Test_{lang.code}") == "Reprise.txt",
          f"Sample_Test_{lang.code} is {t.settings_value(f'Sample_Test_{lang.code}')!r}")

    t.start(layout=lang.keymap)
    check(t.title() == lang.title, f"after a restart the title is {t.title()!r}")
    prime_typing(t, lang.prime)
    type_test(t, text, lang.wrong)
    finish_test(t)
    t.close()


def register(name, fn, *args):
    SCENARIOS[name] = lambda: fn(*args)


for _code, _lang in LANGS.items():
    _c = _code.lower()
    register(f"drill_mode1_{_c}", drill_scenario, _lang, 1)
    register(f"drill_mode2_{_c}", drill_scenario, _lang, 2)
    register(f"full_test_{_c}", full_test_scenario, _lang)
    register(f"custom_drill_{_c}", custom_list_scenario, _lang)
    register(f"progress_{_c}", progress_scenario, _lang)

register("restart_en", restart_into_test, LANGS["EN"], "FR", "ctrl+e",
         "The quick brown fox\r\njumps over the dog.")
register("restart_ru", restart_into_test, LANGS["RU"], "EN", "ctrl+r",
         "Мир и дом, лес и сад.\r\nЛес шумит.")


@scenario
def restart_fr_keeps_mode_language_and_sample(t=None):
    # From English to French in mode 2, a French sample chosen by its name:
    # kept by its bare name, and only for the language current at exit.
    t = Trainer("restart_fr")
    t.start()
    t.key("ctrl+2", "ctrl+f")
    t.title_becomes(LANGS["FR"].title, "after Ctrl+F")
    open_sample(t, "Sample2.txt")
    t.close()
    check(t.settings_value("Mode") == "2", "the mode was not saved")
    check(t.settings_value("Language") == "2", "the language was not saved")
    check(t.settings_value("Sample_Test_FR") == "Sample2.txt",
          f"Sample_Test_FR is {t.settings_value('Sample_Test_FR')!r}")
    check(t.settings_value("Sample_Test_EN") == "", "the English sample text changed")

    t.start()
    check(t.title() == LANGS["FR"].title, f"after a restart the title is {t.title()!r}")
    # "station" is a left-to-right word of the French lists only: mode 2 in French.
    drill_with_a_mistake(t, *LANGS["FR"].mode2)
    t.close()


@scenario
def short_test_of_digits_in_russian(t=None):
    # The Russian layout's digits and punctuation, typed under the US one.
    t = Trainer("test_ru_digits", lang="RU")
    t.set_setting("Log_Results", "1")
    text = use_sample(t, "RU", "Short.txt", "12, 345.\r\n67 89.")
    t.start()
    type_test(t, text)
    finish_test(t)
    check_log_entry(t, text, LANGS["RU"].captions)
    t.close()


def record_browser():
    """Wine's browser becomes a script that notes each address it is given:
    no real browser starts (nor reaches any address). .htm files open with
    it, as they open with the default browser on Windows."""
    script = os.path.join(OUT, "browser.sh")
    if os.path.exists(BROWSER_LOG):
        os.remove(BROWSER_LOG)
    with open(script, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{BROWSER_LOG}"\n')
    os.chmod(script, 0o755)
    with open(os.path.join(OUT, "reg.log"), "ab") as log:
        for key in (["HKCU\\Software\\Wine\\WineBrowser", "/v", "Browsers", "/d", script],
                    ["HKCR\\.htm", "/ve", "/d", "htmlfile"]):
            subprocess.run(["wine", "reg", "add", *key, "/f"], stdout=log, stderr=log)


def opened_in_browser(path):
    """Whether the file at path exists and went to the browser."""
    if not os.path.exists(path) or not os.path.exists(BROWSER_LOG):
        return False
    with open(BROWSER_LOG, encoding="utf-8", errors="replace") as f:
        return any(line.strip() == "file://" + path for line in f)


def shoot_window(pattern, png):
    """For ./kw run: a screenshot once a window is up and painted."""
    window = window_shown(pattern, f"no window {pattern} appeared", START_WAIT)
    focused(window, f"the window {pattern} did not get the keyboard focus")
    settle()
    run(["import", "-window", "root", png])


def main():
    args = sys.argv[1:]
    if args[:1] == ["--shoot-window"]:
        try:
            shoot_window(args[1], args[2])
        except Failure as e:
            print(f"kwe2e: {e}", file=sys.stderr)
            return 1
        return 0
    args = args[1:]
    if args[:1] == ["--build"]:
        use_build(args[1])
        args = args[2:]
    names = args or list(SCENARIOS)
    unknown = [n for n in names if n not in SCENARIOS]
    if unknown:
        print(f"unknown scenarios: {' '.join(unknown)}; known: {' '.join(SCENARIOS)}")
        return 2
    os.makedirs(OUT, exist_ok=True)
    record_browser()
    passed = failed = 0
    for name in names:
        started = time.monotonic()
        try:
            SCENARIOS[name]()
            passed += 1
            print(f"  ok    {name} ({time.monotonic() - started:.1f} s)")
        except Exception as e:  # a scenario's failure never stops the others
            failed += 1
            print(f"  FAIL  {name}: {e}")
            # What the screen showed when it failed, for whoever reads the log.
            os.makedirs(SHOTS, exist_ok=True)
            run(["import", "-window", "root", os.path.join(SHOTS, f"{name}-failed.png")])
            if not isinstance(e, Failure):
                traceback.print_exc()
            try:
                wineserver_gone()
            except Failure as err:
                print(f"        and then {err}")
        finally:
            try:
                set_keymap("us")
            except Failure as err:
                print(f"        and then {err}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
