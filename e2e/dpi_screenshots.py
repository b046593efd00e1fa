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
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts, proc, wine, x11, xvfb  # noqa: E402
from harness.trainer import Build, Trainer  # noqa: E402
from harness.wait import wait_for as wait  # noqa: E402


class Scaled:
    """Sizes and pictures at one DPI."""

    def __init__(self, root, dpi):
        self.dpi = dpi
        self.width, self.height = 1280 * dpi // 96, 1024 * dpi // 96
        self.docs = os.path.join(root, "docs")

    def px(self, value):
        """A 96-DPI pixel value at this DPI, as the trainer rounds it."""
        return (value * self.dpi + 48) // 96

    def save(self, name, picture):
        path = os.path.join(self.docs, f"dpi{self.dpi}-{name}.png")
        with open(path, "wb") as f:
            f.write(picture)
        print("wrote", path)

    def sized(self, window, width, height):
        """The window's box once its client-independent size is the scaled
        one: the frame adds the same few pixels at every size."""
        def probe():
            box = x11.window_box(window)
            return box if abs(box[2] - width) <= self.px(16) and abs(box[3] - height) <= self.px(60) else None
        return wait_for(f"a window of about {width}x{height}", probe)


def wait_for(what, condition, timeout=60):
    return wait(condition, f"waited in vain for {what}", timeout=timeout)


def settled(*windows, unlike=None):
    """The picture of the windows (the box around them) once it differs from
    unlike (when given) and two grabs in a row agree in place and pixels:
    the windows have moved, sized and redrawn after a command."""
    last = [None]

    def probe():
        box = union(*(x11.window_box(w) for w in windows))
        now = (box, x11.grab(box))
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


def main(argv):
    root = os.path.abspath(argv[0] if argv else ".")
    s = Scaled(root, int(argv[1]) if len(argv) > 1 else 144)
    os.makedirs(s.docs, exist_ok=True)
    # A display of its own, at the scaled size.
    xvfb.start(s.width, s.height, log=os.path.join(root, "build", "dpi-screenshots-xvfb.log"))
    prefix = wine.current()
    try:
        log = os.path.join(root, "build", "dpi-screenshots-reg.log")
        prefix.reg_add("HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(s.dpi),
                       log=log)
        proc.run_logged(["wineserver", "-w"], log, mode="ab")
        shoot(Build("win64", root), s)
    finally:
        prefix.stop()
        proc.cleanup()


def shoot(build, s):
    t = Trainer(build, f"dpi{s.dpi}", lang="EN", add="", desktop=f"{s.width}x{s.height}")
    with open(t.path("EN", "Training Words", "Custom_Words.dat"), "wb") as f:
        f.write(b"republic\r\nassembly\r\ngrievances\r\n")
    text = t.read("EN", "Tests", "BOR_Amendment_I.txt").decode("utf-16-le").lstrip("\ufeff")
    t.launch()
    main_window = t.window
    geometry = facts.geometry()
    hints = x11.title_pattern(facts.dialog_captions()["IDD_STATS_HINT"])
    stats_title = x11.title_pattern(facts.string("EN", "IDS_DETAILED_STATS"))
    about = x11.title_pattern(facts.dialog_captions()["IDD_ABOUT"])

    # The installer's settings open the test screen.
    s.sized(main_window, s.px(geometry["kTestCompactWidth"]), s.px(geometry["kStartHeight"]))
    s.save("test", settled(main_window))

    t.key("ctrl+1")
    s.sized(main_window, s.px(860), s.px(450))
    mode1 = settled(main_window)
    s.save("mode1", mode1)
    t.key("ctrl+2")
    s.save("mode2", settled(main_window, unlike=mode1))
    t.key("ctrl+3")
    s.sized(main_window, s.px(geometry["kTestCompactWidth"]), s.px(geometry["kStartHeight"]))
    mode3 = settled(main_window)
    s.save("mode3", mode3)

    t.key("ctrl+t")
    settled(main_window, unlike=mode3)
    # Into the typing area, then the whole text with one key put right.
    t.click(s.px(275), s.px(150))
    first, rest = text.split(" ", 1)
    t.type(first + " x", delay_ms=25)
    t.key("BackSpace")
    lines = rest.split("\r\n")
    for i, line in enumerate(lines):
        t.type(line, delay_ms=25)
        if i < len(lines) - 1:
            t.key("Return")

    hint = wait_for("the hint after the test", lambda: x11.window_named(hints))
    s.sized(main_window, s.px(geometry["kTestExpandedWidth"]), s.px(geometry["kStartHeight"]))
    s.save("results-hint", settled(main_window, hint))
    t.key("Escape")
    wait_for("the hint to close", lambda: not x11.window_named(hints))
    s.save("results", settled(main_window))

    t.key("F8")
    stats = wait_for("the statistics window", lambda: x11.window_named(stats_title))
    s.sized(stats, s.px(325), s.px(715))
    s.save("statistics", settled(main_window, stats))
    # Its close box (Alt+F4 while it is active) closes it alone.
    t.key("alt+F4")
    wait_for("the statistics to close", lambda: not x11.window_named(stats_title))

    t.key("alt+slash")
    box = wait_for("the About box", lambda: x11.window_named(about))
    s.save("about", settled(box))
    t.key("Escape")
    wait_for("the About box to close", lambda: not x11.window_named(about))
    t.close()


if __name__ == "__main__":
    main(sys.argv[1:])
