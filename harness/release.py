"""A release: the shipped programs built from a clean copy of the sources,
signed when a certificate is given, and the figures the download page shows.

The signing certificate and key come from the environment, never from the
tree: KW_SIGN_CERT (PEM certificate, chain included), KW_SIGN_KEY (PEM key),
KW_SIGN_PASS (the key's password, optional) and KW_SIGN_TIMESTAMP (an RFC 3161
timestamp server, optional). A key or password is never printed.
"""
import hashlib
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

from .proc import ROOT, say

# The programs of the release build: the installer carries the other two.
PROGRAMS = ("KWP.exe", "Uninstall.exe", "kwsetup.exe")
SITE_FOLDER = "Downloads/KW"
PAGES = "Downloads/KW/Release"  # + /EN/Download.htm and the other languages
VERSION_FILE = "Downloads/KW/version.txt"
INSTALLER = "Downloads/KW/kwsetup.exe"
# The figures of the download page, each in the element with this id.
FIGURES = ("version", "date", "size", "sha256")


class ReleaseError(Exception):
    pass


def version(root=ROOT):
    """The CMake project version, the one source of the version."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"project\(Keywright VERSION (\d+\.\d+\.\d+)", f.read())
    if not m:
        raise ReleaseError("CMakeLists.txt names no project version")
    return m.group(1)


def changelog_section(text, wanted):
    """(date, lines) of the section '## VERSION (DATE)' of a changelog, the
    lines being its '- ' items; ReleaseError when the version has none."""
    sections = re.split(r"^## ", text, flags=re.M)[1:]
    for section in sections:
        head, _, body = section.partition("\n")
        m = re.fullmatch(r"(\d+\.\d+\.\d+) \((\d{4}-\d{2}-\d{2})\)", head.strip())
        if not m:
            raise ReleaseError(f"CHANGELOG.md: a section heading that does not read: {head.strip()!r}")
        if m.group(1) != wanted:
            continue
        items = []
        for line in body.splitlines():
            if line.startswith("- "):
                items.append(line[2:].strip())
            elif line.startswith("  ") and items:
                items[-1] += " " + line.strip()
        if not items:
            raise ReleaseError(f"CHANGELOG.md: the section of {wanted} lists no change")
        return m.group(2), items
    raise ReleaseError(f"CHANGELOG.md has no section for version {wanted}")


def notes(root=ROOT):
    with open(os.path.join(root, "CHANGELOG.md"), encoding="utf-8") as f:
        return changelog_section(f.read(), version(root))


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def first_difference(a, b):
    """None when the files are equal, else a sentence naming the offset."""
    with open(a, "rb") as fa, open(b, "rb") as fb:
        x, y = fa.read(), fb.read()
    if x == y:
        return None
    at = next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
    return (f"differs from byte {at:#x} on ({len(x)} and {len(y)} bytes; "
            f"{x[at:at + 8].hex()} against {y[at:at + 8].hex()})")


# ------------------------------------------------------------- sources ----

def commit_time(root=ROOT):
    out = subprocess.run(["git", "log", "-1", "--format=%ct"], cwd=root, stdout=subprocess.PIPE, check=True)
    return out.stdout.decode().strip()


def copy_committed(dest, root=ROOT):
    """The tree of HEAD, as a clean clone has it."""
    shutil.rmtree(dest, ignore_errors=True)
    os.makedirs(dest)
    archive = subprocess.Popen(["git", "archive", "--format=tar", "HEAD"], cwd=root, stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", dest], stdin=archive.stdout, check=True)
    if archive.wait() != 0:
        raise ReleaseError("git archive HEAD failed")


def copy_working(dest, root=ROOT):
    """The files git would commit now (tracked and new, not ignored), so that
    a test builds what is being worked on."""
    shutil.rmtree(dest, ignore_errors=True)
    out = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=root,
                         stdout=subprocess.PIPE, check=True).stdout.decode()
    for rel in filter(None, out.split("\0")):
        src = os.path.join(root, rel)
        if not os.path.isfile(src):  # deleted but not yet staged
            continue
        os.makedirs(os.path.dirname(os.path.join(dest, rel)), exist_ok=True)
        shutil.copy2(src, os.path.join(dest, rel))


def dirty(root=ROOT):
    out = subprocess.run(["git", "status", "--porcelain"], cwd=root, stdout=subprocess.PIPE, check=True)
    return out.stdout.decode().strip() != ""


# --------------------------------------------------------------- build ----

def build_env(src):
    """Any date a tool of the build writes is the commit's (the copy has no
    history of its own, so the checkout's HEAD names it)."""
    return dict(os.environ, SOURCE_DATE_EPOCH=commit_time(ROOT))


