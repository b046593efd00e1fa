#!/usr/bin/env python3
"""Screenshots of the trainer's main window in each language, for docs/.

    screenshots.py ROOT

Installs the trainer with each default language, starts it (the installer's
settings open the test screen), and saves the window's picture as
docs/keywright-en.png, -fr.png and -ru.png. Needs the same environment as
kwe2e.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts, x11  # noqa: E402
from harness.trainer import Build, Trainer  # noqa: E402


def main(argv):
    build = Build("win64", os.path.abspath(argv[0] if argv else "."))
    docs = os.path.join(build.root, "docs")
    os.makedirs(docs, exist_ok=True)
    for lang in facts.codes():
        t = Trainer(build, f"docs-{lang.lower()}", lang=lang, add="")
        t.start()
        target = x11.crop(t.shot("docs"), x11.window_box(t.window),
                          os.path.join(docs, f"keywright-{lang.lower()}.png"))
        print("wrote", target)
        t.close()


if __name__ == "__main__":
    main(sys.argv[1:])
