#!/usr/bin/env python3
"""The built kwsetup.exe installs in Wine and the quiet uninstall string it
registers removes the installation again, as a script or Settings > Apps
would run them: the Start menu shortcut and its target, the registration's
values, the learner's files kept and everything else gone.

    check_uninstall.py BIN_DIR WORK_DIR

Needs WINEPREFIX and HOME of a fresh prefix (./kw sets them). Every wait is
for a condition, with a generous limit. Ends with 'N passed, M failed'.
"""
import glob
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness.wait import Failure, wait_for  # noqa: E402

WAIT = 120
KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Keywright"


def wine(args, log):
    # To a file: Wine's background processes keep a pipe open.
    with open(log, "wb") as out:
        return subprocess.run(["wine", *args], stdout=out, stderr=subprocess.STDOUT).returncode


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def registry(work):
    """The registration's values by name (text), or None without the key."""
    log = os.path.join(work, "reg-query.txt")
    if wine(["reg", "query", KEY], log) != 0:
        return None
    values = {}
    with open(log, "rb") as f:
        for line in f.read().decode("utf-8", "replace").splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
    return values


def shortcut_file():
    found = glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", "*", "AppData", "Roaming",
                                   "Microsoft", "Windows", "Start Menu", "Programs", "Keywright",
                                   "Keywright.lnk"))
    return found[0] if found else None


def shortcut_paths(path):
    """The target and the working folder a .lnk file names (the shell link
    format: header, item list, link info, then counted strings)."""
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x1:  # an item list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:  # link info
        size, header = struct.unpack_from("<II", data, at)[:2]
        local = struct.unpack_from("<I", data, at + 0x10)[0]
        if header >= 0x24:
            unicode_local = struct.unpack_from("<I", data, at + 0x1C)[0]
            end = data.index(b"\0\0", at + unicode_local)
            end += (end - (at + unicode_local)) % 2
            target = data[at + unicode_local:end].decode("utf-16-le")
        elif local:
            target = data[at + local:data.index(b"\0", at + local)].decode("latin-1")
        at += size
    strings = {}
    unicode = flags & 0x80
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "working"), (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            width = 2 if unicode else 1
            raw = data[at:at + count * width]
            strings[name] = raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            at += count * width
    return target, strings.get("working")


def quoted_command(line):
    """Program and arguments of a command whose program is quoted."""
    if not line.startswith('"'):
        return None, None
    end = line.index('"', 1)
    return line[1:end], line[end + 1:].split()


def main():
    bin_dir, work = sys.argv[1:3]
    os.makedirs(work, exist_ok=True)
    outcomes = []

    def check(ok, what):
        """Counts one check; says what failed."""
        outcomes.append(bool(ok))
        if not ok:
            print("FAIL:", what)
        return ok

    def summary():
        failed = outcomes.count(False)
        print(f"{len(outcomes) - failed} passed, {failed} failed")
        return 1 if failed else 0

    folder = os.path.join(work, "Keywright Folder")
    wfolder = windows_path(folder)
    code = wine([os.path.join(bin_dir, "kwsetup.exe"), "/S", "/LANG=FR", "/ADD=EN", "/D=" + wfolder],
                os.path.join(work, "setup.log"))
    if not check(code == 0, f"kwsetup.exe /S ended with {code}"):
        return summary()

    values = registry(work) or {}
    check(values.get("DisplayName") == "Keywright", f"DisplayName {values.get('DisplayName')!r}")
    check(values.get("Publisher") == "Orvane LLC", f"Publisher {values.get('Publisher')!r}")
    check(values.get("InstallLocation") == wfolder, f"InstallLocation {values.get('InstallLocation')!r}")
    check(values.get("DisplayIcon") == wfolder + "\\KWP.exe,0", f"DisplayIcon {values.get('DisplayIcon')!r}")
    check(values.get("UninstallString") == f'"{wfolder}\\Uninstall.exe"',
          f"UninstallString {values.get('UninstallString')!r}")
    check(values.get("QuietUninstallString") == f'"{wfolder}\\Uninstall.exe" /S',
          f"QuietUninstallString {values.get('QuietUninstallString')!r}")
    size = values.get("EstimatedSize", "0x0")
    installed = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(folder) for f in fs
                    if f != "Uninstall.dat")
    check(int(size, 16) == (installed + 1023) // 1024, f"EstimatedSize {size} for {installed} bytes")
    check(values.get("DisplayVersion", "").count(".") == 3, f"DisplayVersion {values.get('DisplayVersion')!r}")

    link = shortcut_file()
    if check(link is not None, "no Keywright.lnk in the Start menu's programs"):
        target, working = shortcut_paths(link)
        check((target or "").lower() == (wfolder + "\\KWP.exe").lower(), f"shortcut target {target!r}")
        check((working or "").lower() == wfolder.lower(), f"shortcut working folder {working!r}")

    # The learner's files, and a shipped sample they rewrote.
    learner = {
        "Settings.xml": b"saved by the trainer",
        os.path.join("FR", "Training Words", "Custom_Words.dat"): b"chat\r\n",
        "History.csv": b"history\r\n",
        os.path.join("EN", "Tests", "Sample.txt"): b"my own text",
        os.path.join("Layouts", "Workman.txt"): b"name Workman\r\n",
        "Lessons_EN-DVORAK.txt": b"Keywright lessons 2\r\n",
    }
    for rel, data in learner.items():
        with open(os.path.join(folder, rel), "wb") as f:
            f.write(data)

    program, args = quoted_command(values.get("QuietUninstallString", ""))
    if check(program is not None, "the quiet uninstall string names no quoted program"):
        code = wine([program, *args], os.path.join(work, "uninstall.log"))
        check(code == 1, f"the quiet uninstall ended with {code}, not 1 (the learner's files left)")
        # The uninstaller and the emptied folders go once the uninstaller that
        # was started has ended.
        try:
            wait_for(lambda: not os.path.exists(os.path.join(folder, "Uninstall.exe")),
                     "Uninstall.exe is still in the folder", timeout=WAIT)
        except Failure:
            pass  # what is left is told below
        left = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)
        check(left == sorted(learner), f"left {left} instead of {sorted(learner)}")
        for rel, data in learner.items():
            with open(os.path.join(folder, rel), "rb") as f:
                check(f.read() == data, f"{rel} changed")
        check(registry(work) is None, "the registration is still there")
        check(shortcut_file() is None, "the shortcut is still there")

    return summary()


if __name__ == "__main__":
    sys.exit(main())
