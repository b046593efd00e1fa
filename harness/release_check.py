"""The release build checked: the shipped programs built a second time from
a copy of the sources in another folder, reusing nothing, give the bytes of
build/win32; signed with a throwaway certificate, their signatures verify
and the installer carries the signed trainer and uninstaller; the download
page's figures written from that installer match it.

    python3 -m harness.release_check

Leaves the signed programs in build/repro/<folder>/src/build/win32/bin for
the Wine layers that install and uninstall them. Ends with 'N passed,
M failed'.
"""
import os
import shutil
import subprocess
import sys
import time

from . import facts, release
from .proc import ROOT

# A second folder of another depth and name length than the checkout, so
# that any build path left in a program shows as a difference.
SECOND = os.path.join(ROOT, "build", "repro", "second-folder-of-the-same-commit")
SIGNED_BIN = os.path.join(SECOND, "src", "build", "win32", "bin")


class Tally:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, ok, name, detail=""):
        if ok:
            self.passed += 1
            print(f"  ok   {name}")
        else:
            self.failed += 1
            print(f"  FAIL {name}" + (f": {detail}" if detail else ""))
        return ok


def throwaway_certificate(folder, name, password):
    """A self-signed code-signing certificate and its key, encrypted with
    password (so that the password's path is used too)."""
    cert, key = os.path.join(folder, f"{name}.pem"), os.path.join(folder, f"{name}.key")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-sha256", "-days", "2",
                    "-subj", f"/CN=Keywright {name} signer/O=Orvane LLC", "-addext",
                    "extendedKeyUsage=codeSigning", "-addext", "keyUsage=digitalSignature",
                    "-passout", f"pass:{password}", "-keyout", key, "-out", cert],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return cert, key


def main():
    tally = Tally()
    first = os.path.join(ROOT, "build", "win32", "bin")
    shutil.rmtree(SECOND, ignore_errors=True)
    src = os.path.join(SECOND, "src")
    log = os.path.join(SECOND, "build.log")
    release.copy_working(src)

    # The same bytes, unsigned.
    t0 = time.monotonic()
    try:
        env = release.build_env(src)
        release.build_targets(src, env, log, "kwtrainer", "kwuninstall", "kwsetup")
    except release.ReleaseError as e:
        tally.check(False, "second build of the release programs", str(e))
        print(f"{tally.passed} passed, {tally.failed} failed")
        return 1
    print(f"  the second build took {time.monotonic() - t0:.0f} s")
    for name in release.PROGRAMS:
        difference = release.first_difference(os.path.join(first, name), os.path.join(SIGNED_BIN, name))
        tally.check(difference is None, f"{name}: the same bytes from {os.path.relpath(SECOND, ROOT)}",
                    difference or "")

    # Signed with a throwaway certificate, as ./kw release signs.
    keys = os.path.join(SECOND, "keys")
    os.makedirs(keys)
    password = "throwaway-" + os.urandom(6).hex()
    cert, key = throwaway_certificate(keys, "test", password)
    other, _ = throwaway_certificate(keys, "other", password)
    env_before = dict(os.environ)
    os.environ.update(KW_SIGN_CERT=cert, KW_SIGN_KEY=key, KW_SIGN_PASS=password)
    os.environ.pop("KW_SIGN_TIMESTAMP", None)
    try:
        settings = release.signing()
        release.build_release(src, log, settings)
        signed = True
    except release.ReleaseError as e:
        signed = tally.check(False, "signing", str(e))
    finally:
        os.environ.clear()
        os.environ.update(env_before)
    with open(log, encoding="utf-8", errors="replace") as f:
        tally.check(password not in f.read(), "the key's password appears in no log")
    if signed:
        verify_log = os.path.join(SECOND, "verify.log")
        for name in release.PROGRAMS:
            path = os.path.join(SIGNED_BIN, name)
            tally.check(release.verify(path, cert, verify_log), f"{name}: signature verifies (osslsigncode)",
                        f"see {verify_log}")
            tally.check(not release.verify(path, other, verify_log),
                        f"{name}: the signature does not verify against another certificate")
        trainer = open(os.path.join(SIGNED_BIN, "KWP.exe"), "rb").read()
        setup = open(os.path.join(SIGNED_BIN, "kwsetup.exe"), "rb").read()
        uninstaller = open(os.path.join(SIGNED_BIN, "Uninstall.exe"), "rb").read()
        tally.check(trainer in setup and uninstaller in setup,
                    "kwsetup.exe carries the signed KWP.exe and Uninstall.exe")

        # The download page written from this installer, checked against it.
        try:
            date, items = release.notes(src)
            ver = release.version(src)
            dist = os.path.join(SECOND, "dist")
            installer = release.write_dist(dist, SIGNED_BIN, ver, date, items)
            release.write_site(os.path.join(src, "site"), installer, ver, date, items, facts.codes())
            with open(os.path.join(dist, "SHA256SUMS")) as f:
                tally.check(f.read() == f"{release.sha256(installer)}  kwsetup.exe\n", "SHA256SUMS")
        except release.ReleaseError as e:
            tally.check(False, "dist/ and the download page", str(e))
        else:
            out = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "check_site.py"),
                                  os.path.join(src, "site")], stdout=subprocess.PIPE).stdout.decode()
            ok = "note: no " not in out and out.strip().endswith(" 0 failed")
            tally.check(ok, "the download pages' figures against the installer (tools/check_site.py)",
                        "\n" + out[-2000:])
    print(f"{tally.passed} passed, {tally.failed} failed")
    return 0 if tally.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
