"""The Lessons mode: lesson 1 typed without mistakes opens lesson 2, a next
start resumes there, and a lesson typed with many mistakes stays."""
import os
import subprocess

from harness import facts
from harness.trainer import Trainer
from harness.wait import check, wait_for
from steps import LANGS, prime_typing, type_test

# The controls read back (resources/resource.h).
LESSON_TEXT, LESSON_KEYS, LESSON_RESULT = 685, 681, 688


def peek(t, control, absent_ok=False):
    """The text of a control of the running trainer (bench/kwpeek_win.cpp);
    with absent_ok, None while no trainer window has the control yet (a
    screen still being built)."""
    out = os.path.join(t.build.out, t.name, "peek.txt")
    if os.path.exists(out):
        os.remove(out)
    with open(os.path.join(t.build.out, t.name, "peek.log"), "ab") as log:
        rc = subprocess.run(["wine", os.path.join(t.build.bin, "kwpeek.exe"), "kw",
                             "Z:" + out.replace("/", "\\"), str(control)],
                            stdout=log, stderr=log, timeout=60).returncode
    if rc == 1 and absent_ok:
        return None
    check(rc == 0, f"kwpeek could not read control {control} (exit {rc})")
    with open(out, "rb") as f:
        return f.read().decode("utf-8")


def peek_becomes(t, control, ready, failure):
    """Waits until ready(text of the control) holds; returns the text."""
    seen = [None]

    def test():
        seen[0] = peek(t, control, absent_ok=True)
        return seen[0] is not None and ready(seen[0])

    wait_for(test, lambda _: f"{failure}: {seen[0]!r}")
    return seen[0]


def type_with_mistakes(t, text, wrong):
    """Every character of text after a wrong key erased again: about a
    third of the keystrokes are mistakes."""
    for line_no, line in enumerate(text.split("\r\n")):
        if line_no:
            t.type(wrong, delay_ms=25)
            t.key("BackSpace", "Return")
        for ch in line:
            t.type(wrong, delay_ms=25)
            t.key("BackSpace")
            t.type(ch, delay_ms=25)


def lessons_scenario(build, code):
    lang = LANGS[code]
    others = ",".join(c for c in LANGS if c != code)
    t = Trainer(build, f"lessons_{code.lower()}", lang=code, add=others)
    progress_file = f"Lessons_{code}.txt"
    # Into Lessons with its shortcut; the mode is kept for the next start.
    t.start()
    t.key("ctrl+k")
    first_keys = peek_becomes(t, LESSON_KEYS, lambda s: s != "", "the Lessons screen did not show")
    t.close()
    check(t.settings_value("Mode") == "5", f"the mode saved is {t.settings_value('Mode')!r}")

    # Started under the language's keymap, it is in Lessons on lesson 1.
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    check(peek(t, LESSON_KEYS) == first_keys, "a fresh start is not on lesson 1")
    text = peek(t, LESSON_TEXT)
    type_test(t, text, lang.wrong)
    # Lesson 1 passed: it and lesson 2 are listed open.
    t.file_becomes((progress_file,), lambda b: b.count(b"\r\nopen ") == 2,
                   lambda b: f"{progress_file} did not open lesson 2: {b!r}")
    second_keys = peek_becomes(t, LESSON_KEYS, lambda s: s != first_keys, "lesson 2 did not show")
    passed = facts.strings(code)["IDS_LESSONS_PASSED"].split("%d")[0]
    result = peek(t, LESSON_RESULT)
    check(passed in result, f"the result does not say the next lesson is open: {result!r}")
    t.shot("lesson-2")
    t.close()

    # A next start resumes at lesson 2; typed badly, it stays there.
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    check(peek(t, LESSON_KEYS) == second_keys, "the next start did not resume at lesson 2")
    text = peek(t, LESSON_TEXT)
    type_with_mistakes(t, text, lang.wrong)
    improve = facts.strings(code)["IDS_LESSONS_IMPROVE_ACCURACY"].replace("%%", "%")[:20]
    result = peek_becomes(t, LESSON_RESULT, lambda s: improve in s, "no advice to type more accurately")
    check(peek(t, LESSON_KEYS) == second_keys, "a lesson with many mistakes did not stay")
    check(t.read(progress_file).count(b"\r\nopen ") == 2, "the lessons opened changed")
    check(t.read_or_none("History.csv") is None, "a lesson wrote History.csv")
    t.close()
