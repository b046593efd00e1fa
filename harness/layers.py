"""The test layers of a run. Each takes the run's totals (results.Run) and
returns whether it passed; what it prints goes under its heading."""
import glob
import os
import shutil
import subprocess
import sys

from . import facts, proc, wine
from .proc import ROOT, say, tail


def ctest(run, preset):
    """The unit tests of a native preset through CTest."""
    out = os.path.join(ROOT, "build", preset, "ctest.log")
    xml = os.path.join(ROOT, "build", preset, "ctest-junit.xml")
    say(f"unit tests ({preset})")
    if os.path.exists(xml):
        os.remove(xml)
    rc = proc.run_logged(["ctest", "--preset", preset, "-j2", "--output-junit", xml], out)
    with open(out, encoding="utf-8", errors="replace") as f:
        text = f.read().splitlines()
    for line in text:
        if "tests passed" in line or "tests failed" in line:
            print(line)
    ok = run.count_xml(xml, preset) and rc == 0
    if not ok:
        at = next((i for i, line in enumerate(text) if "The following tests FAILED" in line), len(text))
        print("\n".join(text[at:]))
    return ok


def core32(run):
    """The portable core's tests built for 32-bit x86 (-m32, the release
    build's SSE2 arithmetic): run as they are where the kernel executes
    32-bit programs, else under user-mode emulation (qemu-i386), so that
    every machine checks the 32-bit figures."""
    folder = os.path.join(ROOT, "build", "native32")
    exe = os.path.join(folder, "bin", "kwcore_tests")
    try:
        native = proc.run_logged([exe, "--gtest_list_tests"], os.path.join(folder, "list.log")) == 0
    except OSError:  # the kernel refuses the program itself
        native = False
    if native:
        say("core tests, 32-bit x86 (native)")
        runner = []
    elif shutil.which("qemu-i386"):
        say("core tests, 32-bit x86 (this kernel runs no 32-bit programs: under qemu-i386)")
        runner = ["qemu-i386"]
    else:
        print("  the 32-bit core tests neither run here nor is qemu-i386 installed (./kw deps installs qemu-user)")
        return False
    xml, out = os.path.join(folder, "results.xml"), os.path.join(folder, "output.txt")
    if os.path.exists(xml):
        os.remove(xml)
    rc = proc.run_logged(["timeout", "900", *runner, exe, "--gtest_output=xml:results.xml"], out, cwd=folder)
    ok = run.count_xml(xml, "core-32") and rc == 0
    if not ok:
        with open(out, encoding="utf-8", errors="replace") as f:
            print("\n".join([line for line in f.read().splitlines()
                             if line.startswith("[  FAILED  ]") or "Failure" in line][:40]))
    return ok


def wine_gtest(run, name, arch, exe):
    """A GoogleTest program of one build in a fresh prefix."""
    label, path = f"{name}-{arch}", os.path.join(ROOT, "build", arch, "bin", exe)
    folder = os.path.join(ROOT, "build", "wine", label)
    say(f"{exe} ({arch}, Wine)")
    prefix = wine.fresh(folder)
    prefix.unmanaged(os.path.join(folder, "reg.log"))
    out, xml = os.path.join(folder, "output.txt"), os.path.join(folder, "results.xml")
    if os.path.exists(xml):
        os.remove(xml)
    rc = prefix.run(path, "--gtest_output=xml:results.xml", log=out, cwd=folder, timeout=900)
    prefix.stop()
    ok = run.count_xml(xml, label) and rc == 0
    if not ok:
        tail(out, 40)
    return ok


def checker(run, name, *cmd):
    """A program that ends its output with 'N passed, M failed'."""
    say(name)
    out = os.path.join(ROOT, "build", f"{name}.log")
    rc = proc.run_logged(list(cmd), out, cwd=ROOT)
    ok = run.count_line(out, name) and rc == 0
    if not ok:
        tail(out, 0)
    return ok


