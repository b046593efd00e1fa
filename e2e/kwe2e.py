#!/usr/bin/env python3
"""End-to-end scenarios: the real KWP.exe, installed by the real kwsetup.exe,
run in Wine inside a virtual desktop on an X display, typed at with xdotool,
and judged by the files it leaves and by screenshots.

    kwe2e.py ROOT [SCENARIO ...]

Needs DISPLAY (an Xvfb of at least 1280x1024), WINEPREFIX and HOME set by the
caller (./kw test does it). Ends with a line 'N passed, M failed'.
"""
import os
import shutil
import subprocess
import sys
import time
import traceback

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
BIN = os.path.join(ROOT, "build", "win64", "bin")
OUT = os.path.join(ROOT, "build", "e2e")
SHOTS = os.path.join(ROOT, "build", "screenshots", "e2e")


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kw)


def xdotool(*args):
    return run(["xdotool", *args]).stdout.decode(errors="replace").strip()


def geometry(window):
    """Position and size of an X window on the root: x, y, width, height."""
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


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


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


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

    def start(self, title="^Keywright"):
        log = open(os.path.join(OUT, self.name, "run.log"), "ab")
        self.proc = subprocess.Popen(
            ["wine", "explorer", "/desktop=kw,1280x1024", "KWP.exe"], cwd=self.folder,
            stdout=log, stderr=log)
        self.window = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            ids = xdotool("search", "--onlyvisible", "--name", title).split()
            if ids:
                self.window = ids[0]
                break
            time.sleep(0.2)
        check(self.window is not None, "the trainer's window did not appear")
        time.sleep(1.5)
        return self

    def title(self):
        return xdotool("getwindowname", self.window)

    def click(self, x, y):
        """Clicks at (x, y) of the trainer's window, relative to its frame."""
        xdotool("mousemove", "--window", self.window, str(x), str(y))
        xdotool("click", "1")
        time.sleep(0.3)

    def type(self, text, delay_ms=60):
        xdotool("type", "--delay", str(delay_ms), text)
        time.sleep(0.3)

    def key(self, *keys):
        for k in keys:
            xdotool("key", k)
            time.sleep(0.3)

    def alive(self):
        return self.proc is not None and self.proc.poll() is None and bool(windows_named("^Keywright"))

    def shot(self, label):
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, f"{self.name}-{label}.png")
        run(["import", "-window", "root", path])
        return path

    def close(self, timeout=20):
        """Closes the trainer as a user would (Alt+F4) and waits for it."""
        if self.window:
            xdotool("windowactivate", "--sync", self.window)
            xdotool("key", "alt+F4")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not xdotool("search", "--onlyvisible", "--name", "^Keywright").split():
                break
            time.sleep(0.2)
        check(not xdotool("search", "--onlyvisible", "--name", "^Keywright").split(),
              "the trainer did not close")
        self.stop()

    def stop(self):
        if self.proc:
            subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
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


def prime_typing(t, throwaway):
    """The first character off the US keymap after start is lost unless a
    layout change came before: one throwaway character, then F7 clears it."""
    t.type(throwaway)
    t.key("F7")


def drill_with_a_mistake(t, wrong, rest):
    """Types wrong (its last key off every list), erases that key with
    BackSpace and completes the word with rest; the word found is then
    selected in a list, whose highlighted row shows on the screen."""
    before = t.shot("before")
    t.type(wrong)
    t.key("BackSpace")
    t.type(rest)
    after = t.shot("selected")
    check(t.alive(), "the trainer is gone after a wrong key")
    # The selected row is drawn in the highlight colour: a block of some
    # colour grows by its size.
    was = colours(before, 0, 0, 1280, 1024)
    grown = {c: n - was.get(c, 0) for c, n in colours(after, 0, 0, 1280, 1024).items()}
    check(max(grown.values()) > 1000, "no highlighted row appeared in the list")


def drill_scenario(name, lang, mode, wrong, rest, throwaway=None):
    t = Trainer(name, lang=lang)
    t.set_setting("Mode", str(mode))
    t.start()
    if throwaway:
        prime_typing(t, throwaway)
    drill_with_a_mistake(t, wrong, rest)
    t.close()
    check(t.settings_value("Mode") == str(mode), "the mode was not kept")
    return t


@scenario
def drill_mode1_with_a_mistake(t=None):
    # "bex" is off every list (the alert, not heard here), Backspace puts it
    # right, and "beverage" is then found and selected in the left list.
    drill_scenario("drill_mode1", "EN", 1, "bex", "verage ")


