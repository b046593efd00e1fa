#!/usr/bin/env python3
"""Screenshots of every screen of the trainer at a display scaling above
100 %, for docs/.

    dpi_screenshots.py ROOT [DPI]        (DPI: default 144, that is 150 %)

Installs the trainer in English with kwsetup.exe /S, sets the Wine prefix's
display to DPI (LogPixels of HKCU\\Control Panel\\Desktop), starts the
trainer in a virtual desktop on an Xvfb screen of its own (1280x1024 at
100 %, grown in proportion), and saves docs/dpi<DPI>-<screen>.png: the test
screen, modes 1, 2 and 3, the results of a whole test typed with a mistake,
the hint after it, the detailed statistics window beside the main window,
and the About box. Each step waits for what it expects on the screen (a
window, a window size, a changed and settled picture), never for a fixed
time alone. Needs WINEPREFIX and HOME set by the caller to a fresh prefix
(./kw docs does it) and the maker's site on loopback for the logo line.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kwe2e  # noqa: E402
from kwe2e import check, run, xdotool  # noqa: E402
from screenshots import window_box  # noqa: E402
from kwe2e import languages  # noqa: E402,F401  (puts tools/ on the path)
import geometry  # noqa: E402  the window sizes of base/geometry.h

DPI = int(sys.argv[2]) if len(sys.argv) > 2 else 144
WIDTH, HEIGHT = 1280 * DPI // 96, 1024 * DPI // 96
DOCS = os.path.join(kwe2e.ROOT, "docs")


def px(value):
    """A 96-DPI pixel value at DPI, as the trainer rounds it."""
    return (value * DPI + 48) // 96


def wait_for(what, condition, timeout=60):
    return kwe2e.wait_for(condition, f"waited in vain for {what}", timeout=timeout)


def grab(box):
    """The picture of a region of the screen, as PNG bytes."""
    x, y, w, h = box
    return run(["import", "-window", "root", "-crop", f"{w}x{h}+{max(x, 0)}+{max(y, 0)}", "+repage",
                "png:-"]).stdout


def settled(*windows, unlike=None):
    """The picture of the windows (the box around them) once it differs from
    unlike (when given) and two grabs in a row agree in place and pixels:
    the windows have moved, sized and redrawn after a command."""
    last = [None]

    def probe():
        box = union(*(window_box(w) for w in windows))
        now = (box, grab(box))
        done = now == last[0] and now[1] != unlike
        last[0] = now
        return now[1] if done else None
    return wait_for("the picture to settle", probe)


def union(*boxes):
    left = min(b[0] for b in boxes)
    top = min(b[1] for b in boxes)
    right = max(b[0] + b[2] for b in boxes)
    bottom = max(b[1] + b[3] for b in boxes)
    return left, top, right - left, bottom - top


def save(name, picture):
    path = os.path.join(DOCS, f"dpi{DPI}-{name}.png")
    with open(path, "wb") as f:
        f.write(picture)
    print("wrote", path)


class ScaledTrainer(kwe2e.Trainer):
    """The trainer in a virtual desktop as large as the scaled screen."""

    def start(self, title="^Keywright", keymap="us"):
        kwe2e.set_keymap(keymap)
        log = open(os.path.join(kwe2e.OUT, self.name, "run.log"), "ab")
        self.proc = subprocess.Popen(["wine", "explorer", f"/desktop=kw,{WIDTH}x{HEIGHT}", "KWP.exe"],
                                     cwd=self.folder, stdout=log, stderr=log)
        self.window = wait_for("the trainer's window",
                               lambda: (xdotool("search", "--onlyvisible", "--name", title).split() or [None])[0])
        return self


def window_named(pattern):
    found = kwe2e.windows_named(pattern)
    return found[0] if found else None


def sized(window, width, height):
    """The window's box once its client-independent size is the scaled one:
    the frame adds the same few pixels at every size."""
    def probe():
        box = window_box(window)
        return box if abs(box[2] - width) <= px(16) and abs(box[3] - height) <= px(60) else None
    return wait_for(f"a window of about {width}x{height}", probe)


def main():
    os.makedirs(DOCS, exist_ok=True)
    # A display of its own, at the scaled size.
    n = 90
    while os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
        n += 1
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = f":{n}"
    try:
        wait_for("the X display", lambda: run(["xdpyinfo"]).returncode == 0)
        run(["wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
             "/d", str(DPI), "/f"])
        run(["wineserver", "-w"])
        shoot()
    finally:
        subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xvfb.kill()
        xvfb.wait()


def shoot():
    t = ScaledTrainer(f"dpi{DPI}", lang="EN", add="")
    with open(t.path("EN", "Training Words", "Custom_Words.dat"), "wb") as f:
        f.write(b"republic\r\nassembly\r\ngrievances\r\n")
    text = kwe2e.sample_text(t, "EN", "Tests", "BOR_Amendment_I.txt")
    t.start()
    main_window = t.window

    # The installer's settings open the test screen.
    sized(main_window, px(geometry.TEST_COMPACT_WIDTH), px(geometry.START_HEIGHT))
    save("test", settled(main_window))

    t.key("ctrl+1")
    sized(main_window, px(860), px(450))
    mode1 = settled(main_window)
    save("mode1", mode1)
    t.key("ctrl+2")
    save("mode2", settled(main_window, unlike=mode1))
    t.key("ctrl+3")
    sized(main_window, px(geometry.TEST_COMPACT_WIDTH), px(geometry.START_HEIGHT))
    mode3 = settled(main_window)
    save("mode3", mode3)

    t.key("ctrl+t")
    settled(main_window, unlike=mode3)
    # Into the typing area, then the whole text with one key put right.
    t.click(px(275), px(150))
    first, rest = text.split(" ", 1)
    t.type(first + " x", delay_ms=25)
    t.key("BackSpace")
    lines = rest.split("\r\n")
    for i, line in enumerate(lines):
        t.type(line, delay_ms=25)
        if i < len(lines) - 1:
            t.key("Return")

    hint = wait_for("the hint after the test", lambda: window_named("^Keywright Hints$"))
    sized(main_window, px(geometry.TEST_EXPANDED_WIDTH), px(geometry.START_HEIGHT))
    save("results-hint", settled(main_window, hint))
    t.key("Escape")
    wait_for("the hint to close", lambda: not window_named("^Keywright Hints$"))
    save("results", settled(main_window))

    t.key("F8")
    stats = wait_for("the statistics window", lambda: window_named("^Detailed Statistics$"))
    sized(stats, px(325), px(715))
    save("statistics", settled(main_window, stats))
    # Its close box (Alt+F4 while it is active) closes it alone.
    t.key("alt+F4")
    wait_for("the statistics to close", lambda: not window_named("^Detailed Statistics$"))

    t.key("alt+slash")
    about = wait_for("the About box", lambda: window_named("^About$"))
    save("about", settled(about))
    t.key("Escape")
    wait_for("the About box to close", lambda: not window_named("^About$"))
    t.close()


if __name__ == "__main__":
    main()