def python_checker(run, name, script, *args):
    return checker(run, name, sys.executable, os.path.join(ROOT, script), *args)


def install(run, arch):
    """The real kwsetup.exe of one build installs each combination; the tree
    is compared with the shipped files and that build's trainer."""
    say(f"kwsetup.exe /S ({arch}, Wine)")
    folder = os.path.join(ROOT, "build", "wine", f"install-e2e-{arch}")
    prefix = wine.fresh(folder)
    ok = True
    for lang, add in (("EN", ""), ("FR", "RU"), ("RU", "EN,FR")):
        langs = ",".join(sorted({lang, *filter(None, add.split(","))}, key=facts.codes().index))
        target = os.path.join(folder, f"KWP {lang}")
        args = ["/S", f"/LANG={lang}"] + ([f"/ADD={add}"] if add else []) + ["/D=Z:" + target.replace("/", "\\")]
        if prefix.run(os.path.join(ROOT, "build", arch, "bin", "kwsetup.exe"), *args,
                      log=os.path.join(folder, f"setup-{lang}.log")) != 0:
            print(f"  kwsetup.exe /S /LANG={lang} failed")
            run.add(0, 1)
            ok = False
            continue
        expected = os.path.join(folder, f"expected-{lang}.xml")
        with open(expected, "wb") as f:
            subprocess.run([os.path.join(ROOT, "build", "native", "bin", "kwcanon"), "--language",
                            str(facts.language(lang).number), "--installed", langs, "--logo", "1"],
                           stdout=f, check=True)
        ok = python_checker(run, f"install-{lang}-{arch}", "e2e/check_install.py", target,
                            f"build/{arch}/bin/KWP.exe", "data", expected, langs) and ok
    prefix.stop()
    return ok


def uninstall(run, arch, bin_dir=None):
    """The real kwsetup.exe of one build (or of bin_dir) installs, and the
    quiet uninstall string it registers removes the installation
    (e2e/check_uninstall.py)."""
    label = f"uninstall-{arch}" + ("-release" if bin_dir else "")
    folder = os.path.join(ROOT, "build", "wine", label.replace("uninstall-", "uninstall-e2e-"))
    prefix = wine.fresh(folder)
    ok = python_checker(run, label, "e2e/check_uninstall.py",
                        bin_dir or os.path.join(ROOT, "build", arch, "bin"), os.path.join(folder, "work"))
    prefix.stop()
    return ok


def signed_release(run, bin_dir):
    """The signed release programs in Wine: the installer installs and the
    uninstall string it registers removes (e2e/check_uninstall.py); the
    trainer it installs is the signed one, and it starts and closes."""
    from . import trainer
    from .wait import Failure
    ok = uninstall(run, "win32", bin_dir)
    say("the signed KWP.exe in Wine")
    prefix = wine.fresh(os.path.join(ROOT, "build", "wine", "release-signed-run"))
    build = trainer.Build("win32")
    build.bin, build.out = bin_dir, os.path.join(ROOT, "build", "e2e", "release-signed")
    try:
        signed = trainer.Trainer(build, "signed")
        with open(os.path.join(bin_dir, "KWP.exe"), "rb") as f:
            same = signed.read("KWP.exe") == f.read()
        print(f"  {'ok  ' if same else 'FAIL'} the installed KWP.exe is the signed one")
        run.add(1, 0) if same else run.add(0, 1)
        ok = ok and same
        signed.launch()
        signed.close()
        print("  ok   the signed KWP.exe starts and closes")
        run.add(1, 0)
    except Failure as e:
        print(f"  FAIL the signed KWP.exe: {e}")
        run.add(0, 1)
        ok = False
    prefix.stop()
    return ok