def run(args, log, **kw):
    with open(log, "ab") as out:
        rc = subprocess.run(args, stdout=out, stderr=subprocess.STDOUT, **kw).returncode
    if rc != 0:
        with open(log, encoding="utf-8", errors="replace") as f:
            sys.stdout.write("".join(f.readlines()[-30:]))
        raise ReleaseError(f"{args[0]} failed with exit code {rc} (see {log})")


def build_targets(src, env, log, *targets):
    """The win32 preset of the source copy, configured there afresh."""
    if not os.path.exists(os.path.join(src, "build", "win32", "build.ninja")):
        run(["cmake", "--preset", "win32"], log, cwd=src, env=env)
    run(["cmake", "--build", "--preset", "win32", "--target", *targets, "--", "-j2"], log, cwd=src, env=env)
    return os.path.join(src, "build", "win32", "bin")


def signing():
    """The signing settings from the environment, or None without a
    certificate; ReleaseError when only half of them is given."""
    cert, key = os.environ.get("KW_SIGN_CERT", ""), os.environ.get("KW_SIGN_KEY", "")
    if not cert and not key:
        return None
    if not (cert and key):
        raise ReleaseError("signing needs both KW_SIGN_CERT and KW_SIGN_KEY")
    for name, path in (("KW_SIGN_CERT", cert), ("KW_SIGN_KEY", key)):
        if not os.path.isfile(path):
            raise ReleaseError(f"{name} names no file")
    return {"cert": cert, "key": key, "pass": os.environ.get("KW_SIGN_PASS"),
            "timestamp": os.environ.get("KW_SIGN_TIMESTAMP", "")}


def sign(path, settings, log):
    """Authenticode, SHA-256, in place. The password goes through a private
    file, never the command line, which other users could read."""
    out = path + ".signed"
    if os.path.exists(out):
        os.remove(out)
    args = ["osslsigncode", "sign", "-certs", settings["cert"], "-key", settings["key"], "-h", "sha256",
            "-n", "Keywright", "-in", path, "-out", out]
    if settings["timestamp"]:
        args[2:2] = ["-ts", settings["timestamp"]]
    with tempfile.TemporaryDirectory() as folder:
        if settings["pass"]:
            secret = os.path.join(folder, "pass")
            fd = os.open(secret, os.O_WRONLY | os.O_CREAT, 0o600)
            with os.fdopen(fd, "w") as f:
                f.write(settings["pass"])
            args[2:2] = ["-readpass", secret]
        run(args, log)
    os.replace(out, path)


def verify(path, ca, log):
    """osslsigncode's check of a signature against the given root."""
    with open(log, "ab") as out:
        return subprocess.run(["osslsigncode", "verify", "-CAfile", ca, "-in", path], stdout=out,
                              stderr=subprocess.STDOUT).returncode == 0


def build_release(src, log, settings=None):
    """Trainer and uninstaller, signed before the installer takes them in,
    then the installer, signed last. Returns the bin folder."""
    env = build_env(src)
    bin_dir = build_targets(src, env, log, "kwtrainer", "kwuninstall")
    if settings:
        for name in PROGRAMS[:2]:
            sign(os.path.join(bin_dir, name), settings, log)
    build_targets(src, env, log, "kwsetup")
    if settings:
        sign(os.path.join(bin_dir, "kwsetup.exe"), settings, log)
    return bin_dir


