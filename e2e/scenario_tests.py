"""Whole tests: the results log, the word dump, the report opened in the
browser and the detailed statistics."""
import os
import shutil
import time

from harness.trainer import Trainer
from harness.wait import WAIT, check, wait_for
from harness.x11 import focused, settle, window_gone, window_shown, windows_named
from steps import (LANGS, check_log_entry, finish_test, opened_in_browser, prime_typing, shot_of_rows,
                   type_test, use_sample, word_dump)


def full_test_scenario(build, lang):
    t = Trainer(build, f"full_test_{lang.code.lower()}", lang=lang.code)
    t.set_setting("Log_Results", "1")
    text = use_sample(t, lang.code, *lang.test)
    if os.path.exists(word_dump()):
        os.remove(word_dump())
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    t.shot("test-screen")
    type_test(t, text, lang.wrong)
    finish_test(t)
    # Whatever Escape set off is drawn by the time the screen holds still.
    settle()
    check(not windows_named(f"^{lang.stats}$"), "Escape opened the statistics")
    check_log_entry(t, text, lang.captions)
    # The words of the test by length, each with its errors, in UTF-16.
    wait_for(lambda: os.path.exists(word_dump()), "no word dump was written")
    with open(word_dump(), "rb") as f:
        dump = f.read().decode("utf-16-le").split("\r\n")
    longest = dump[0].split(" ")[0]
    check(longest and longest in text and dump[0].endswith(" 0 "), f"the dump begins {dump[0]!r}")
    # F9 writes the report and opens it; the page check renders a copy.
    t.key("F9")
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline and not opened_in_browser(build, t.path("Report.htm")):
        time.sleep(0.2)
    check(opened_in_browser(build, t.path("Report.htm")), "F9 opened no Report.htm")
    os.makedirs(build.pages, exist_ok=True)
    shutil.copyfile(t.path("Report.htm"), os.path.join(build.pages, f"report-{lang.code.lower()}.htm"))

    focused(t.window, "the trainer did not get the focus back from the hint")
    t.key("F8")
    stats = window_shown(f"^{lang.stats}$", "F8 did not open the statistics")
    shot_of_rows(t, "statistics")
    # Its close box (Alt+F4 while it is active) closes it alone.
    focused(stats, "the statistics window did not get the keyboard focus")
    t.key("alt+F4")
    window_gone(f"^{lang.stats}$", "the statistics did not close")
    check(t.alive(), "the trainer is gone")
    t.close()
    check(t.settings_value(f"Sample_Test_{lang.code}") == lang.test[0], "the sample text was not kept")


def short_test_of_digits_in_russian(build):
    # The Russian layout's digits and punctuation, typed under the US one.
    t = Trainer(build, "test_ru_digits", lang="RU")
    t.set_setting("Log_Results", "1")
    text = use_sample(t, "RU", "Short.txt", "12, 345.\r\n67 89.")
    t.start()
    type_test(t, text)
    finish_test(t)
    check_log_entry(t, text, LANGS["RU"].captions)
    t.close()
