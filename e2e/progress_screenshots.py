#!/usr/bin/env python3
"""Screenshots of the Progress window's three views, for docs/.

    progress_screenshots.py ROOT

Installs the English trainer, gives it what some weeks of tests leave
(History.csv and KeyStats_EN.txt, made here from a fixed seed), opens
Commands > Progress with Ctrl+P and saves each view as docs/progress-speed.png,
docs/progress-keys.png and docs/progress-mistakes.png. Needs the same
environment as kwe2e.py.
"""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts, x11  # noqa: E402
from harness.trainer import Build, Trainer  # noqa: E402

HEADER = "Date,Language,Sample,Ended,Minutes,Characters,CPM,Words,WPM,Errors,Keystrokes,Accuracy\r\n"
SAMPLES = ["BOR_Amendment_I.txt", "BOR_Amendment_II.txt", "BOR_Amendment_IV.txt"]

# Letters as often as English text has them, per thousand.
FREQUENCY = {
    "e": 127, "t": 91, "a": 82, "o": 75, "i": 70, "n": 67, "s": 63, "h": 61, "r": 60,
    "d": 43, "l": 40, "c": 28, "u": 28, "m": 24, "w": 24, "f": 22, "g": 20, "y": 20,
    "p": 19, "b": 15, "v": 10, "k": 8, "j": 2, "x": 2, "q": 1, "z": 1, " ": 180,
    ",": 10, ".": 9,
}
# What a learner of a few weeks misses: per key, the error rate and the keys
# typed instead.
WEAK = {
    "b": (0.14, "vn"), "y": (0.11, "tu"), "v": (0.09, "bc"), "r": (0.075, "te"),
    "x": (0.10, "zc"), "p": (0.06, "o"), "m": (0.05, "n"), "e": (0.03, "rw"),
    "i": (0.035, "ou"), "c": (0.04, "xv"),
}

NEIGHBOURS = {" ": "nbv", ",": "m.", ".": ",l"}


def history(rnd):
    """48 counted tests over 24 days, getting faster and more accurate."""
    rows = []
    tests = 48
    for i in range(tests):
        day = 1 + i // 2
        hour = 18 if i % 2 == 0 else 21
        progress = i / (tests - 1)
        cpm = 118 + 88 * progress + rnd.uniform(-12, 12)
        accuracy_target = 90.5 + 6.5 * progress + rnd.uniform(-1.5, 1.2)
        minutes = rnd.choice([1.5, 2.0, 2.5])
        chars = int(cpm * minutes)
        words = int(chars / 5.6)
        keystrokes = chars + int(chars * 0.04)
        key_errors = max(0, round(keystrokes * (100 - accuracy_target) / 100))
        accuracy = 100.0 * (keystrokes - key_errors) / keystrokes
        completed = rnd.random() < 0.75
        rows.append("2026-11-%02dT%02d:%02d,EN,%s,%s,%.2f,%d,%.2f,%d,%.2f,%d,%d,%.2f\r\n" % (
            day, hour, rnd.randint(0, 59), SAMPLES[i % len(SAMPLES)],
            "completed" if completed else "stopped", minutes, chars, chars / minutes, words,
            words / minutes, max(0, key_errors - 2), keystrokes, accuracy))
    return "\ufeff" + HEADER + "".join(rows)


def key_stats(rnd):
    """The key statistics file those tests would leave."""
    lines = ["Keywright key statistics 1"]
    total = 24000
    for ch in sorted(FREQUENCY):
        presses = FREQUENCY[ch] * total // 1000
        rate, instead = WEAK.get(ch, (rnd.uniform(0.004, 0.02), NEIGHBOURS.get(ch, "sdfjkl")))
        errors = round(presses * rate)
        timed = presses - presses // 40
        mean = 190 + rnd.randint(0, 90) + (140 if ch in WEAK else 0)
        mistakes = {}
        for n in range(errors):
            typed = instead[n % len(instead)] if n % 5 else rnd.choice(instead)
            if typed == ch:
                typed = "k" if ch != "k" else "j"
            mistakes[typed] = mistakes.get(typed, 0) + 1
        line = "U+%04X %d %d %d %d" % (ord(ch), presses, errors, timed, timed * mean)
        for typed in sorted(mistakes):
            line += " U+%04X:%d" % (ord(typed), mistakes[typed])
        lines.append(line)
    return "\r\n".join(lines) + "\r\n"


def save(t, window, label, docs):
    # A half-finished repaint stays out of the picture: the screen must hold
    # still first.
    x11.settle("the Progress window kept changing")
    target = x11.crop(t.shot(label), x11.window_box(window), os.path.join(docs, f"progress-{label}.png"))
    print("wrote", target)


def main(argv):
    build = Build("win64", os.path.abspath(argv[0] if argv else "."))
    docs = os.path.join(build.root, "docs")
    os.makedirs(docs, exist_ok=True)
    rnd = random.Random(17)
    t = Trainer(build, "docs-progress", lang="EN", add="")
    with open(t.path("History.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(history(rnd))
    with open(t.path("KeyStats_EN.txt"), "w", encoding="ascii", newline="") as f:
        f.write(key_stats(rnd))
    t.start()
    t.key("ctrl+p")
    window = x11.window_shown(x11.title_pattern(facts.string("EN", "IDS_PROGRESS_TITLE")),
                              "Ctrl+P opened no Progress window")
    save(t, window, "speed", docs)
    # Keys: the first arrow key picks A; two more to the right and one up is E.
    t.key("ctrl+Tab", "Right", "Right", "Right", "Up")
    save(t, window, "keys", docs)
    t.key("ctrl+Tab")
    save(t, window, "mistakes", docs)
    t.key("Escape")
    t.close()


if __name__ == "__main__":
    main(sys.argv[1:])
