"""A start and an exit that change nothing leave the settings as they were."""
import os

from harness.trainer import Trainer
from harness.wait import check


def start_and_exit_keeps_settings(build):
    t = Trainer(build, "start_exit")
    before = t.read("Settings.xml")
    t.start()
    check(t.title().startswith("Keywright"), f"title is {t.title()!r}")
    t.shot("started")
    t.close()
    check(t.read("Settings.xml") == before, "an unchanged run rewrote Settings.xml")
    check(not os.path.exists(t.path("KW_TraceFile.txt")), "a trace file appeared with Debug 0")
