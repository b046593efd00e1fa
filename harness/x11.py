"""What the X display shows and what is typed at it: windows by title, the
keyboard focus, screenshots, the keyboard layout, xdotool."""
import os
import subprocess
import time

from .wait import START_WAIT, WAIT, wait_for


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kw)


def xdotool(*args):
    return run(["xdotool", *args]).stdout.decode(errors="replace").strip()


def windows_named(pattern):
    return xdotool("search", "--onlyvisible", "--name", pattern).split()


def window_named(pattern):
    found = windows_named(pattern)
    return found[0] if found else None


def window_shown(pattern, failure, timeout=WAIT):
    """Waits for a window whose title matches pattern; returns its id."""
    return wait_for(lambda: windows_named(pattern), failure, timeout)[0]


def window_gone(pattern, failure, timeout=WAIT):
    wait_for(lambda: not windows_named(pattern), failure, timeout)


def title_pattern(title):
    """A pattern for xdotool that matches exactly title (its brackets too)."""
    return "^" + "".join(f"[{c}]" if c in "()." else c for c in title) + "$"


def window_box(window):
    """Absolute position and size of a window, its frame included."""
    # xwininfo, not xdotool: xdotool counts a child window's offset twice.
    info = {}
    for line in run(["xwininfo", "-id", window]).stdout.decode(errors="replace").splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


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


# The caption colour of the active window in Wine's default theme.
ACTIVE_CAPTION = bytes((0x32, 0x96, 0xFA))


def caption_active(window):
    """Whether Wine draws the window's caption as the active one's: a row
    through the caption, between the icon and the buttons, is mostly of the
    active colour."""
    try:
        x, y, width, _ = window_box(window)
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


def screenshot(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    run(["import", "-window", "root", path])
    return path


def grab(box):
    """The picture of a region of the screen, as PNG bytes."""
    x, y, w, h = box
    return run(["import", "-window", "root", "-crop", f"{w}x{h}+{max(x, 0)}+{max(y, 0)}", "+repage",
                "png:-"]).stdout


def crop(shot, box, target):
    """Saves the part of a screenshot inside box."""
    x, y, w, h = box
    subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{max(x, 0)}+{max(y, 0)}", "+repage", target],
                   check=True)
    return target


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


def shoot_window(pattern, png):
    """A screenshot once a window is up and painted."""
    window = window_shown(pattern, f"no window {pattern} appeared", START_WAIT)
    focused(window, f"the window {pattern} did not get the keyboard focus")
    settle()
    screenshot(png)

