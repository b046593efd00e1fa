#!/usr/bin/env python3
"""End-to-end scenarios: the real KWP.exe, installed by the real kwsetup.exe,
run in Wine inside a virtual desktop on an X display, typed at with xdotool,
and judged by the files it leaves and by screenshots.

    kwe2e.py ROOT [--build win64|win32] [SCENARIO ...]

Needs DISPLAY (an Xvfb of at least 1280x1024), WINEPREFIX and HOME set by the
caller (./kw test and ./kw e2e do it). Ends with a line 'N passed, M failed'.

Every step waits for a condition (a window, the keyboard focus, a title, a
file's bytes, the screen), never for a fixed time: CI shares two cores with
whatever else runs, and a step may take seconds there. The scenarios are in
the scenario_*.py modules beside this one, their shared steps in steps.py.
"""
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import x11  # noqa: E402
from harness.trainer import Build, wineserver_gone  # noqa: E402
from harness.wait import Failure  # noqa: E402
import scenario_drills  # noqa: E402
import scenario_lessons  # noqa: E402
import scenario_progress  # noqa: E402
import scenario_restart  # noqa: E402
import scenario_start  # noqa: E402
import scenario_tests  # noqa: E402
import steps  # noqa: E402


def scenarios():
    """Every scenario by name, in the order they run; each takes the build."""
    table = {"start_and_exit_keeps_settings": scenario_start.start_and_exit_keeps_settings}
    for code, lang in steps.LANGS.items():
        c = code.lower()
        table[f"drill_mode1_{c}"] = lambda build, lang=lang: scenario_drills.drill_scenario(build, lang, 1)
        table[f"drill_mode2_{c}"] = lambda build, lang=lang: scenario_drills.drill_scenario(build, lang, 2)
        table[f"full_test_{c}"] = lambda build, lang=lang: scenario_tests.full_test_scenario(build, lang)
        table[f"custom_drill_{c}"] = lambda build, lang=lang: scenario_drills.custom_list_scenario(build, lang)
        table[f"progress_{c}"] = lambda build, lang=lang: scenario_progress.progress_scenario(build, lang)
        table[f"lessons_{c}"] = lambda build, code=code: scenario_lessons.lessons_scenario(build, code)
    langs = steps.LANGS
    table["restart_en"] = lambda build: scenario_restart.restart_into_test(
        build, langs["EN"], "FR", "ctrl+e", "The quick brown fox\r\njumps over the dog.")
    table["restart_ru"] = lambda build: scenario_restart.restart_into_test(
        build, langs["RU"], "EN", "ctrl+r", "Мир и дом, лес и сад.\r\nЛес шумит.")
    table["restart_fr_keeps_mode_language_and_sample"] = scenario_restart.restart_fr_keeps_mode_language_and_sample
    table["short_test_of_digits_in_russian"] = scenario_tests.short_test_of_digits_in_russian
    return table


def main(argv):
    args = list(argv)
    root = os.path.abspath(args.pop(0) if args and not args[0].startswith("-") else ".")
    build = Build("win64", root)
    if args[:1] == ["--build"]:
        build = Build(args[1], root)
        args = args[2:]
    table = scenarios()
    names = args or list(table)
    unknown = [n for n in names if n not in table]
    if unknown:
        print(f"unknown scenarios: {' '.join(unknown)}; known: {' '.join(table)}")
        return 2
    os.makedirs(build.out, exist_ok=True)
    steps.record_browser(build)
    passed = failed = 0
    for name in names:
        started = time.monotonic()
        try:
            table[name](build)
            passed += 1
            print(f"  ok    {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception as e:  # a scenario's failure never stops the others
            failed += 1
            print(f"  FAIL  {name}: {e}", flush=True)
            # What the screen showed when it failed, for whoever reads the log.
            x11.screenshot(os.path.join(build.shots, f"{name}-failed.png"))
            if not isinstance(e, Failure):
                traceback.print_exc()
            try:
                wineserver_gone()
            except Failure as err:
                print(f"        and then {err}")
        finally:
            try:
                x11.set_keymap("us")
            except Failure as err:
                print(f"        and then {err}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
