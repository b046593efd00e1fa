"""One installation of the trainer by the real kwsetup.exe /S, and its runs
in a Wine virtual desktop on the X display."""
import os
import shutil
import subprocess

from . import proc, x11
from .wait import START_WAIT, WAIT, Failure, check, wait_for


class Build:
    """Where the programs of one build are, and where runs of it write."""

    def __init__(self, build="win64", root=proc.ROOT):
        self.root = root
        self.build = build
        self.bin = os.path.join(root, "build", build, "bin")
        self.out = os.path.join(root, "build", "e2e", build)
        self.shots = os.path.join(root, "build", "screenshots", "e2e", build)
        self.pages = os.path.join(root, "build", "pages")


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
    """One installation and one run at a time of the trainer, in the prefix
    of $WINEPREFIX, in a virtual desktop of the given size."""

    def __init__(self, build, name, lang="EN", add="FR,RU", desktop="1280x1024"):
        self.build = build
        self.name = name
        self.desktop = desktop
        self.folder = os.path.join(build.out, name, "KWP")
        shutil.rmtree(os.path.join(build.out, name), ignore_errors=True)
        os.makedirs(os.path.dirname(self.folder))
        args = [os.path.join(build.bin, "kwsetup.exe"), "/S", f"/LANG={lang}"]
        if add:
            args.append(f"/ADD={add}")
        args.append("/D=Z:" + self.folder.replace("/", "\\"))
        rc = proc.run_logged(["wine", *args], os.path.join(build.out, name, "setup.log"))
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
        set_setting(self.path("Settings.xml"), key, value)

    def launch(self, title="^Keywright", layout="us"):
        """Starts the trainer under an X keyboard layout (Wine reads the
        layout when it starts) and returns once its window shows."""
        x11.set_keymap(layout)
        log = open(os.path.join(self.build.out, self.name, "run.log"), "ab")
        self.window = None
        # Wine's explorer now and then fails to launch a program right after
        # the previous wineserver went ("ShellExecuteEx failed: Internal
        # error") and exits: the launch, never the trainer, is tried again.
        for attempt in range(3):
            self.proc = subprocess.Popen(
                ["wine", "explorer", f"/desktop=kw,{self.desktop}", "KWP.exe"], cwd=self.folder,
                stdout=log, stderr=log)
            ids = wait_for(lambda: x11.windows_named(title) or self.proc.poll() is not None,
                           "the trainer's window did not appear", START_WAIT)
            if ids is not True:
                self.window = ids[0]
                break
            log.write(f"e2e: the launcher exited with {self.proc.returncode}; again\n".encode())
            log.flush()
            self.stop()
        check(self.window is not None, "the trainer's window did not appear: the launcher "
              f"exited three times (see {os.path.join(self.build.out, self.name, 'run.log')})")
        return self

    def start(self, title="^Keywright", layout="us"):
        """Starts the trainer under an X keyboard layout: xdotool then finds
        the language's letters on keys of their own (a letter off the layout
        is typed by remapping a spare key, which Wine follows too late for a
        run of such letters). Returns once the window has the focus and is
        painted."""
        self.launch(title, layout)
        x11.focused(self.window, "the trainer's window did not get the keyboard focus")
        x11.settle("the trainer's window kept changing after it appeared")
        check(x11.keymap() == layout, f"the X keyboard layout changed to {x11.keymap()!r} while the trainer started")
        return self

    def title(self):
        return x11.xdotool("getwindowname", self.window)

    def title_becomes(self, expected, what):
        wait_for(lambda: self.title() == expected,
                 lambda _: f"{what} the title is {self.title()!r}, not {expected!r}")

    def type(self, text, delay_ms=60):
        # X delivers the keys in order, so the next step need not wait;
        # whatever checks their effect waits for it.
        x11.xdotool("type", "--delay", str(delay_ms), text)

    def key(self, *keys):
        for k in keys:
            x11.xdotool("key", k)

    def click(self, x, y):
        """A click at a point of the trainer's window (its frame included)."""
        x11.xdotool("mousemove", "--window", self.window, str(x), str(y))
        x11.xdotool("click", "1")

    def alive(self):
        return self.proc is not None and self.proc.poll() is None and bool(x11.windows_named("^Keywright"))

    def shot(self, label):
        return x11.screenshot(os.path.join(self.build.shots, f"{self.name}-{label}.png"))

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
            x11.xdotool("windowactivate", "--sync", self.window)
            x11.xdotool("key", "alt+F4")
        try:
            x11.window_gone("^Keywright", "the trainer did not close", timeout)
        except Failure:
            left = x11.windows_named("^Keywright")
            self.shot("not-closed")
            raise Failure("the trainer did not close: still shown "
                          + ", ".join(repr(x11.xdotool("getwindowname", w)) for w in left))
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


def set_setting(settings, key, value):
    """Puts a value into a Settings.xml in place, its other bytes kept."""
    with open(settings, "rb") as f:
        data = f.read().decode("latin-1")
    start = data.index(f"<{key}>") + len(key) + 2
    end = data.index(f"</{key}>")
    with open(settings, "wb") as f:
        f.write((data[:start] + value + data[end:]).encode("latin-1"))


def write_utf16(path, text):
    """A text as the trainer's sample files hold it: UTF-16LE with its mark."""
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))
