"""What a run keeps for the next: the language, the mode and the sample text."""

from harness.trainer import Trainer
from harness.wait import check
from steps import LANGS, drill_with_a_mistake, finish_test, open_sample, prime_typing, type_test, write_sample


def restart_into_test(build, lang, installed, switch, text):
    """An installation in another language is switched to lang with its
    shortcut, put in the test mode on a sample text chosen in the Open
    dialog, and closed; started again (under lang's keymap) it is in that
    language and mode, with that text: typed whole, the test completes."""
    others = ",".join(code for code in LANGS if code != installed)
    t = Trainer(build, f"restart_{lang.code.lower()}", lang=installed, add=others)
    write_sample(t, lang.code, "Reprise.txt", text)
    t.start()
    t.key(switch, "ctrl+t")
    # English, chosen, is named as such; started in English it is plain.
    switched = "Keywright (English Version)" if lang.code == "EN" else lang.title
    t.title_becomes(switched, f"after {switch}")
    open_sample(t, "Reprise.txt")
    t.close()
    check(t.settings_value("Mode") == "4", "the test mode was not saved")
    check(t.settings_value("Language") == lang.number, "the language was not saved")
    check(t.settings_value(f"Sample_Test_{lang.code}") == "Reprise.txt",
          f"Sample_Test_{lang.code} is {t.settings_value(f'Sample_Test_{lang.code}')!r}")

    t.start(layout=lang.keymap)
    check(t.title() == lang.title, f"after a restart the title is {t.title()!r}")
    prime_typing(t, lang.prime)
    type_test(t, text, lang.wrong)
    finish_test(t)
    t.close()


def restart_fr_keeps_mode_language_and_sample(build):
    # From English to French in mode 2, a French sample chosen by its name:
    # kept by its bare name, and only for the language current at exit.
    t = Trainer(build, "restart_fr")
    t.start()
    t.key("ctrl+2", "ctrl+f")
    t.title_becomes(LANGS["FR"].title, "after Ctrl+F")
    open_sample(t, "Sample2.txt")
    t.close()
    check(t.settings_value("Mode") == "2", "the mode was not saved")
    check(t.settings_value("Language") == "2", "the language was not saved")
    check(t.settings_value("Sample_Test_FR") == "Sample2.txt",
          f"Sample_Test_FR is {t.settings_value('Sample_Test_FR')!r}")
    check(t.settings_value("Sample_Test_EN") == "", "the English sample text changed")

    t.start()
    check(t.title() == LANGS["FR"].title, f"after a restart the title is {t.title()!r}")
    # "station" is a left-to-right word of the French lists only: mode 2 in French.
    drill_with_a_mistake(t, *LANGS["FR"].mode2)
    t.close()
