"""Counting results: JUnit XML files, closing 'N passed, M failed' lines, the
layers of a run and its summary."""
import re
import sys
import time
import traceback
import xml.etree.ElementTree as ET

from . import wine

LINE = re.compile(r"^(\d+) passed, (\d+) failed$")


def xml_counts(path):
    """(passed, failed, skipped) of the test cases of a JUnit-style results
    file (CTest's --output-junit, GoogleTest's --gtest_output=xml)."""
    passed = failed = skipped = 0
    for case in ET.parse(path).iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            failed += 1
        elif (case.find("skipped") is not None or case.get("status") in ("notrun", "disabled")
              or case.get("result") in ("skipped", "suppressed")):
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped


def closing_line(path):
    """(passed, failed) of the last 'N passed, M failed' line of a file, or None."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            found = [LINE.match(line.rstrip("\n")) for line in f]
    except OSError:
        return None
    found = [m for m in found if m]
    return (int(found[-1].group(1)), int(found[-1].group(2))) if found else None


class Run:
    """The totals of a run, its layers' rows and what did not run."""

    def __init__(self):
        self.passed = 0
        self.failed = 0
        self.failures = []
        self.not_run = []
        self.rows = []
        self.started = time.monotonic()

    def add(self, passed, failed):
        self.passed += passed
        self.failed += failed

    def count_xml(self, path, name):
        """Adds a results file's test cases to the totals. No file, no
        results: a runner that died before writing it has not passed."""
        try:
            with open(path, "rb") as f:
                empty = not f.read(1)
        except OSError:
            empty = True
        if empty:
            print(f"  {name}: no results file ({path})")
            return False
        try:
            p, f, s = xml_counts(path)
        except (ET.ParseError, OSError):
            print(f"  {name}: unreadable results file {path}")
            return False
        self.add(p, f)
        print(f"  {name}: {p} passed, {f} failed" + (f", {s} skipped (neither)" if s else ""))
        return True

    def count_line(self, path, name):
        """Adds the closing 'N passed, M failed' line of a checker's output to
        the totals; a run without one has not passed."""
        counts = closing_line(path)
        if counts is None:
            print(f"  {name}: no closing 'N passed, M failed' line in {path}")
            return False
        self.add(*counts)
        print(f"  {name}: {counts[0]} passed, {counts[1]} failed")
        return True

    def layer(self, name, fn, *args):
        """Runs one layer: its counts, time and outcome go to the summary. A
        layer that fails without a failed test (a crash, a missing results
        file) counts as one failure, so that it can never pass unseen."""
        p0, f0, t0 = self.passed, self.failed, int(time.monotonic())
        try:
            ok = fn(*args)
        except Exception:
            traceback.print_exc()
            ok = False
        sys.stdout.flush()
        p, f = self.passed - p0, self.failed - f0
        status = "ok"
        if not ok:
            status = "FAILED"
            self.failures.append(name)
            if f == 0:
                self.failed += 1
                f = 1
        self.rows.append(f"  {name:<36} {status:<7} {p:5d} passed {f:3d} failed {int(time.monotonic()) - t0:5d} s")

    def layer32(self, name, fn, *args):
        """A layer of the 32-bit build: run where 32-bit programs run, else
        noted as not run (never as passed)."""
        reason = wine.win32_reason()
        if reason:
            wine.win32_warn()
            self.not_run.append(name)
            self.rows.append(f"  {name:<36} NOT RUN ({reason})")
            return
        self.layer(name, fn, *args)

    def layer_of(self, arch, name, fn, *args):
        """A layer of one Windows build: the 32-bit one runs only where it can."""
        (self.layer32 if arch == "win32" else self.layer)(name, fn, *args)

    def note(self, name, status, seconds):
        self.rows.append(f"  {name:<36} {status:<7} {'':>30} {int(seconds):5d} s")

    def summary(self):
        """The closing summary: each layer's counts and time, then one line
        that counts layers not run apart from the tests that passed. True
        when nothing failed."""
        print()
        for row in self.rows:
            print(row)
        if self.failures:
            print("failed layers: " + " ".join(self.failures))
        if self.not_run:
            wine.win32_warn()
            layers = "layer" if len(self.not_run) == 1 else "layers"
            print(f"total: {self.passed} passed, {self.failed} failed, {len(self.not_run)} {layers} not run")
        else:
            print(f"total: {self.passed} passed, {self.failed} failed")
        sys.stdout.flush()
        return not self.failures and self.failed == 0
