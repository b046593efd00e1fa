#!/usr/bin/env python3
"""Compares an installation folder with the shipped data set, the built
trainer and the installer's settings document.

    check_install.py FOLDER KWP_EXE DATA_DIR SETTINGS_FILE LANGS

LANGS lists the installed languages, e.g. EN,FR,RU. Ends with a line
'N passed, M failed'.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts  # noqa: E402  the language table of the trainer's sources


def main():
    folder, exe, data, settings, langs = sys.argv[1:6]
    langs = [l for l in langs.split(",") if l]
    passed = failed = 0

    def check(ok, what):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            print("FAIL:", what)

    def same(a, b):
        try:
            with open(a, "rb") as fa, open(b, "rb") as fb:
                return fa.read() == fb.read()
        except OSError:
            return False

    check(same(os.path.join(folder, "KWP.exe"), exe), "KWP.exe differs from the built trainer")
    check(same(os.path.join(folder, "Settings.xml"), settings), "Settings.xml differs from the installer's document")
    for lang in facts.codes():
        src = os.path.join(data, lang)
        dst = os.path.join(folder, lang)
        if lang not in langs:
            check(not os.path.exists(dst), f"{lang} installed although not chosen")
            continue
        for sub in ("Training Words", "Tests", "Lessons"):
            names = sorted(os.listdir(os.path.join(src, sub)))
            got = sorted(os.listdir(os.path.join(dst, sub))) if os.path.isdir(os.path.join(dst, sub)) else []
            check(names == got, f"{lang}/{sub}: files {got} instead of {names}")
            for name in names:
                check(same(os.path.join(src, sub, name), os.path.join(dst, sub, name)),
                      f"{lang}/{sub}/{name} differs")
    # The folder of the learner's own layouts, with its example, whatever the
    # languages.
    check(same(os.path.join(data, "Layouts", "Example.txt"), os.path.join(folder, "Layouts", "Example.txt")),
          "Layouts/Example.txt missing or different")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
