"""The commands of ./kw (its header says what each does), over the harness."""
import filecmp
import os
import shutil
import subprocess
import sys
import time

from . import layers, proc, release, release_check, results, site, wine, x11, xvfb
from .wait import Failure
from .proc import ROOT, say

PRESETS = ("native", "native-asan", "native32", "win64", "win32", "fuzz")
PACKAGES = ("cmake", "ninja-build", "g++", "googletest", "libbenchmark-dev", "clang", "libclang-rt-14-dev",
            "g++-mingw-w64-x86-64", "g++-mingw-w64-i686", "binutils-mingw-w64-x86-64",
            "wine", "wine64", "xvfb", "xdotool", "x11-utils", "x11-xkb-utils", "xkb-data", "x11proto-dev", "imagemagick",
            "fonts-liberation", "fonts-dejavu-core",
            "python3", "python3-fonttools", "chromium", "locales", "file", "procps", "g++-multilib", "qemu-user",
            "osslsigncode", "openssl", "git")
# The 32-bit half of Wine, for the i686 build (the release one).
PACKAGES_I386 = ("wine32:i386",)
STAGE = os.path.join(ROOT, "build", "stage", "KWP")


def fail(code=1):
    sys.exit(code)


def check_call(args, **kw):
    """Runs a command; its failure ends the driver with its exit code."""
    rc = subprocess.run(args, **kw).returncode
    if rc != 0:
        fail(rc)