@scenario
def drill_mode2_with_a_mistake(t=None):
    # "afternoon" is a left-to-right word.
    drill_scenario("drill_mode2", "EN", 2, "afx", "ternoon ")


@scenario
def drill_mode1_in_french(t=None):
    # "garage" is a left-hand word of the French lists.
    t = drill_scenario("drill_mode1_fr", "FR", 1, "gax", "rage ", throwaway="é")
    check(t.settings_value("Language") == "2", "the language changed")


@scenario
def drill_mode1_in_russian(t=None):
    # "болото" is a right-hand word of the Russian lists.
    t = drill_scenario("drill_mode1_ru", "RU", 1, "боф", "лото ",
                       throwaway="ж")
    check(t.settings_value("Language") == "3", "the language changed")


def sample_text(t, *parts):
    """The text of a sample test of the installation, without its mark."""
    return t.read(*parts).decode("utf-16-le").lstrip("\ufeff")


def type_test(t, text, mistakes=()):
    """Types a sample text with the Enter key at its line breaks; in the
    first occurrence of each word of mistakes the second letter is first
    mistyped, then erased with BackSpace."""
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
                typed += word[0] + ("q" if word[1] != "q" else "z")
                flush()
                t.key("BackSpace")
                typed += word[1:]
            else:
                typed += word
        flush()
        if i < len(lines) - 1:
            t.key("Return")

@scenario
def full_test_logs_results_and_opens_statistics(t=None):
    t = Trainer("full_test")
    t.set_setting("Log_Results", "1")
    text = sample_text(t, "EN", "Tests", "BOR_Amendment_I.txt")
    t.start()
    t.shot("test-screen")
    type_test(t, text)
    finish_test(t)
    check(not windows_named("^Detailed Statistics$"), "Cancel opened the statistics")
    log = check_log_entry(t, text, CAPTIONS["EN"])
    check('("Congress shall make...")' in log, "the log entry lacks the excerpt")
    dump = os.path.join(os.environ.get("WINEPREFIX", ""), "drive_c", "TestResults.txt")
    check(os.path.exists(dump), "no word dump was written")

    t.key("F8")
    time.sleep(1.0)
    check(windows_named("^Detailed Statistics$"), "F8 did not open the statistics")
    t.shot("statistics")
    # Its close box (Alt+F4 while it is active) closes it alone.
    t.key("alt+F4")
    time.sleep(0.5)
    check(not windows_named("^Detailed Statistics$"), "the statistics did not close")
    check(t.alive(), "the trainer is gone")
    t.close()


@scenario
def custom_list_from_a_test_is_drilled_until_it_shrinks(t=None):
    t = Trainer("custom_drill")
    text = sample_text(t, "EN", "Tests", "BOR_Amendment_I.txt")
    t.start()
    type_test(t, text, mistakes=("law", "speech"))
    time.sleep(1.0)
    check(windows_named("^Keywright Hints$"), "the hint after the test did not show")
    t.key("Return")  # OK: the statistics open
    time.sleep(1.0)
    stats = windows_named("^Detailed Statistics$")
    check(stats, "the statistics did not open")
    t.shot("statistics")
    # Create Custom List: client (20, 595), 135 x 30, below the window's
    # border and caption.
    xdotool("mousemove", "--window", stats[0], str(3 + 20 + 60), str(3 + 19 + 595 + 15))
    xdotool("click", "1")
    time.sleep(1.0)
    words = t.read("EN", "Training Words", "Custom_Words.dat")
    check(words == b"speech\r\nlaw\r\n", f"the custom list holds {words!r}")
    check(windows_named("^Keywright Hints$"), "the hint after the custom list did not show")
    t.key("Return")  # OK: on to the custom drill
    time.sleep(1.0)
    check(not windows_named("^Detailed Statistics$"), "the statistics stayed open")
    t.shot("custom-drill")
    # DropWord is 3: the third word typed without an error in a row goes.
    t.type("law speech law ", delay_ms=60)
    time.sleep(0.5)
    t.shot("custom-drill-shrunk")
    words = t.read("EN", "Training Words", "Custom_Words.dat")
    check(words == b"speech\r\n", f"after the drill the custom list holds {words!r}")
    t.close()
    check(t.settings_value("Mode") == "3", "the custom mode was not saved as the last mode")