def e2e(run, arch, scenarios=()):
    """The end-to-end scenarios against one build: real programs, real keystrokes."""
    say(f"end-to-end scenarios ({arch}, Wine, xdotool)")
    prefix = wine.fresh(os.path.join(ROOT, "build", "wine", f"e2e-{arch}"))
    # The reports of this run only (see the report pages layer).
    for page in glob.glob(os.path.join(ROOT, "build", "pages", "report-*.htm")):
        os.remove(page)
    log = os.path.join(ROOT, "build", f"e2e-{arch}.log")
    rc = proc.run_logged([sys.executable, os.path.join(ROOT, "e2e", "kwe2e.py"), ROOT, "--build", arch,
                          *scenarios], log, cwd=ROOT)
    prefix.stop()
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("  ok") or line.startswith("  FAIL"):
                print(line, end="")
    ok = run.count_line(log, f"e2e-{arch}") and rc == 0
    if not ok:
        tail(log, 30)
    return ok


def bench_smoke(run):
    """The Wine benchmark once with few rounds, so that it cannot rot: every
    part runs, nothing is judged by time. Needs the win64 build and an X
    display."""
    say("Wine benchmark, smoke run")
    out = os.path.join(ROOT, "build", "bench-smoke.log")
    rc = proc.run_logged([sys.executable, os.path.join(ROOT, "bench", "wine_bench.py"), ROOT, "--smoke"], out,
                         cwd=ROOT)
    with open(out, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("summary:"):
                print("  " + line, end="")
    if rc != 0:
        tail(out, 20)
        run.add(0, 1)
        return False
    run.add(1, 0)
    return True


# ---------------------------------------------------------------- fuzz ----

def fuzz_seeds(target, folder):
    """Seeds for a fuzz target, made afresh from the shipped files."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)

    def put(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    def shipped(pattern):
        return sorted(glob.glob(os.path.join(ROOT, pattern)))

    logo = os.path.join(ROOT, "site", "Downloads", "KW", "Logo_Updates.xml")
    if target == "fuzz_settings":
        for number in (row.number for row in facts.languages()):
            canonical = subprocess.run([os.path.join(ROOT, "build", "native", "bin", "kwcanon"), "--language",
                                        str(number), "--installed", ",".join(facts.codes())],
                                       stdout=subprocess.PIPE, check=True).stdout
            for key in (0, 1, 3, 6):
                put(f"canonical-{number}-{key}", bytes([key]) + canonical)
        with open(logo, "rb") as f:
            put("logo", b"\x06" + f.read())
    elif target == "fuzz_wordlists":
        for n, path in enumerate(shipped("data/*/Training Words/*")):
            shutil.copyfile(path, os.path.join(folder, f"list-{n}"))
    elif target == "fuzz_logo":
        shutil.copyfile(logo, os.path.join(folder, "logo"))
        put("late-marker", b" " * 480 + b"<KeywrightPro>\n")
    elif target == "fuzz_sample_text":
        for n, path in enumerate(shipped("data/*/Tests/*.txt")):
            shutil.copyfile(path, os.path.join(folder, f"sample-{n}"))
    elif target == "fuzz_progress":
        put("history", b'\xef\xbb\xbfDate,Language,Sample,Ended,Minutes,Characters,CPM,Words,WPM,Errors,'
                       b'Keystrokes,Accuracy\r\n2026-12-16T17:45,FR,"My, text.txt",completed,1.50,250,166.67,50,'
                       b'33.33,4,260,98.85\r\n2026-12-16T17:4')
        put("keys", b"Keywright key statistics 1\r\nU+0020 40 1 40 6000 U+000D:1\r\n"
                    b"U+0065 120 3 110 25000 U+0072:2 U+0077:1\r\n")
    elif target == "fuzz_layout_file":
        # The shipped example as it is (comments only) and with its layout
        # lines uncommented (a whole layout).
        with open(os.path.join(ROOT, "data", "Layouts", "Example.txt"), "rb") as f:
            example = f.read()
        put("example", example)
        put("workman", b"\n".join(line[1:] if line[:1] == b"#" and line[1:2] not in (b" ", b"", b"-", b"\r")
                                    else line for line in example.split(b"\n")))
    elif target == "fuzz_install_record":
        put("record", b"Keywright installation record 1\r\n695 " + b"0" * 64 + b" EN\\Training Words\\LH_Words.dat\r\n"
                      b"12 " + b"0" * 64 + b" KWP.exe\r\n")
    elif target == "fuzz_lessons":
        put("lessons", b"Keywright lessons 1\r\ntarget 120\r\nunlocked 3\r\nbest 1 152.30 98.75\r\n"
                       b"best 2 120.05 100.00\r\nday 2024-02-29 4.50\r\nday 2026-12-17 0.07\r\n")
        put("lessons-2", "Keywright lessons 2\r\ntarget 120\r\nlength long\r\nopen fj\r\nopen review+fj\r\n"
                         "open \u00ea\u00e2\r\nbest 152.30 98.75 1 fj\r\nbest 99.00 100.00 0 \u0430\u043e\r\n"
                         "day 2024-02-29 4.50\r\n".encode("utf-8"))
        put("keystrokes", "fjdx\b \r".encode("utf-16-le"))
    elif target == "fuzz_word_base":
        # The head of each shipped file: its comments and first entries.
        for n, path in enumerate(shipped("data/*/Lessons/*.txt")):
            with open(path, "rb") as f:
                put(f"lessons-{n}", f.read(4096))
    elif target == "fuzz_version_file":
        shutil.copyfile(os.path.join(ROOT, "site", "Downloads", "KW", "version.txt"), os.path.join(folder, "version"))
        put("stamp", b"Keywright update check 1\r\n2026-12-10\r\n")
    elif target == "fuzz_setup_cmdline":
        for n, line in enumerate(("/S /LANG=FR /ADD=RU /D=C:\\My Apps\\KWP", '"/D=Z:\\tmp\\KWP EN" /S',
                                  "/S /ADD=EN,FR,RU /LANG=RU")):
            put(f"line-{n}", line.encode("utf-16-le"))


def fuzz(run, seconds):
    """Runs every fuzz target for the given seconds each; the corpus grows
    across runs in build/fuzz/corpus. Prints the executions each target
    survived."""
    base = os.path.join(ROOT, "build", "fuzz")
    os.makedirs(os.path.join(base, "corpus"), exist_ok=True)
    os.makedirs(os.path.join(base, "artifacts"), exist_ok=True)
    ok = True
    targets = sorted(os.path.basename(p) for p in glob.glob(os.path.join(base, "bin", "fuzz_*")))
    for t in targets:
        os.makedirs(os.path.join(base, "corpus", t), exist_ok=True)
        fuzz_seeds(t, os.path.join(base, "seeds", t))
        log = os.path.join(base, f"{t}.log")
        # From build/fuzz, so that scratch files of the targets stay there.
        rc = proc.run_logged([f"bin/{t}", f"-max_total_time={seconds}", "-print_final_stats=1",
                              "-rss_limit_mb=2048", f"-artifact_prefix=artifacts/{t}-", f"corpus/{t}",
                              f"seeds/{t}"], log, cwd=base)
        with open(log, encoding="utf-8", errors="replace") as f:
            text = f.read()
        runs = [line.rsplit(":", 1)[1].strip() for line in text.splitlines()
                if line.startswith("stat::number_of_executed_units:")]
        runs = runs[-1] if runs else "?"
        if rc == 0:
            print(f"  {t}: {runs} executions in {seconds}s, no finding")
            run.add(1, 0)
        else:
            print(f"  {t}: FINDING after {runs} executions (see build/fuzz/{t}.log)")
            print("\n".join([line for line in text.splitlines()
                             if "ERROR" in line or "SUMMARY" in line or "==" in line][:5]))
            run.add(0, 1)
            ok = False
    return ok
