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