# Captions of the results log: time spent, characters, total errors.
CAPTIONS = {
    "EN": ("Time spent (min): ", "Characters: ", "Total errors count: "),
    "FR": ("Temps passé (min) : ", "Caractères : ", "Nombre total de fautes : "),
    "RU": ("Затрачено времени (мин): ", "Знаков: ", "Всего ошибок: "),
}


def check_log_entry(t, text, captions, errors=0):
    """Checks that ResultsLog.txt holds one entry, in the given captions, for
    a test of text typed with the given number of errors; returns the log."""
    spent, chars, total = captions
    log = t.read("ResultsLog.txt").decode("utf-8")
    check(log.count(spent) == 1, f"one entry expected in ResultsLog.txt:\n{log}")
    check(f"{total} {errors}\r\n" in log, f"the log entry does not show {errors} errors:\n{log}")
    # The last character is judged before it is inserted: the text less one.
    breaks = text.count("\r\n")
    characters = len(text) - 1 - 2 * breaks + 1
    check(f"{chars} {characters}\r\n" in log, f"the log does not count {characters} characters:\n{log}")
    return log


def write_sample(t, lang, name, text):
    """Puts a sample text (UTF-16LE with its mark) into a language's tests
    folder and makes it the last used one of that language."""
    with open(t.path(lang, "Tests", name), "wb") as f:
        f.write("\ufeff".encode("utf-16-le") + text.encode("utf-16-le"))
    t.set_setting(f"Sample_Test_{lang}", name)


def finish_test(t):
    """After the last key of a test: the hint shows and Escape closes it."""
    time.sleep(1.0)
    t.shot("completed")
    check(windows_named("^Keywright Hints$"), "the hint after the test did not show")
    t.key("Escape")
    check(not windows_named("^Keywright Hints$"), "the hint did not close")


def short_test_scenario(name, lang, text, throwaway=None):
    t = Trainer(name, lang=lang)
    t.set_setting("Log_Results", "1")
    write_sample(t, lang, "Short.txt", text)
    t.start()
    if throwaway:
        prime_typing(t, throwaway)
    t.shot("test-screen")
    type_test(t, text)
    finish_test(t)
    check_log_entry(t, text, CAPTIONS[lang])
    t.close()
    check(t.settings_value(f"Sample_Test_{lang}") == "Short.txt", "the sample text was not kept")
    return t


@scenario
def short_test_in_french(t=None):
    short_test_scenario("test_fr", "FR", "Un été calme,\r\nà la mer.", throwaway="é")


@scenario
def short_test_in_russian(t=None):
    # Cyrillic typed through xdotool loses characters in a sentence (each one
    # needs a keymap change); digits and punctuation come through intact.
    short_test_scenario("test_ru", "RU", "12, 345.\r\n67 89.")


@scenario
def changes_are_kept_over_a_restart(t=None):
    t = Trainer("restart")
    t.start()
    t.key("ctrl+2", "ctrl+f")
    time.sleep(0.5)
    check(t.title() == "Keywright (Version Française)", f"after Ctrl+F the title is {t.title()!r}")
    t.key("ctrl+o")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not windows_named("^(Open|Ouvrir)$"):
        time.sleep(0.2)
    check(windows_named("^(Open|Ouvrir)$"), "the Open dialog did not show")
    t.shot("open-dialog")
    t.type("Sample2.txt")
    t.key("Return")
    time.sleep(0.5)
    check(not windows_named("^(Open|Ouvrir)$"), "the Open dialog stayed")
    t.close()
    check(t.settings_value("Mode") == "2", "the mode was not saved")
    check(t.settings_value("Language") == "2", "the language was not saved")
    # A file of the language's own tests folder is kept by its bare name,
    # and only for the language current at exit.
    check(t.settings_value("Sample_Test_FR") == "Sample2.txt",
          f"Sample_Test_FR is {t.settings_value('Sample_Test_FR')!r}")
    check(t.settings_value("Sample_Test_EN") == "", "the English sample text changed")

    t.start()
    check(t.title() == "Keywright (Version Française)", f"after a restart the title is {t.title()!r}")
    # "station" is a left-to-right word of the French lists only: mode 2 in French.
    drill_with_a_mistake(t, "stx", "ation ")
    t.close()


def main():
    names = sys.argv[2:] or list(SCENARIOS)
    os.makedirs(OUT, exist_ok=True)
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
            if not isinstance(e, Failure):
                traceback.print_exc()
            subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
