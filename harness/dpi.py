"""The DPI window tests (DpiLayout.* of kwwin_tests.exe) once per DPI, each in
a fresh Wine prefix whose display is set to that DPI, on an X screen of
2560x2048: room for the largest window at 200 %, and for a window that moves
from its DPI to another one.

    python3 -m harness.dpi [DPI...]        (default: 96 120 144 192)

Wine 8 takes the display's DPI from the LogPixels value of
HKCU\\Control Panel\\Desktop. The program's own output of each run (the
rectangles it measured) is in build/wine/dpi-N/output.txt. Ends with a line
'N passed, M failed'; exits non-zero when a run fails or does not run.
"""
import os
import re
import sys

from . import proc, wine, xvfb
from .proc import ROOT

EXE = os.path.join(ROOT, "build", "win64", "bin", "kwwin_tests.exe")


def run_at(dpi):
    """(passed, failed, ran) of the DPI tests at one DPI."""
    folder = os.path.join(ROOT, "build", "wine", f"dpi-{dpi}")
    prefix = wine.fresh(folder)
    display = xvfb.start(2560, 2048, log=os.path.join(folder, "xvfb.log"))
    log = os.path.join(folder, "reg.log")
    prefix.reg_add("HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), log=log)
    prefix.unmanaged(log)
    proc.run_logged(["wineserver", "-w"], log, env=prefix.env(), mode="ab")
    out = os.path.join(folder, "output.txt")
    rc = prefix.run(EXE, "--gtest_filter=DpiLayout.*", log=out, cwd=folder, timeout=900)
    prefix.stop()
    display.stop()
    with open(out, encoding="utf-8", errors="replace") as f:
        text = f.read()
    passed = re.search(r"^\[  PASSED  \] (\d+)", text, re.M)
    failed = re.search(r"^\[  FAILED  \] (\d+) tests?, listed below", text, re.M)
    p, f = int(passed.group(1)) if passed else 0, int(failed.group(1)) if failed else 0
    if rc != 0 and f == 0:
        f = 1  # a crash or a time-out
    print(f"  {dpi} DPI: {p} passed, {f} failed")
    for line in re.findall(r"^\[  FAILED  \] DpiLayout\.[A-Za-z]+ \(.*$", text, re.M):
        print("    " + line)
    return p, f, rc == 0


def main(argv):
    dpis = [int(d) for d in argv] or [96, 120, 144, 192]
    if not os.path.exists(EXE):
        print(f"dpi_wintest: {EXE} is not built", file=sys.stderr)
        return 1
    passed = failed = 0
    ok = True
    try:
        for dpi in dpis:
            p, f, ran = run_at(dpi)
            passed, failed, ok = passed + p, failed + f, ok and ran
    finally:
        proc.cleanup()
    print(f"{passed} passed, {failed} failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