# ---------------------------------------------------------------- site ----

def notes_html(items):
    return "\n".join(f"<li>{html.escape(item, quote=False)}</li>" for item in items)


def put_figure(text, name, value):
    """Replaces the content of the one element with id=name."""
    pattern = re.compile(r'(<(\w+)[^>]*\bid="%s"[^>]*>)(.*?)(</\2>)' % re.escape(name), re.S)
    new, n = pattern.subn(lambda m: m.group(1) + value + m.group(4), text)
    if n != 1:
        raise ReleaseError(f"the download page has {n} elements with id {name!r}, not one")
    return new


def write_site(site, installer, ver, date, items, languages):
    """The download pages' figures, the version file and the installer
    where the site serves it."""
    shutil.copyfile(installer, os.path.join(site, INSTALLER))
    size, digest = os.path.getsize(installer), sha256(installer)
    for lang in languages:
        page = os.path.join(site, PAGES, lang, "Download.htm")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        for name, value in (("version", ver), ("date", date), ("size", str(size)), ("sha256", digest),
                            ("notes", "\n" + notes_html(items) + "\n")):
            text = put_figure(text, name, value)
        with open(page, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    with open(os.path.join(site, VERSION_FILE), "w", encoding="ascii", newline="") as f:
        f.write(version_file_text(ver))


def version_file_text(ver):
    """The small file the trainer's update check reads (docs/file-formats.md)."""
    return f"Keywright version file 1\r\nversion {ver}\r\npages {PAGES}\r\n"


def write_dist(dist, bin_dir, ver, date, items):
    shutil.rmtree(dist, ignore_errors=True)
    os.makedirs(dist)
    target = os.path.join(dist, "kwsetup.exe")
    shutil.copyfile(os.path.join(bin_dir, "kwsetup.exe"), target)
    with open(os.path.join(dist, "SHA256SUMS"), "w", encoding="ascii", newline="\n") as f:
        f.write(f"{sha256(target)}  kwsetup.exe\n")
    with open(os.path.join(dist, f"RELEASE-NOTES-{ver}.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(f"Keywright {ver} ({date})\n\n" + "".join(f"- {item}\n" for item in items))
    return target


def cmd_release():
    """./kw release: dist/ and the site's download figures from HEAD."""
    from . import facts
    try:
        ver = version()
        date, items = notes()
        settings = signing()
        if dirty():
            say("the working tree has changes that are not committed: the release is built from HEAD without them")
        src = os.path.join(ROOT, "build", "release", "src")
        say(f"release {ver}: a clean copy of HEAD in {os.path.relpath(src, ROOT)}")
        copy_committed(src)
        log = os.path.join(ROOT, "build", "release", "build.log")
        if os.path.exists(log):
            os.remove(log)
        if settings:
            say("signing KWP.exe, Uninstall.exe and kwsetup.exe (Authenticode, SHA-256"
                + (", timestamped)" if settings["timestamp"] else ", no timestamp server given)"))
        else:
            say("no KW_SIGN_CERT and KW_SIGN_KEY: the programs are NOT signed")
        say("building KWP.exe, Uninstall.exe and kwsetup.exe (win32)")
        bin_dir = build_release(src, log, settings)
        dist = os.path.join(ROOT, "dist")
        installer = write_dist(dist, bin_dir, ver, date, items)
        write_site(os.path.join(ROOT, "site"), installer, ver, date, items, facts.codes())
    except ReleaseError as e:
        print(f"kw: release: {e}", file=sys.stderr)
        return 1
    say(f"dist/: kwsetup.exe ({os.path.getsize(installer)} bytes, SHA-256 {sha256(installer)}), "
        f"SHA256SUMS, RELEASE-NOTES-{ver}.txt{'' if settings else ' (unsigned)'}")
    say(f"site/: the download pages' figures, {VERSION_FILE} and {INSTALLER}")
    return 0
