"""Wine: the fonts it sees, whether 32-bit programs run, the template prefix
booted once, and the fresh prefixes copied from it for each run."""
import gzip
import os
import re
import shutil
import subprocess
import sys

from . import proc

WINE_DIR = os.path.join(proc.BUILD, "wine")
TEMPLATE = os.path.join(WINE_DIR, "template")
LOADER32 = "/usr/lib/wine/wine"
LOADER64 = "/usr/lib/wine/wine64"

# Wine sees the fonts the project installs and no others. A newer Liberation
# that another package pulls in (fonts-liberation2, e.g. with graphviz)
# replaces the installed one in Wine, and Wine 8's text shaping then crashes
# on Russian text in an edit control (usp10, GPOS_apply_MarkToMark).
FONT_DIRS = ("/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu")

_win32 = {"checked": False, "reason": "", "loader": ""}


def setup():
    """The environment every Wine command of the harness runs in: quiet, no
    offer to download .NET or Gecko, a 64-bit prefix, the project's fonts,
    and the 64-bit loader where the 32-bit one cannot run."""
    os.environ.update(WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree=;mshtml=", WINEARCH="win64")
    fonts()
    win32_check()


def fonts():
    conf = os.path.join(WINE_DIR, "fonts.conf")
    cache = os.path.join(WINE_DIR, "fontconfig-cache")
    os.makedirs(cache, exist_ok=True)
    text = "".join(['<?xml version="1.0"?>\n',
                    '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n',
                    "<fontconfig>\n",
                    *(f"  <dir>{d}</dir>\n" for d in FONT_DIRS),
                    '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n',
                    f"  <cachedir>{cache}</cachedir>\n",
                    "</fontconfig>\n"])
    try:
        with open(conf, encoding="utf-8") as f:
            same = f.read() == text
    except OSError:
        same = False
    if not same:
        with open(conf + ".new", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(conf + ".new", conf)
    os.environ["FONTCONFIG_FILE"] = conf


def win32_check():
    """Why the 32-bit build cannot run here, or '' when it can. Decided once,
    from what the machine does rather than what it claims: the 32-bit Wine
    loader must start, then the template prefix must run a 32-bit program
    (see template())."""
    if _win32["checked"]:
        return _win32["reason"]
    _win32["checked"] = True
    os.makedirs(proc.BUILD, exist_ok=True)
    reason = ""
    if os.environ.get("KW_WIN32") == "off":
        reason = "left out with KW_WIN32=off"
    elif not os.access(LOADER32, os.X_OK):
        reason = "wine32:i386 is not installed (./kw deps installs it)"
    else:
        log = os.path.join(proc.BUILD, "wine32-check.log")
        error = ""
        with open(log, "wb") as err:
            try:
                rc = subprocess.run([LOADER32, "--version"], stdout=subprocess.DEVNULL, stderr=err).returncode
            except OSError as e:  # the kernel refuses the program itself
                rc, error = 1, e.strerror
        if rc != 0:
            # The kernel's configuration may allow it while the host forbids it.
            with open(log, encoding="utf-8", errors="replace") as f:
                lines = [line for line in f.read().splitlines() if line.strip()]
            error = error or (lines[-1].rsplit(":", 1)[-1].strip() if lines else "")
            config = ""
            if os.access("/proc/config.gz", os.R_OK):
                with gzip.open("/proc/config.gz", "rt", errors="replace") as f:
                    config = next((line.strip() for line in f
                                   if re.match(r"^(# )?CONFIG_IA32_EMULATION[ =]", line)), "")
            reason = (f"this kernel does not execute 32-bit programs: the 32-bit Wine loader fails with "
                      f"'{error or 'no message'}'" + (f" (although {config})" if config else ""))
    _win32["reason"] = _win32["loader"] = reason
    if reason and os.access(LOADER32, os.X_OK):
        _use_loader64()
    return reason


def _use_loader64():
    # Debian's wine script prefers the 32-bit loader whenever it is
    # installed, which then fails for 64-bit programs too.
    shim = os.path.join(WINE_DIR, "bin64")
    os.makedirs(shim, exist_ok=True)
    for name in ("wine", "wine-stable"):
        path = os.path.join(shim, name)
        with open(path, "w") as f:
            f.write(f'#!/bin/sh\nexec {LOADER64} "$@"\n')
        os.chmod(path, 0o755)
    if shim not in os.environ.get("PATH", "").split(os.pathsep):
        os.environ["PATH"] = shim + os.pathsep + os.environ.get("PATH", "")


def win32_reason():
    return win32_check()


def win32_warn(_warned=[]):
    """Says loudly, once, that the 32-bit layers do not run and why."""
    reason = win32_check()
    if reason and not _warned:
        _warned.append(True)
        print(f"\033[1;31m!! 32-BIT LAYERS NOT RUN: {reason}; the release build (build/win32) is "
              f"untested here\033[0m", flush=True)


def loader64():
    """The 64-bit loader, for a benchmark that must not pay for the plain
    'wine' trying the 32-bit one first."""
    for candidate in (os.environ.get("WINELOADER"), LOADER64, shutil.which("wine64"), shutil.which("wine")):
        if candidate and os.path.exists(candidate):
            return candidate
    raise SystemExit("kw: no Wine loader found")


def stamp():
    """What a template is booted with: Wine's version (the prefixes copied
    from it share its program files, which another Wine would rewrite), win64
    alone or with the 32-bit half beside it, and the fonts Wine registers."""
    try:
        version = subprocess.run(["wine", "--version"], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL).stdout.decode().strip() or "unknown"
    except OSError:
        version = "unknown"
    win32_check()
    halves = "win64" if _win32["loader"] else "win64 win32"
    return f"{version} {halves} fonts={' '.join(FONT_DIRS)}"


def template():
    """The booted template prefix (booted here once, and again when Wine, the
    32-bit half or the fonts changed); test runs copy it."""
    setup()
    ready = os.path.join(TEMPLATE, ".kw-ready")
    refused = os.path.join(TEMPLATE, "win32-refused.txt")
    wanted = stamp()
    try:
        with open(ready) as f:
            if f.read().strip() == wanted:
                if os.path.exists(refused):
                    with open(refused) as r:
                        _refuse(r.read().strip())
                return os.path.join(TEMPLATE, "prefix")
    except OSError:
        pass
    proc.say(f"booting a Wine prefix ({wanted}, once)")
    shutil.rmtree(TEMPLATE, ignore_errors=True)
    os.makedirs(os.path.join(TEMPLATE, "home"))
    t = Prefix(TEMPLATE)
    proc.on_exit(t.stop)
    t.run("wineboot", "-i", log=os.path.join(TEMPLATE, "boot.log"))
    subprocess.run(["wineserver", "-w"], env=t.env())
    if not os.path.exists(os.path.join(t.prefix, "system.reg")):
        proc.tail(os.path.join(TEMPLATE, "boot.log"), 0)
        sys.exit(1)
    if not win32_check() and not _prefix_runs_32bit(t):
        with open(refused, "w") as f:
            f.write(_win32["reason"] + "\n")
    with open(ready, "w") as f:
        f.write(wanted + "\n")
    return t.prefix


def _refuse(reason):
    _win32["reason"] = reason
    _use_loader64()


def _prefix_runs_32bit(t):
    """A 32-bit program of the prefix itself must run in it as one; the
    machine's answer is kept with the template."""
    out = os.path.join(t.dir, "arch.txt")
    t.run("C:\\windows\\syswow64\\cmd.exe", "/c", "echo %PROCESSOR_ARCHITECTURE%", log=out)
    t.stop()
    with open(out, encoding="utf-8", errors="replace") as f:
        lines = f.read().replace("\r", "").splitlines()
    arch = lines[-1] if lines else ""
    if arch != "x86":
        _refuse(f"the Wine prefix does not run 32-bit programs (its syswow64 cmd.exe said '{arch}')")
        return False
    return True


# Almost all of a prefix (about 690 of its 695 MB) is the program files
# wineboot put into C:\windows: DLLs, programs, drivers, national language
# tables. Nothing writes to them while a program runs, so a copy shares them
# with the template as hard links. Every other file (the registry, win.ini,
# the hosts file, ...) Wine or a test may rewrite in place, so each of those
# is a copy of its own: a test run's prefix costs a few MB of disk.
PROGRAM_FILES = {".dll", ".exe", ".drv", ".sys", ".ocx", ".cpl", ".acm", ".ax", ".ds", ".tlb", ".nls",
                 ".com", ".msstyles"}


def copy_prefix(src, dst):
    """Copies a booted prefix; where hard links cannot be made (another file
    system), whole."""
    def share(s, d):
        if os.path.splitext(s)[1].lower() in PROGRAM_FILES:
            os.link(s, d)
        else:
            shutil.copy2(s, d)

    shutil.rmtree(dst, ignore_errors=True)
    try:
        shutil.copytree(src, dst, symlinks=True, copy_function=share)
    except (OSError, shutil.Error):
        shutil.rmtree(dst, ignore_errors=True)
        shutil.copytree(src, dst, symlinks=True)


class Prefix:
    """A Wine prefix and the home folder it is booted with (Wine links the
    prefix's Documents and Desktop to $HOME: never a real home)."""

    def __init__(self, folder):
        self.dir = folder = os.path.abspath(folder)
        self.prefix = os.path.join(folder, "prefix")
        self.home = os.path.join(folder, "home")

    def env(self, **extra):
        return dict(os.environ, WINEPREFIX=self.prefix, HOME=self.home, **extra)

    def activate(self):
        """Makes this the prefix of every program started from here on."""
        os.environ.update(WINEPREFIX=self.prefix, HOME=self.home)
        return self

    def run(self, *args, log, cwd=None, timeout=None, mode="wb"):
        """Runs a Wine command to its end, its output to the file log."""
        cmd = (["timeout", str(timeout)] if timeout else []) + ["wine", *args]
        return proc.run_logged(cmd, log, cwd=cwd, env=self.env(), mode=mode)

    def start(self, *args, log, cwd=None):
        """Starts a Wine command beside the harness."""
        with open(log, "ab") as out:
            return subprocess.Popen(["wine", *args], stdout=out, stderr=out, stdin=subprocess.DEVNULL,
                                    cwd=cwd, env=self.env())

    def reg_add(self, *args, log):
        return self.run("reg", "add", *args, "/f", log=log, mode="ab")

    def unmanaged(self, log):
        """The test display has no window manager: left managed, every closed
        window would wait two seconds for one."""
        return self.reg_add("HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", log=log)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


def fresh(folder, activate=True):
    """A fresh prefix and home under folder, copied from the template; the
    prefix of what starts next unless activate is false. Its Wine processes
    end with the harness."""
    src = template()
    folder = os.path.abspath(folder)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "home"))
    copy_prefix(src, os.path.join(folder, "prefix"))
    p = Prefix(folder)
    proc.on_exit(p.stop)
    return p.activate() if activate else p


def current():
    """The prefix the caller set (WINEPREFIX and HOME)."""
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        raise SystemExit("WINEPREFIX is not set: run this through ./kw, or set WINEPREFIX and HOME")
    p = Prefix(os.path.dirname(prefix))
    p.prefix, p.home = prefix, os.environ.get("HOME", p.home)
    return p


def stop_current():
    subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