def runs_32bit():
    """Whether this kernel executes 32-bit x86 programs: a minimal static
    i386 program (exit(0) through int 0x80) written and started here."""
    import struct
    import tempfile
    code = bytes.fromhex("b801000000" "31db" "cd80")
    base, ehsize, phsize = 0x08048000, 52, 32
    header = struct.pack("<4sBBBB8xHHIIIIIHHHHHH", b"\x7fELF", 1, 1, 1, 0, 2, 3, 1, base + ehsize + phsize,
                         ehsize, 0, 0, ehsize, phsize, 1, 0, 0, 0)
    size = ehsize + phsize + len(code)
    program = struct.pack("<IIIIIIII", 1, 0, base, base, size, size, 5, 0x1000)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "probe32")
        with open(path, "wb") as f:
            f.write(header + program + code)
        os.chmod(path, 0o755)
        try:
            return subprocess.run([path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        except OSError:  # "Exec format error": the kernel refuses the program
            return False


def deps():
    def installed(package):
        out = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout.decode()
        return "install ok installed" in out

    # The 32-bit half of Wine goes only where the kernel runs 32-bit
    # programs: elsewhere Debian's wine script would prefer its loader and
    # fail for every program ("Exec format error").
    want32 = runs_32bit()
    missing = [p for p in PACKAGES + (PACKAGES_I386 if want32 else ()) if not installed(p)]
    foreign = subprocess.run(["dpkg", "--print-foreign-architectures"], stdout=subprocess.PIPE).stdout.decode()
    add_i386 = want32 and "i386" not in foreign.split()
    if not want32 and not installed("wine32:i386"):
        say("this kernel runs no 32-bit programs: wine32:i386 is left out (the 32-bit layers run under qemu or not at all)")
    if not missing and not add_i386:
        return
    if os.geteuid() != 0:
        if add_i386:
            print("kw: the i386 architecture is not enabled (dpkg --add-architecture i386)", file=sys.stderr)
        print(f"kw: these Debian packages are missing; run as root or install them: {' '.join(missing)}",
              file=sys.stderr)
        fail()
    if add_i386:
        say("adding the i386 architecture (for wine32)")
        check_call(["dpkg", "--add-architecture", "i386"])
    say(f"installing: {' '.join(missing)}")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    check_call(["apt-get", "update", "-q"], env=env)
    check_call(["apt-get", "install", "-y", "-q", "--no-install-recommends", *missing], env=env)


def build(*presets):
    for p in presets or PRESETS:
        say(f"build {p}")
        if not os.path.exists(os.path.join(ROOT, "build", p, "build.ninja")):
            log = os.path.join(ROOT, f"build-{p}.configure.log")
            if proc.run_logged(["cmake", "--preset", p], log, cwd=ROOT) != 0:
                proc.tail(log, 0)
                fail()
            shutil.move(log, os.path.join(ROOT, "build", p, "configure.log"))
        check_call(["cmake", "--build", "--preset", p, "--", "-j2"], cwd=ROOT)


def hog():
    n = int(os.environ.get("KW_HOG", "0") or 0)
    if n > 0:
        proc.hog(n)
        say(f"{n} busy loops run beside the tests (KW_HOG={n})")


# ------------------------------------------------------------- staging ----

def stage_arch():
    """The build that stage and run install: the 32-bit release build where
    it runs, else the 64-bit one."""
    return "win64" if wine.win32_reason() else "win32"


def stage():
    wine.template()
    arch = stage_arch()
    wine.win32_warn()
    build("native", arch)
    folder = os.path.join(ROOT, "build", "wine", "run")
    # A prefix kept from before the template gained its 32-bit half is made anew.
    kept = os.path.join(folder, ".kw-halves")
    ready = os.path.join(wine.TEMPLATE, ".kw-ready")
    if os.path.isdir(os.path.join(folder, "prefix")) and os.path.exists(kept) and filecmp.cmp(ready, kept, shallow=False):
        prefix = wine.Prefix(folder).activate()
        proc.on_exit(prefix.stop)
    else:
        prefix = wine.fresh(folder)
        shutil.copyfile(ready, kept)
    say(f"install {STAGE} with {arch} kwsetup.exe /S")
    shutil.rmtree(STAGE, ignore_errors=True)
    os.makedirs(os.path.dirname(STAGE), exist_ok=True)
    rc = prefix.run(os.path.join(ROOT, "build", arch, "bin", "kwsetup.exe"), "/S", "/LANG=EN", "/ADD=FR,RU",
                    "/D=Z:" + STAGE.replace("/", "\\"), log=os.path.join(ROOT, "build", "install.log"))
    if rc != 0:
        print(f"kw: kwsetup.exe failed with exit code {rc}", file=sys.stderr)
        fail()
    return prefix


def cmd_run():
    deps()
    build()
    prefix = stage()
    site.start()
    log = os.path.join(ROOT, "build", "run.log")
    if os.environ.get("DISPLAY"):
        say(f"starting KWP.exe on {os.environ['DISPLAY']} (site on 127.0.0.1:{site.PORT})")
        prefix.run("explorer", "/desktop=kw,1280x1024", "KWP.exe", log=log, cwd=STAGE)
        return 0
    xvfb.start()
    say(f"starting KWP.exe on Xvfb {os.environ['DISPLAY']} (site on 127.0.0.1:{site.PORT})")
    prefix.start("explorer", "/desktop=kw,1280x1024", "KWP.exe", log=log, cwd=STAGE)
    shot = os.path.join(ROOT, "build", "screenshots", "kwp-run.png")
    try:
        x11.shoot_window("^Keywright", shot)
    except Failure as e:
        print(f"kw: {e}", file=sys.stderr)
        print("kw: the trainer's window did not appear", file=sys.stderr)
        return 1
    say("the trainer is running; screenshot: build/screenshots/kwp-run.png")
    return 0


def cmd_release():
    deps()
    return release.cmd_release()


def cmd_site():
    os.makedirs(os.path.join(ROOT, "build"), exist_ok=True)
    server = site.start()
    say(f"serving site/ on http://127.0.0.1:{site.PORT}/ (Ctrl+C ends)")
    return server.wait()


# ---------------------------------------------------------------- fuzz ----

def cmd_fuzz():
    deps()
    build("native", "fuzz")
    seconds = os.environ.get("KW_FUZZ_SECONDS", "600")
    say(f"fuzzing, {seconds}s per target")
    return 0 if layers.fuzz(results.Run(), seconds) else 1


# --------------------------------------------------------------- bench ----

def tee(args, path):
    """Runs a command, its output to the terminal and appended to a file."""
    with open(path, "ab") as out:
        p = subprocess.Popen(args, stdout=subprocess.PIPE, cwd=ROOT)
        for line in p.stdout:
            sys.stdout.buffer.write(line)
            sys.stdout.flush()
            out.write(line)
        return p.wait()


def cmd_bench():
    deps()
    build("native")
    say("benchmarks (native)")
    text = os.path.join(ROOT, "build", "bench.txt")
    if os.path.exists(text):
        os.remove(text)
    rc = tee([os.path.join(ROOT, "build", "native", "bin", "kwbench"), "--benchmark_min_time=0.2",
              "--benchmark_out=build/bench.json"], text)
    if rc != 0:
        return rc
    tee([sys.executable, "bench/ratios.py", "build/bench.json"], text)
    say("what a learner waits for, in Wine (bench/wine_bench.py)")
    build("win64")
    wine.template()
    site.start()
    xvfb.start()
    return tee([sys.executable, "bench/wine_bench.py", ROOT], text)


# ------------------------------------------------------------ e2e, docs ----

def cmd_e2e(*scenarios):
    deps()
    wine.template()
    builds = ["native", "win64"] + ([] if wine.win32_reason() else ["win32"])
    build(*builds)
    xvfb.start()
    hog()
    run = results.Run()
    for arch in ("win32", "win64"):
        run.layer_of(arch, f"end-to-end scenarios ({arch})", layers.e2e, run, arch, scenarios)
    return 0 if run.summary() else 1


def cmd_docs():
    deps()
    build("native", "win64")
    site.start()
    xvfb.start()
    py = sys.executable
    prefix = wine.fresh(os.path.join(ROOT, "build", "wine", "docs"))
    check_call([py, "e2e/screenshots.py", ROOT], cwd=ROOT)
    check_call([py, "e2e/progress_screenshots.py", ROOT], cwd=ROOT)
    prefix.stop()
    # The picture of the libraries, from the build's own graph.
    check_call([py, "tools/library_graph.py", os.path.join(ROOT, "build", "win64"),
                os.path.join(ROOT, "docs", "libraries.svg")], cwd=ROOT)
    wine.fresh(os.path.join(ROOT, "build", "wine", "docs-dpi"))
    check_call([py, "e2e/dpi_screenshots.py", ROOT, "144"], cwd=ROOT)
    return 0


# ---------------------------------------------------------------- test ----

def cmd_test():
    t0 = time.monotonic()
    deps()
    build()
    run = results.Run()
    run.note("build (every preset)", "ok", time.monotonic() - t0)
    hog()
    run.layer("native unit tests", layers.ctest, run, "native")
    run.layer("sanitizer unit tests", layers.ctest, run, "native-asan")
    run.layer("core tests, 32-bit x86", layers.core32, run)
    run.layer("word lists", layers.python_checker, run, "check-wordlists", "tools/check_wordlists.py", "data")
    run.layer("word base", layers.python_checker, run, "check-wordbase", "tools/check_wordbase.py", "data")
    run.layer("sample texts", layers.python_checker, run, "check-samples", "tools/check_samples.py", "data")
    run.layer("keyboards against X's", layers.python_checker, run, "check-keyboards-xkb", "tools/check_keyboards_xkb.py")
    run.layer("site", layers.python_checker, run, "check-site", "tools/check_site.py", "site")
    run.layer("harness", layers.python_checker, run, "check-harness", "harness/harness_test.py")
    # The site's pages and the report (of a fixed result) in headless Chromium.
    run.layer("pages", layers.python_checker, run, "check-pages", "tools/check_pages.py", "--pages",
              "--report-tool", "build/native/bin/kwreport")
    say("fuzz targets (short runs)")
    run.layer("fuzzing", layers.fuzz, run, os.environ.get("KW_FUZZ_SECONDS", "15"))
    wine.template()
    wine.win32_warn()

    for arch in ("win32", "win64"):
        run.layer_of(arch, f"core tests in Wine ({arch})", layers.wine_gtest, run, "core-wine", arch,
                     "kwcore_tests.exe")
    xvfb.start()
    # The online services' window tests fetch from the loopback site.
    server = site.start()
    for arch in ("win32", "win64"):
        run.layer_of(arch, f"window tests in Wine ({arch})", layers.wine_gtest, run, "window-wine", arch,
                     "kwwin_tests.exe")
    proc.end(server)
    # The window layout at four scalings, each in a prefix set to its DPI.
    run.layer("window tests at 96, 120, 144 and 192 DPI", layers.checker, run, "dpi-wintest",
              sys.executable, "-m", "harness.dpi")
    # The Wine benchmark once, briefly, so that it cannot rot (no time is judged).
    run.layer("Wine benchmark (smoke run)", layers.bench_smoke, run)
    for arch in ("win32", "win64"):
        run.layer_of(arch, f"installer tests in Wine ({arch})", layers.wine_gtest, run, "setup-wine", arch,
                     "kwsetup_tests.exe")
        run.layer_of(arch, f"unattended install in Wine ({arch})", layers.install, run, arch)
        run.layer_of(arch, f"install and uninstall in Wine ({arch})", layers.uninstall, run, arch)
    # The release programs built again in another folder (the same bytes),
    # signed with a throwaway certificate, and the signed installer in Wine.
    run.layer("release: same bytes, signed, page", layers.checker, run, "release-check",
              sys.executable, "-m", "harness.release_check")
    run.layer_of("win32", "signed release in Wine (win32)", layers.signed_release, run, release_check.SIGNED_BIN)
    for arch in ("win32", "win64"):
        run.layer_of(arch, f"end-to-end scenarios ({arch})", layers.e2e, run, arch)
    # The reports that the whole tests of the last end-to-end run wrote.
    run.layer("report pages", layers.python_checker, run, "check-report-pages", "tools/check_pages.py",
              "--e2e-reports", "build/pages")
    proc.cleanup()
    run.note("whole run", "", time.monotonic() - t0)
    return 0 if run.summary() else 1


def cmd_course():
    """The course report: built natively, printed and kept in docs/course.md."""
    deps()
    build("native")
    out = subprocess.run([os.path.join(ROOT, "build", "native", "bin", "kwcourse")], stdout=subprocess.PIPE,
                         cwd=ROOT)
    if out.returncode != 0:
        fail(out.returncode)
    with open(os.path.join(ROOT, "docs", "course.md"), "wb") as f:
        f.write(out.stdout)
    sys.stdout.write(out.stdout.decode("utf-8"))
    say("written to docs/course.md")
    return 0


COMMANDS = {
    "deps": lambda: deps() or 0,
    "course": cmd_course,
    "build": lambda *presets: (deps(), build(*presets)) and 0,
    "stage": lambda: (deps(), stage()) and 0,
    "fuzz": cmd_fuzz,
    "bench": cmd_bench,
    "e2e": cmd_e2e,
    "docs": cmd_docs,
    "site": cmd_site,
    "release": cmd_release,
    "run": cmd_run,
    "test": cmd_test,
}


def main(argv):
    os.chdir(ROOT)
    proc.handle_signals()
    name, args = (argv[0], argv[1:]) if argv else ("", [])
    if name not in COMMANDS:
        print(f"kw: no command {name!r}; one of {', '.join(COMMANDS)}", file=sys.stderr)
        return 2
    try:
        return COMMANDS[name](*args) or 0
    except KeyboardInterrupt:
        return 130
    finally:
        proc.cleanup()
