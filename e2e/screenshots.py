#!/usr/bin/env python3
"""Screenshots of the trainer's main window in each language, for docs/.

    screenshots.py ROOT

Installs the trainer with each default language, starts it (the installer's
settings open the test screen), and saves the window's picture as
docs/keywright-en.png, -fr.png and -ru.png. Needs the same environment as
kwe2e.py.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kwe2e  # noqa: E402


def window_box(window):
    """Absolute position and size of the window, frame included."""
    out = subprocess.run(["xwininfo", "-id", window], stdout=subprocess.PIPE,
                         check=True).stdout.decode()
    values = {}
    for line in out.splitlines():
        if ":" in line:
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
    x = int(values["Absolute upper-left X"])
    y = int(values["Absolute upper-left Y"])
    return x, y, int(values["Width"]), int(values["Height"])


def main():
    docs = os.path.join(kwe2e.ROOT, "docs")
    os.makedirs(docs, exist_ok=True)
    for lang in kwe2e.languages.CODES:
        t = kwe2e.Trainer(f"docs-{lang.lower()}", lang=lang, add="")
        t.start()
        x, y, w, h = window_box(t.window)
        full = t.shot("docs")
        target = os.path.join(docs, f"keywright-{lang.lower()}.png")
        subprocess.run(["convert", full, "-crop", f"{w}x{h}+{max(x, 0)}+{max(y, 0)}", "+repage",
                        target], check=True)
        print("wrote", target)
        t.close()


if __name__ == "__main__":
    main()
