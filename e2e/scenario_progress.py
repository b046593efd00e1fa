"""The progress of tests: the history row and key statistics a test leaves,
the Progress window's views and its weak-key drill."""

from harness.trainer import Trainer
from harness.wait import check, wait_for
from harness.x11 import (colours, focused, settle, title_pattern, window_box, window_gone, window_shown,
                         windows_named, xdotool)
from steps import (finish_test, history_rows, prime_typing, read_key_stats, region_changed, type_test,
                   use_sample)


def progress_scenario(build, lang):
    """A test typed with known mistakes leaves one history row and the key
    statistics of those mistakes; the Progress window shows them, and its
    weak-key drill opens the custom mode on words of the weak keys."""
    t = Trainer(build, f"progress_{lang.code.lower()}", lang=lang.code)
    text, mistyped, weak, old_custom = lang.progress
    sample = "Progress.txt"
    use_sample(t, lang.code, sample, text)
    custom = (lang.code, "Training Words", "Custom_Words.dat")
    if old_custom:
        with open(t.path(*custom), "wb") as f:
            f.write(f"{old_custom}\r\n".encode("utf-8"))
    rows_before = history_rows(t)
    t.start(layout=lang.keymap)
    prime_typing(t, lang.prime)
    type_test(t, text, lang.wrong, mistakes=mistyped)
    finish_test(t)

    # One row for the test, with the errors typed.
    wait_for(lambda: len(history_rows(t)) > len(rows_before), "no row was added to History.csv")
    rows = history_rows(t)
    check(len(rows) == len(rows_before) + 1, f"History.csv has {len(rows) - len(rows_before)} new rows")
    row = dict(zip(["Date", "Language", "Sample", "Ended", "Minutes", "Characters", "CPM", "Words", "WPM",
                    "Errors", "Keystrokes", "Accuracy"], rows[-1]))
    check(len(rows[-1]) == 12, f"the row has {len(rows[-1])} fields: {rows[-1]!r}")
    check(len(row["Date"]) == 16 and row["Date"][10] == "T", f"the row's date is {row['Date']!r}")
    expected = {"Language": lang.code, "Sample": sample, "Ended": "completed", "Errors": str(len(mistyped)),
                "Characters": str(len(text) - 2 * text.count("\r\n"))}
    got = {k: row[k] for k in expected}
    check(got == expected, f"the row holds {got}, not {expected}")

    # The key statistics: an error for each mistyped letter, the wrong key
    # as what was typed instead, and every other letter typed right.
    stats = read_key_stats(t.file_becomes((f"KeyStats_{lang.code}.txt",), lambda data: data,
                                          "no key statistics were written"))
    wanted = {}
    for word in mistyped:
        wanted[word[1]] = wanted.get(word[1], 0) + 1
    errors = {ch: (s[1], s[2]) for ch, s in stats.items() if s[1]}
    check(errors == {ch: (n, {lang.wrong: n}) for ch, n in wanted.items()},
          f"the key statistics hold the errors {errors}, not {wanted} typed as {lang.wrong!r}")
    # Enter counts for the CR of a line break.
    for ch in set(text) - {"\n"}:
        presses = text.count(ch) + wanted.get(ch, 0)
        check(stats.get(ch, (0,))[0] == presses,
              f"{ch!r} has {stats.get(ch, (0,))[0]} presses, not {presses}")
    keystrokes = sum(s[0] for s in stats.values())
    check(row["Keystrokes"] == str(keystrokes), f"the row counts {row['Keystrokes']} keystrokes, not {keystrokes}")
    accuracy = "%.2f" % (100.0 * (keystrokes - len(mistyped)) / keystrokes)
    check(row["Accuracy"] == accuracy, f"the row's accuracy is {row['Accuracy']}, not {accuracy}")

    # The Progress window and its three views.
    focused(t.window, "the trainer did not get the focus back from the hint")
    t.key("ctrl+p")
    progress = window_shown(f"^{lang.progress_title}$", "Ctrl+P did not open the Progress window")
    focused(progress, "the Progress window did not get the keyboard focus")
    settle()
    speed = t.shot("progress-speed")
    t.key("ctrl+Tab")
    keys = t.shot_when("progress-keys", region_changed(speed, progress), "Ctrl+Tab did not show the Keys view")
    settle()
    keys = t.shot("progress-keys")
    t.key("ctrl+Tab")
    # Every other row of the Mistakes list is drawn in the interlace colour.
    beige = colours(keys, 0, 0, 1280, 1024).get("#F5F5DC", 0)
    t.shot_when("progress-mistakes",
                lambda shot: colours(shot, 0, 0, 1280, 1024).get("#F5F5DC", 0) > beige + 2000,
                "the Mistakes view shows no second row")
    settle()
    t.shot("progress-mistakes")

    # Drill my weak keys: the button at the right of the bottom line.
    x, y, w, h = window_box(progress)
    xdotool("mousemove", str(x + w - 45), str(y + h - 32))
    xdotool("click", "1")
    if old_custom:
        asked = wait_for(lambda: [b for b in windows_named(title_pattern(lang.title)) if b != t.window],
                         "the drill did not ask before replacing the custom list")[0]
        focused(asked, "the question did not get the keyboard focus")
        t.shot("progress-replace")
        t.key("Return")  # Yes
    old = f"{old_custom}\r\n".encode("utf-8") if old_custom else None
    made = t.file_becomes(custom, lambda data: data != old and data.endswith(b"\r\n"),
                          lambda data: f"no weak-key list was written (the custom list holds {data!r})")
    words = made.decode("utf-8-sig").split("\r\n")[:-1]
    check(0 < len(words) <= 30, f"the weak-key list has {len(words)} words")
    # A weak key: 20 presses or more, its capital's counted with it, and a miss.
    folded = {}
    for ch, (presses, errs, _) in stats.items():
        p, e = folded.get(ch.lower(), (0, 0))
        folded[ch.lower()] = (p + presses, e + errs)
    weak_now = {ch for ch, (presses, errs) in folded.items() if errs and presses >= 20}
    check(weak_now == set(weak), f"the weak keys are {sorted(weak_now)}, not {sorted(weak)}")
    stray = [word for word in words if not set(word.lower()) & set(weak)]
    check(not stray, f"words without a weak key in the list: {stray}")
    window_gone(f"^{lang.progress_title}$", "the Progress window stayed after the drill")
    focused(t.window, "the trainer did not get the focus back from the Progress window")
    settle()
    t.shot("weak-key-drill")
    # Mode 3 runs on the new list: a word typed right three times in a row
    # leaves it.
    word = next((w for w in words if set(w) <= set(text)), None)
    check(word, f"no word of the sample's letters to type in {words}")
    t.type(f"{word} {word} {word} ", delay_ms=60)
    t.file_becomes(custom, lambda data: word not in data.decode("utf-8-sig").split("\r\n"),
                   lambda data: f"{word!r} typed three times stayed in the custom list")
    t.close()
    check(t.settings_value("Mode") == "3", f"the mode saved is {t.settings_value('Mode')!r}, not 3")
