"""The drills: a word of the lists found after a mistake (modes 1 and 2), and
a custom list made from a test's mistakes and drilled away (mode 3)."""

from harness.trainer import Trainer
from harness.wait import check
from harness.x11 import focused, settle, window_gone, window_shown, xdotool
from steps import HINTS, drill_with_a_mistake, hint, prime_typing, shot_of_rows, type_test, use_sample


def drill_scenario(build, lang, mode):
    t = Trainer(build, f"drill_mode{mode}_{lang.code.lower()}", lang=lang.code)
    t.set_setting("Mode", str(mode))
    t.start(layout=lang.keymap)
    check(t.title() == lang.title, f"the title is {t.title()!r}")
    prime_typing(t, lang.prime)
    drill_with_a_mistake(t, *(lang.mode1 if mode == 1 else lang.mode2))
    t.close()
    check(t.settings_value("Mode") == str(mode), "the mode was not kept")
    check(t.settings_value("Language") == lang.number, "the language changed")


def custom_list_scenario(build, lang):
    t = Trainer(build, f"custom_drill_{lang.code.lower()}", lang=lang.code)
    text, mistyped = lang.custom
    if text is None:
        text = use_sample(t, lang.code, lang.test[0])
    else:
        text = use_sample(t, lang.code, "Custom.txt", text)
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    type_test(t, text, lang.wrong, mistakes=mistyped)
    hint(t, "the hint after the test did not show")
    t.key("Return")  # OK: the statistics open
    stats = window_shown(f"^{lang.stats}$", "the statistics did not open")
    window_gone(f"^{HINTS}$", "the hint stayed after OK")
    shot_of_rows(t, "statistics")
    # The closing hint hands the activation back to the main window, maybe
    # after the statistics took it: a click then may only activate. So the
    # statistics get the focus first.
    xdotool("windowfocus", stats)
    focused(stats, "the statistics window did not get the keyboard focus")
    # Create Custom List: client (20, 595), 135 x 30, below the window's
    # border and caption.
    xdotool("mousemove", "--window", stats, str(3 + 20 + 60), str(3 + 19 + 595 + 15))
    xdotool("click", "1")
    custom = (lang.code, "Training Words", "Custom_Words.dat")
    expected = sorted(mistyped)
    made = t.file_becomes(custom, lambda data: data.endswith(b"\r\n"),
                          lambda data: f"no custom list was written (it holds {data!r})")
    words = made.decode("utf-8").split("\r\n")
    check(words[-1] == "" and sorted(words[:-1]) == expected, f"the custom list holds {words!r}")
    hint(t, "the hint after the custom list did not show")
    t.key("Return")  # OK: on to the custom drill
    window_gone(f"^{lang.stats}$", "the statistics stayed open")
    focused(t.window, "the trainer did not get the focus back from the statistics")
    settle()
    t.shot("custom-drill")
    # DropWord is 3: the third word typed without an error in a row goes.
    first, second = words[0], words[1]
    t.type(f"{second} {first} {second} ", delay_ms=60)
    t.file_becomes(custom, lambda data: data == f"{first}\r\n".encode("utf-8"),
                   lambda data: f"after the drill the custom list holds {data!r}")
    t.shot("custom-drill-shrunk")
    t.close()
    check(t.settings_value("Mode") == "3", "the custom mode was not saved as the last mode")
