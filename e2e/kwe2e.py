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


@scenario
def drill_mode1_with_a_mistake(t=None):
    t = Trainer("drill_mode1")
    t.set_setting("Mode", "1")
    t.start()
    before = t.shot("before")
    # "bex" is off every list (the alert, not heard here), Backspace puts it
    # right, and "beverage" is then found and selected in the left list.
    t.type("bex")
    t.key("BackSpace")
    t.type("verage ")
    after = t.shot("selected")
    check(t.alive(), "the trainer is gone after a wrong key")
    # The selected row of the left list is drawn in the highlight colour: a
    # block of some colour grows by its size.
    was = colours(before, 0, 0, 1280, 1024)
    grown = {c: n - was.get(c, 0) for c, n in colours(after, 0, 0, 1280, 1024).items()}
    check(max(grown.values()) > 1000, "no highlighted row appeared in the list")
    t.close()
    check(t.settings_value("Mode") == "1", "the mode was not kept")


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
    time.sleep(1.0)
    t.shot("completed")
    hints = windows_named("^Keywright Hints$")
    check(hints, "the hint after the test did not show")
    t.key("Escape")
    check(not windows_named("^Keywright Hints$"), "the hint did not close")
    check(not windows_named("^Detailed Statistics$"), "Cancel opened the statistics")
    log = t.read("ResultsLog.txt").decode("utf-8")
    check(log.count("Time spent (min): ") == 1, f"one entry expected in ResultsLog.txt:\n{log}")
    check('("Congress shall make...")' in log, "the log entry lacks the excerpt")
    check("Total errors count:  0\r\n" in log, "the log entry does not show 0 errors")
    # The last character is judged before it is inserted: the text less one.
    breaks = text.count("\r\n")
    characters = len(text) - 1 - 2 * breaks + 1
    check(f"Characters:  {characters}\r\n" in log, f"the log does not count {characters} characters")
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
