#!/usr/bin/env python3
"""What a learner waits for, measured in Wine as ratios to a floor of the same run.

Installs the trainer with the built kwsetup.exe /S into build/bench/KWP, adds
a custom list in every language and a test text of 1,998 characters, and runs
bench/kwdrive_win.cpp (kwdrive.exe) inside a Wine virtual desktop:

- start-up: KWP.exe (mode 4, then mode 1, logo line on) and kwminwin.exe
  started in turn; the time to the visible window and to the window ready for
  typing, medians and their ratios;
- the Progress window on a history of 10,000 tests and the key statistics of
  as many: each trainer started above opens it twice (Commands > Progress to
  the window painted) and goes through its three views; medians and their
  ratios to the trainer's start-up of the same run;
- screen switches: every ordered pair of modes and every language in every
  mode, each a synchronous WM_COMMAND; medians and their ratio to the switch
  to the test screen and to a fixed floor, kwminwin.exe /screen laying out
  the test screen's controls in a bare window (timed beside each switch to
  the test screen); then the same switches again, each with the painting it
  left, in turn with the other build's trainer when there is one
  (--other-setup), medians and ranges against the floor and the other
  build's;
- keystrokes: WM_CHAR into the typing area (a drill in mode 1 with the shipped
  lists, one in mode 3 with the custom list, a whole test) and, turn about,
  into a bare multi-line EDIT; median and 99th percentile of each and the
  ratio;
- memory: private bytes of the trainer and of the minimal program after the
  test and over SOAK mode and language switches, with the trainer's windows
  and GDI objects.

With --builds KIND only the memory over SOAK builds of the test screen is
measured (KIND switch: from mode 1; rebuild: over itself; lang: French and
English in turn); with --probe the trainer with the heap probe
(build/win64/bin/KWP-probe.exe, bench/heap_probe_win.cpp) replaces the
installed KWP.exe and also tells its C++ heap, C runtime heap and process
heap apart.

    wine_bench.py ROOT [--smoke] [--rounds N] [--startup-rounds N] [--soak N]
                       [--setup KWSETUP] [--other-setup KWSETUP] [--logo 0|1]
                       [--builds switch|rebuild|lang] [--probe]
                       [--switch-rounds N] [--switches-only]

--switches-only measures only the switches beside the floor (with
--other-setup, in turn with that build's), --switch-rounds N rounds of them
(default 10). --smoke runs every part with few rounds (for ./kw test). Uses $DISPLAY when
set, else an Xvfb of its own; serves site/ on 127.0.0.1:KW_SITE_PORT (8642)
when nothing listens there. Prints a report; exits non-zero when a part could not run.
"""
import argparse
import datetime
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import facts, proc, site, xvfb  # noqa: E402
from harness import wine as wine_prefixes  # noqa: E402
from harness.trainer import set_setting, write_utf16  # noqa: E402

DESKTOP = "kw"
DESKTOP_SIZE = "1280x1024"


def winpath(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def median(values):
    return statistics.median(values) if values else float("nan")


def percentile(values, p):
    if not values:
        return float("nan")
    ordered = sorted(values)  # nearest rank
    return ordered[max(0, math.ceil(p / 100.0 * len(ordered)) - 1)]


class Wine:
    """A fresh prefix copied from the booted template, on one X display."""

    def __init__(self, root, name):
        self.root = root
        prefix = wine_prefixes.fresh(os.path.join(root, "build", "wine", name), activate=False)
        # The 64-bit loader: the plain 'wine' starts a 32-bit one first, which
        # cannot run where the kernel executes no 32-bit code.
        self.loader = wine_prefixes.loader64()
        self.dir = prefix.dir
        self.env = prefix.env(WINELOADER=self.loader)
        self.log = open(os.path.join(self.dir, "wine.log"), "ab")

    def server(self):
        loader_dir = os.path.dirname(self.loader)
        for name in ("wineserver64", "wineserver"):
            if os.path.exists(os.path.join(loader_dir, name)):
                return os.path.join(loader_dir, name)
        return shutil.which("wineserver") or "wineserver"

    def run(self, *args, cwd=None):
        # Wine commands write to a file: its background processes inherit
        # the first command's standard error, and a pipe would never close.
        return subprocess.run([self.loader, *args], env=self.env, cwd=cwd, stdout=self.log,
                              stderr=self.log).returncode

    def in_desktop(self, *args, cwd=None):
        return subprocess.Popen([self.loader, "explorer", f"/desktop={DESKTOP},{DESKTOP_SIZE}",
                                 *args], env=self.env, cwd=cwd, stdout=self.log, stderr=self.log)

    def stop(self):
        subprocess.run([self.server(), "-k"], env=self.env, stdout=self.log, stderr=self.log)


# ---------------------------------------------------------------- staging ----

def read_words(path, encoding):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    return [w for w in data.decode(encoding).split("\r\n") if w]


def list_files(folder, code):
    words = os.path.join(folder, code, "Training Words")
    if code == "RU":
        return [os.path.join(words, n) for n in ("LH_Words_RU_UTF8.txt", "RH_Words_RU_UTF8.txt")], "utf-8"
    return [os.path.join(words, n) for n in ("LH_Words.dat", "RH_Words.dat")], "cp1252"


def stage(wine, setup, bench_dir, words_per_drill, logo, name="KWP"):
    """Installs the trainer through kwsetup.exe /S into bench_dir/name and
    adds what the bench types: a custom list per language (the language's
    left-hand and right-hand words), a test text of 1,998 characters, and the two drill
    texts."""
    folder = os.path.join(bench_dir, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(bench_dir, exist_ok=True)
    rc = wine.run(setup, "/S", "/LANG=EN", "/ADD=FR,RU", "/D=" + winpath(folder))
    if rc != 0 or not os.path.exists(os.path.join(folder, "KWP.exe")):
        raise SystemExit(f"wine_bench: kwsetup.exe /S failed ({rc})")
    custom = {}
    for code in facts.codes():
        files, encoding = list_files(folder, code)
        words = [w for f in files for w in read_words(f, encoding)]
        custom[code] = words
        with open(os.path.join(folder, code, "Training Words", "Custom_Words.dat"), "wb") as f:
            f.write("".join(w + "\r\n" for w in words).encode("utf-8"))
    # One line of the shipped English samples, cut at 1,998 characters.
    text = ""
    for sample in ("Sample.txt", "Sample2.txt", "Sample3.txt"):
        with open(os.path.join(folder, "EN", "Tests", sample), "rb") as f:
            text += " " + " ".join(f.read().decode("utf-16").lstrip("\ufeff").split())
    text = text.strip()[:1998]
    text = text[:-1] + "." if text.endswith(" ") else text
    test_file = os.path.join(bench_dir, "Bench_1998.txt")
    write_utf16(test_file, text)
    settings = os.path.join(folder, "Settings.xml")
    set_setting(settings, "Sample_Test_EN", winpath(test_file))
    set_setting(settings, "H1D_Show", "0")  # no modal hint at the test's end
    set_setting(settings, "ShowURLLogo", str(logo))
    set_setting(settings, "Language", "1")
    # The drills: the English lists' words in turn, then the custom words.
    en_files, _ = list_files(folder, "EN")
    left, right = (read_words(f, "cp1252") for f in en_files)
    mixed = [w for pair in zip(left, right) for w in pair][:words_per_drill]
    write_utf16(os.path.join(bench_dir, "drill1.txt"), "".join(w + " " for w in mixed))
    write_utf16(os.path.join(bench_dir, "drill3.txt"),
                "".join(w + " " for w in custom["EN"][:words_per_drill]))
    return folder, len(text)


HISTORY_ROWS = 10000
# What a learner types: letters, digits, punctuation, Space and Enter (CR).
TYPED_KEYS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
              " ,.;:'\"-!?()\r")


def csv_field(text):
    """A field as the history's writer puts it (RFC 4180)."""
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def history_bytes(rows, language="EN", seed=1):
    """A History.csv of rows tests of one language, in the form the trainer
    appends them (see the README's column list): a test every few hours over
    some three years, completed and stopped ones, a sample name to quote."""
    rnd = random.Random(seed)
    lines = ["Date,Language,Sample,Ended,Minutes,Characters,CPM,Words,WPM,Errors,Keystrokes,Accuracy"]
    when = datetime.datetime(2024, 1, 2, 9, 0)
    samples = ("BOR_Amendment_I.txt", "Sample2.txt", "My, own \"text\".txt")
    for i in range(rows):
        when += datetime.timedelta(minutes=rnd.randint(30, 300))
        minutes = rnd.randint(50, 500) / 100.0
        characters = int(minutes * rnd.randint(120, 320))
        errors = rnd.randint(0, 25)
        keystrokes = characters + errors
        mistakes = min(errors, rnd.randint(0, 15))
        lines.append(",".join([
            when.strftime("%Y-%m-%dT%H:%M"), language, csv_field(samples[i % len(samples)]),
            "completed" if i % 4 else "stopped", f"{minutes:.2f}", str(characters),
            f"{characters / minutes:.2f}", str(characters // 5), f"{characters / 5 / minutes:.2f}",
            str(errors), str(keystrokes), f"{100.0 * (keystrokes - mistakes) / keystrokes:.2f}"]))
    return b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode("utf-8")


def key_stats_bytes(seed=1, instead_per_key=12):
    """A key statistics file after as many tests: every key typed, each with
    mistakes of a dozen other keys (some 900 rows of the Mistakes list)."""
    rnd = random.Random(seed)
    lines = ["Keywright key statistics 1"]
    for ch in sorted(TYPED_KEYS):
        presses = rnd.randint(20000, 400000)
        errors = presses * rnd.randint(10, 80) // 1000
        timed = presses - presses // 50
        others = sorted(rnd.sample([c for c in TYPED_KEYS if c != ch], instead_per_key))
        shares = sorted(rnd.sample(range(1, errors), len(others) - 1)) + [errors]
        counts = [b - a for a, b in zip([0] + shares[:-1], shares)]
        lines.append(" ".join([f"U+{ord(ch):04X}", str(presses), str(errors), str(timed),
                               str(timed * rnd.randint(150, 400))] +
                              [f"U+{ord(o):04X}:{n}" for o, n in zip(others, counts)]))
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def stage_progress(folder):
    """The English history and key statistics the Progress window opens on."""
    with open(os.path.join(folder, "History.csv"), "wb") as f:
        f.write(history_bytes(HISTORY_ROWS))
    with open(os.path.join(folder, "KeyStats_EN.txt"), "wb") as f:
        f.write(key_stats_bytes())


def unstage_progress(folder):
    for name in ("History.csv", "KeyStats_EN.txt"):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            os.remove(path)


# ---------------------------------------------------------------- driving ----

def drive(wine, out, args, timeout):
    """Runs kwdrive.exe inside the virtual desktop and waits for its last line."""
    for attempt in range(3):
        if os.path.exists(out):
            os.remove(out)
        proc = wine.in_desktop(*args)
        deadline = time.monotonic() + timeout
        ended = False
        while time.monotonic() < deadline:
            if os.path.exists(out):
                with open(out, encoding="utf-8", errors="replace") as f:
                    if any(line.startswith("end ") for line in f):
                        ended = True
                        break
            if proc.poll() is not None and not os.path.exists(out):
                break  # the launch itself failed; try again
            time.sleep(0.2)
        wine.stop()
        try:
            proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
        if ended or os.path.exists(out):
            break
    if not os.path.exists(out):
        raise SystemExit("wine_bench: kwdrive.exe did not start in the virtual desktop")
    with open(out, encoding="utf-8", errors="replace") as f:
        lines = [line.split() for line in f if line.strip()]
    errors = [" ".join(l[1:]) for l in lines if l[0] == "error"]
    if errors or not any(l[0] == "end" for l in lines):
        raise SystemExit("wine_bench: " + ("; ".join(errors) or "kwdrive.exe did not finish in time"))
    return lines


# --------------------------------------------------------------- reporting ----

def report_startup(label, lines, other_label=None):
    times = {}
    for l in lines:
        if l[0] == "startup":
            times.setdefault(l[1], ([], []))
            times[l[1]][0].append(float(l[2]))
            times[l[1]][1].append(float(l[3]))
    mv, mr = (median(v) for v in times["minimal"])
    n = len(times["kwp"][0])
    print(f"start-up, {label}, medians of {n} starts of each, in turn:")
    print(f"  {'':<24} visible window      ready for typing")
    print(f"  {'minimal window program':<24} {mv:7.1f} ms           {mr:7.1f} ms")
    worst = 0.0
    for name, title in (("kwp", "KWP.exe"), ("other", other_label)):
        if name not in times:
            continue
        v, r = (median(x) for x in times[name])
        print(f"  {title:<24} {v:7.1f} ms  {v / mv:4.2f} x  {r:7.1f} ms  {r / mr:4.2f} x")
        if name == "kwp":
            worst = max(v / mv, r / mr)
            ready = r
    # The one-line form bench/startup.py printed, for scripts that read it.
    print(f"start-up to the ready window, {label}, median of {n}: KWP.exe {ready:.0f} ms, "
          f"minimal Win32 program {mr:.0f} ms, ratio {ready / mr:.2f}")
    return worst


def report_progress(label, lines):
    """The Progress window against the trainer's start-up of the same run;
    the worst ratios to the start-up of its opening and of its reading the
    files again in the open window."""
    starts = [(float(l[2]), float(l[3])) for l in lines if l[0] == "startup" and l[1] == "kwp"]
    visible = median([v for v, _ in starts])
    ready = median([r for _, r in starts])
    runs = {}
    for l in lines:
        if l[0] == "progress":
            runs.setdefault(l[1], []).append(l[2:])
    if not runs:
        return float("nan"), float("nan")
    for l in (x for rs in runs.values() for x in rs):
        plotted, skipped, mistakes = int(l[5]), int(l[6]), int(l[7])
        if plotted != 100 or skipped != 0:
            raise SystemExit(f"wine_bench: the Progress window plotted {plotted} tests and skipped "
                             f"{skipped} rows of the staged history (100 and 0 expected)")
    n = len(runs["first"])
    print(f"Progress window, {label}: {HISTORY_ROWS:,} tests in History.csv, {mistakes} rows of "
          f"mistakes; medians of {n} trainers started above (ms), and their ratio to the same "
          f"trainers' start-up ({visible:.1f} ms to the visible window, {ready:.1f} ms ready for typing)")
    print("  opening     command  painted    / visible  / ready   read again  / ready   "
          "Keys view  Mistakes  Speed")
    worst = worst_reload = 0.0
    for name, title in (("first", "first"), ("again", "second")):
        cols = list(zip(*[[float(x) for x in l[:5] + l[8:9]] for l in runs[name]]))
        command, painted, keys, mistakes_ms, speed, reload = (median(c) for c in cols)
        worst = max(worst, painted / ready)
        worst_reload = max(worst_reload, reload / ready)
        print(f"  {title:<10}{command:8.1f} {painted:8.1f}    {painted / visible:6.3f}   {painted / ready:6.3f}"
              f"   {reload:9.1f}   {reload / ready:6.3f}   {keys:8.1f} {mistakes_ms:9.1f} {speed:6.1f}")
    # On a busy machine the medians wander with the load; the fastest of
    # each, a floor that the load only raises, say what the work costs.
    fastest = min(float(l[1]) for l in runs["first"])
    print(f"  fastest first opening {fastest:.1f} ms against the fastest start-up, "
          f"{min(v for v, _ in starts):.1f} ms visible and {min(r for _, r in starts):.1f} ms ready: "
          f"{fastest / min(r for _, r in starts):.3f} x")
    print(f"  opening and painting against the start-up to the ready window: {worst:.3f} x "
          f"(goal: at most 0.2)")
    print(f"  the files read again and the chart drawn again in the open window (a test stop's "
          f"refresh, without making the window): {worst_reload:.3f} x the ready start-up")
    return worst, worst_reload


def report_switches(lines):
    modes, langs = {}, {}
    for l in lines:
        if l[0] == "switch" and l[1] == "mode":
            modes.setdefault((int(l[2]), int(l[3])), []).append(float(l[4]))
        elif l[0] == "switch" and l[1] == "lang":
            langs.setdefault((int(l[2]), int(l[3])), []).append(float(l[4]))
    reference = median([t for (a, b), ts in modes.items() if b == 4 for t in ts])
    # The floor: a bare window laying out the test screen's controls, timed
    # beside each switch to the test screen; a slower trainer cannot move it.
    floor = median([float(l[1]) for l in lines if l[0] == "floor"])
    rounds = min((len(ts) for ts in modes.values()), default=0)
    print(f"screen switches, medians of {rounds} rounds; reference: the switch to the test "
          f"screen, {reference:.1f} ms; floor: a bare window laying out the test screen's "
          f"controls, {floor:.1f} ms")
    worst = 0.0
    print("  mode switch        ms    ratio   / floor")
    for (a, b), ts in sorted(modes.items()):
        m = median(ts)
        worst = max(worst, m / reference)
        print(f"  {a} -> {b}         {m:7.1f}   {m / reference:5.2f}   {m / floor:5.2f}")
    print("  language switch    ms    ratio   / floor")
    for (mode, lang), ts in sorted(langs.items()):
        m = median(ts)
        worst = max(worst, m / reference)
        # See kwdrive_win.cpp: in Wine this switch faults inside Wine's text
        # shaping and the rest of the test screen is never built.
        note = "  (cut short by a fault in Wine)" if (mode, lang) == (4, 3) else ""
        print(f"  mode {mode} -> {facts.language_numbered(lang).code}    {m:7.1f}   {m / reference:5.2f}"
              f"   {m / floor:5.2f}{note}")
    print(f"  slowest switch: {worst:.2f} x the test-screen switch (goal: at most 2); the switch "
          f"to the test screen {reference / floor:.2f} x the floor")
    # Entering Lessons, each beside a switch back to the test screen.
    pairs = [(float(l[1]), float(l[2])) for l in lines if l[0] == "lessons_switch"]
    if pairs:
        into, back = median([a for a, _ in pairs]), median([b for _, b in pairs])
        print(f"  entering Lessons from the test screen {into:7.1f} ms, the test screen from Lessons "
              f"{back:7.1f} ms: {into / back:.2f} x (goal: at most 2)")
        worst = max(worst, into / back)
    # In Lessons: another lesson (what passing one does) and another
    # keyboard, each beside a switch to the test screen.
    for key, what in (("lesson_next", "going on to another lesson"), ("keyboard_switch", "another keyboard")):
        pairs = [(float(l[1]), float(l[2])) for l in lines if l[0] == key]
        if pairs:
            ms, test = median([a for a, _ in pairs]), median([b for _, b in pairs])
            print(f"  {what} in Lessons {ms:7.1f} ms, the test screen from Lessons {test:7.1f} ms: "
                  f"{ms / test:.2f} x (goal: at most 2)")
            worst = max(worst, ms / test)
        else:
            print(f"  {what} in Lessons: not measured (no second lesson or keyboard to choose)")
    return worst


def spread(values):
    """Median and range of a list of times, as printed."""
    return f"{median(values):6.1f} ({min(values):5.1f} to {max(values):5.1f})"


def report_switch_builds(lines, other_label):
    """The switches phase: each switch of the trainer (and of the other
    build, in turn with it) as handled and with its painting, medians and
    ranges, against the floor timed beside them and against the other
    build's same switch."""
    times = {}
    for l in lines:
        if l[0].startswith("switch_"):
            key = (l[0][len("switch_"):], l[1], int(l[2]), int(l[3]))
            times.setdefault(key, ([], []))
            times[key][0].append(float(l[4]))
            times[key][1].append(float(l[5]))
    floor = [[float(l[1]) for l in lines if l[0] == "floor"],
             [float(l[2]) for l in lines if l[0] == "floor"]]
    if not times or not floor[0]:
        return float("nan")
    names = [n for n in ("kwp", "other") if any(k[0] == n for k in times)]
    rounds = min(len(v[0]) for v in times.values())
    print(f"screen switches, {'KWP.exe and the other build (' + other_label + ') in turn' if len(names) > 1 else 'KWP.exe'}, "
          f"{rounds} rounds; ms, median (range); floor: a bare window laying out the test "
          f"screen's controls, timed beside each switch to the test screen: {spread(floor[0])} "
          f"handled, {spread(floor[1])} with its painting")
    for part, title in ((0, "handled"), (1, "with the painting it left")):
        fl = median(floor[part])
        head = "  switch        " + "".join(f"{n:<30}" for n in ("KWP.exe", "other build")[:len(names)])
        print(f" {title}:")
        # Against the other build also round by round: the two ran one after
        # the other, so that a loaded machine moves both.
        print(head + "/ floor" + ("   / other  (round by round)" if len(names) > 1 else ""))
        for what, a, b in sorted({k[1:] for k in times}):
            label = f"mode {a} -> {b}" if what == "mode" else \
                f"mode {a} -> {facts.language_numbered(b).code}"
            row = [times[(n, what, a, b)][part] for n in names]
            text = "".join(f"{spread(r):<30}" for r in row)
            ratio = f"{median(row[0]) / fl:5.2f}"
            if len(row) > 1:
                paired = median([x / y for x, y in zip(*row)])
                ratio += f"     {median(row[0]) / median(row[1]):5.2f}   ({paired:.2f})"
            print(f"  {label:<14}{text}{ratio}")
    # The switches to the test screen, each mode's against the floor.
    into = [t for k, v in times.items() if k[0] == "kwp" and k[1] == "mode" and k[3] == 4 for t in v[0]]
    worst = median(into) / median(floor[0])
    print(f"  the switch to the test screen, handled: {median(into):.1f} ms, {worst:.2f} x the floor")
    return worst


def report_keys(lines):
    keys = {}
    for l in lines:
        if l[0] == "key":
            keys.setdefault(l[1], [[], [], [], []])
            for i in range(4):
                keys[l[1]][i].append(float(l[2 + i]))
    test_chars = next((int(l[1]) for l in lines if l[0] == "test_chars"), 0)
    names = {"mode1": "mode 1 drill", "mode3": "mode 3 drill", "test": f"test ({test_chars} ch)",
             "lesson": "lesson"}
    worst = {}
    for what, offset in (("handled", 0), ("handled and painted", 2)):
        print(f"keystrokes, WM_CHAR sent from another process, {what} (ms): trainer against a bare EDIT")
        print("  drill/test       n    median  bare      p99     bare    ratio median  ratio p99")
        for name in ("mode1", "mode3", "test", "lesson"):
            if name not in keys:
                continue
            t, b = keys[name][offset], keys[name][offset + 1]
            tm, bm, tp, bp = median(t), median(b), percentile(t, 99), percentile(b, 99)
            worst[what] = max(worst.get(what, 0.0), tp / bp)
            print(f"  {names[name]:<15}{len(t):5d}  {tm:7.3f} {bm:7.3f}  {tp:7.3f} {bp:7.3f}"
                  f"   {tm / bm:6.2f}       {tp / bp:6.2f}")
    print(f"  slowest 99th percentile: {worst.get('handled', 0):.2f} x the bare EDIT's handled, "
          f"{worst.get('handled and painted', 0):.2f} x painted (goal: at most 3)")
    return max(worst.values()) if worst else float("nan")


def report_memory(lines):
    mem = [l for l in lines if l[0] == "mem"]
    rows = []
    for l in mem:
        values = dict(zip(l[2::2], l[3::2]))
        rows.append((l[1], {k: int(v) for k, v in values.items()}))
    mb = 1024.0 * 1024.0
    print("memory: private bytes (MB) of the trainer and of the minimal program; the trainer's "
          "windows and GDI objects")
    print("  when            KWP.exe  minimal  over   windows  GDI  handles")
    for label, v in rows:
        gdi = v["kwp_gdi"] if v["kwp_gdi"] >= 0 else v["kwp_gdi_table"]
        print(f"  {label:<14}{v['kwp_private'] / mb:8.2f} {v['min_private'] / mb:8.2f} "
              f"{(v['kwp_private'] - v['min_private']) / mb:6.2f}   {v['kwp_windows']:5d} {gdi:5d}"
              f"  {v['kwp_handles']:5d}")
    by = dict(rows)
    if "soak_0" in by and "soak_end" in by:
        first, last = by["soak_0"], by["soak_end"]
        switches = next((int(l[1]) for l in lines if l[0] == "soak_switches"), 0)
        gdi_first = first["kwp_gdi"] if first["kwp_gdi"] >= 0 else first["kwp_gdi_table"]
        gdi_last = last["kwp_gdi"] if last["kwp_gdi"] >= 0 else last["kwp_gdi_table"]
        print(f"  over {switches} switches: private bytes {(last['kwp_private'] - first['kwp_private']) / 1024:+.0f} KB, "
              f"windows {last['kwp_windows'] - first['kwp_windows']:+d}, GDI objects {gdi_last - gdi_first:+d}, "
              f"handles {last['kwp_handles'] - first['kwp_handles']:+d}")
        heaps = {l[1]: dict(zip(l[2::2], (int(v) for v in l[3::2]))) for l in lines if l[0] == "heap"}
        if "soak_0" in heaps and "soak_end" in heaps:
            h0, h1 = heaps["soak_0"], heaps["soak_end"]
            print(f"  heaps (a build with the heap probe): the trainer's C++ heap "
                  f"{h1['cxx_bytes'] - h0['cxx_bytes']:+d} bytes, the C runtime's heap "
                  f"{h1['crt_heap'] - h0['crt_heap']:+d}, the process heap "
                  f"{h1['process_heap'] - h0['process_heap']:+d} "
                  f"({h1['process_blocks'] - h0['process_blocks']:+d} blocks)")
        print("  (the soak leaves Russian out while the test screen shows; see kwdrive_win.cpp)")
        if first["kwp_gdi"] < 0:
            print("  (Wine's GetGuiResources reports nothing; GDI objects are counted in the "
                  "trainer's handle table)")
    over = max(((v["kwp_private"] - v["min_private"]) / mb for label, v in rows
                if label in ("after_test", "soak_end")), default=float("nan"))
    print(f"  largest excess over the minimal program: {over:.2f} MB (goal: at most 4)")
    return over


def report_builds(kind, lines):
    """Private bytes over builds of the test screen, read every hundred: the
    growth per build from the second reading on and over the last half; with
    a trainer built with the heap probe, the same for each of its heaps."""
    rows = [(int(l[1].split("_")[1]), dict(zip(l[2::2], (int(v) for v in l[3::2]))))
            for l in lines if l[0] == "mem" and l[1].startswith("build_")]
    probes = {int(l[1].split("_")[1]): dict(zip(l[2::2], (int(v) for v in l[3::2])))
              for l in lines if l[0] == "heap"}
    print(f"memory over builds of the test screen ({kind}): private bytes (KB) of the trainer, "
          f"its windows, GDI objects and handles")
    print("  builds   KWP.exe KB  windows  GDI  handles" +
          ("   C++ live KB  CRT heap KB  process heap KB (blocks)  other heaps KB" if probes else ""))
    for n, v in rows:
        gdi = v["kwp_gdi"] if v["kwp_gdi"] >= 0 else v["kwp_gdi_table"]
        line = (f"  {n:6d}  {v['kwp_private'] / 1024:10.0f}  {v['kwp_windows']:7d} {gdi:4d}  "
                f"{v['kwp_handles']:7d}")
        if n in probes:
            p = probes[n]
            line += (f"   {p['cxx_bytes'] / 1024:11.1f}  {p['crt_heap'] / 1024:11.1f}  "
                     f"{p['process_heap'] / 1024:15.1f} ({p['process_blocks']:6d})  "
                     f"{p['other_heaps'] / 1024:14.1f}")
        print(line)
    if len(rows) < 2:
        return float("nan")
    # The first hundred builds still load what is loaded once (in Wine, some
    # 1.6 MB); the growth per build is taken from the second reading on.
    (n0, first), (n1, last) = rows[min(1, len(rows) - 2)], rows[-1]
    per = (last["kwp_private"] - first["kwp_private"]) / (n1 - n0)
    mid = min(rows, key=lambda r: abs(r[0] - (n0 + n1) / 2))
    late = (last["kwp_private"] - mid[1]["kwp_private"]) / max(1, n1 - mid[0])
    print(f"  builds {n0} to {n1}: {per:+.0f} bytes of private bytes a build "
          f"({late:+.0f} a build over the last {n1 - mid[0]}); "
          f"{(last['kwp_private'] - rows[0][1]['kwp_private']) / 1024:+.0f} KB over all {n1 - rows[0][0]}")
    for key, name in (("cxx_bytes", "the trainer's C++ heap (live bytes)"),
                      ("crt_heap", "the C runtime's heap (busy bytes)"),
                      ("process_heap", "the process heap (busy bytes)"),
                      ("process_blocks", "the process heap (busy blocks)"),
                      ("process_committed", "the process heap (committed bytes)"),
                      ("other_heaps", "the other heaps (busy bytes)")):
        if n0 in probes and n1 in probes:
            print(f"  {name}: {(probes[n1][key] - probes[n0][key]) / (n1 - n0):+.2f} a build")
    return per


def report_sizes(root):
    print("sizes of the release programs (bytes):")
    for preset in ("win32", "win64"):
        for name in ("KWP.exe", "kwsetup.exe"):
            path = os.path.join(root, "build", preset, "bin", name)
            if os.path.exists(path):
                debug = path + ".debug"
                extra = f", symbols apart {os.path.getsize(debug):,}" if os.path.exists(debug) else ""
                print(f"  build/{preset}/bin/{name}: {os.path.getsize(path):,}{extra}")


# ------------------------------------------------------------------- main ----

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--rounds", type=int)
    parser.add_argument("--startup-rounds", type=int)
    parser.add_argument("--soak", type=int)
    parser.add_argument("--switch-rounds", type=int,
                        help="rounds of the switches beside the floor (default 10)")
    parser.add_argument("--switches-only", action="store_true",
                        help="only the switches beside the floor (and the other build's)")
    parser.add_argument("--setup", help="the installer to stage from (default: the win64 build's)")
    parser.add_argument("--other-setup",
                        help="a second installer (another build) whose trainer starts and "
                             "switches screens in turn too")
    parser.add_argument("--logo", type=int, choices=(0, 1), default=1,
                        help="ShowURLLogo of the staged trainer (default 1)")
    parser.add_argument("--builds", choices=("switch", "rebuild", "lang"),
                        help="only builds of the test screen, --soak of them (default 1000): "
                             "mode 1 and the test screen in turn, the test screen over itself, "
                             "or French and English in turn on it")
    parser.add_argument("--probe", action="store_true",
                        help="the trainer with the heap probe (KWP-probe.exe) in place of the installed one")
    a = parser.parse_args()
    root = os.path.abspath(a.root)
    rounds = a.rounds or (1 if a.smoke else 5)
    startup_rounds = a.startup_rounds or (1 if a.smoke else 10)
    switch_rounds = a.switch_rounds or (1 if a.smoke else 10)
    soak = a.soak or (24 if a.smoke else 1000)
    words = 12 if a.smoke else 1000
    bin_dir = os.path.join(root, "build", "win64", "bin")
    for name in ("KWP.exe", "kwsetup.exe", "kwminwin.exe", "kwdrive.exe"):
        if not os.path.exists(os.path.join(bin_dir, name)):
            raise SystemExit(f"wine_bench: build/win64/bin/{name} is missing (./kw build win64)")

    os.makedirs(os.path.join(root, "build"), exist_ok=True)
    # A terminated run still ends its Xvfb and site server (the finally below).
    proc.handle_signals()
    try:
        if not os.environ.get("DISPLAY"):
            xvfb.start(log=os.path.join(root, "build", "bench-xvfb.log"))
        if not site.listening():
            site.start(log=os.path.join(root, "build", "bench-site.log"))

        wine = Wine(root, "bench")
        bench_dir = os.path.join(root, "build", "bench")
        setup = os.path.abspath(a.setup) if a.setup else os.path.join(bin_dir, "kwsetup.exe")
        folder, test_chars = stage(wine, setup, bench_dir, words, a.logo)
        if a.probe:
            probe = os.path.join(bin_dir, "KWP-probe.exe")
            if not os.path.exists(probe):
                raise SystemExit("wine_bench: build/win64/bin/KWP-probe.exe is missing")
            shutil.copy(probe, os.path.join(folder, "KWP.exe"))
        other = []
        if a.other_setup:
            other_folder, _ = stage(wine, os.path.abspath(a.other_setup), bench_dir, words, a.logo,
                                    "KWP-other")
            other = [winpath(os.path.join(other_folder, "KWP.exe")), winpath(other_folder)]
        drive_exe = winpath(os.path.join(bin_dir, "kwdrive.exe"))
        minwin = winpath(os.path.join(bin_dir, "kwminwin.exe"))
        kwp = winpath(os.path.join(folder, "KWP.exe"))
        sample = winpath(os.path.join(bench_dir, "Bench_1998.txt"))
        settings = os.path.join(folder, "Settings.xml")
        out = os.path.join(bench_dir, "drive.txt")
        print(f"Wine benchmark ({'smoke run' if a.smoke else 'full run'}), {time.strftime('%Y-%m-%d %H:%M')}, "
              f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")

        def run_switches():
            """Every switch of the trainer and of the other build in turn,
            beside the floor; the switch to the test screen against the floor."""
            set_setting(settings, "Mode", "1")
            if other:
                set_setting(os.path.join(bench_dir, "KWP-other", "Settings.xml"), "Mode", "1")
            lines = drive(wine, out, [drive_exe, "switches", winpath(out), str(switch_rounds),
                                      minwin, sample, kwp, winpath(folder), *other],
                          timeout=120 + 30 * switch_rounds * (2 if other else 1))
            shutil.copy(out, os.path.join(bench_dir, "switches.txt"))
            return report_switch_builds(
                lines, os.path.relpath(a.other_setup, root) if a.other_setup else None)

        if a.switches_only:
            run_switches()
            wine.stop()
            return

        if a.builds:
            set_setting(settings, "Mode", "1")
            lines = drive(wine, out, [drive_exe, "builds", winpath(out), a.builds, str(soak),
                                      minwin, kwp, winpath(folder)],
                          timeout=300 + 2 * soak)
            shutil.copy(out, os.path.join(bench_dir, f"builds-{a.builds}.txt"))
            report_builds(a.builds, lines)
            wine.stop()
            return

        worst_start = worst_progress = worst_reload = 0.0
        stage_progress(folder)
        for mode in (4, 1):
            set_setting(settings, "Mode", str(mode))
            if other:
                set_setting(os.path.join(bench_dir, "KWP-other", "Settings.xml"), "Mode", str(mode))
            lines = drive(wine, out, [drive_exe, "startup", winpath(out), str(startup_rounds), "1",
                                      minwin, kwp, winpath(folder), *other],
                          timeout=120 + 60 * startup_rounds)
            shutil.copy(out, os.path.join(bench_dir, f"startup-mode{mode}.txt"))
            label = f"mode {mode}, logo line {'on' if a.logo else 'off'}"
            worst_start = max(worst_start, report_startup(
                label, lines, os.path.relpath(a.other_setup, root) if a.other_setup else None))
            opening, reload = report_progress(label, lines)
            worst_progress = max(worst_progress, opening)
            worst_reload = max(worst_reload, reload)
        # The session types as before, on no history: its figures stay
        # comparable from run to run.
        unstage_progress(folder)

        worst_floor = run_switches()

        set_setting(settings, "Mode", "1")
        lines = drive(wine, out, [drive_exe, "session", winpath(out), str(rounds), str(soak), minwin,
                                  kwp, winpath(folder), winpath(os.path.join(bench_dir, "drill1.txt")),
                                  winpath(os.path.join(bench_dir, "drill3.txt")), sample],
                      timeout=300 + 2 * soak + 60 * rounds)
        shutil.copy(out, os.path.join(bench_dir, "session.txt"))
        worst_switch = report_switches(lines)
        worst_key = report_keys(lines)
        over = report_memory(lines)
        report_sizes(root)
        print(f"summary: start-up {worst_start:.2f} x (goal 1.10), Progress window "
              f"{worst_progress:.3f} x the start-up (goal 0.2; read again and drawn {worst_reload:.3f} x), switches {worst_switch:.2f} x "
              f"(goal 2; to the test screen {worst_floor:.2f} x the floor), keystroke p99 {worst_key:.2f} x (goal 3), memory +{over:.2f} MB (goal 4)")
        wine.stop()
    finally:
        proc.cleanup()


if __name__ == "__main__":
    main()
