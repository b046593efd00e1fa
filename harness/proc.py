"""Starting programs, and ending on every way out what was started."""
import os
import signal
import subprocess
import sys

from . import facts

ROOT = facts.ROOT
BUILD = os.path.join(ROOT, "build")

_cleanups = []


def say(text):
    print(f"\033[1m== {text}\033[0m", flush=True)


def on_exit(fn):
    """Runs fn when the harness ends (last registered, first run)."""
    _cleanups.append(fn)
    return fn


def cleanup():
    while _cleanups:
        fn = _cleanups.pop()
        try:
            fn()
        except Exception as e:  # the rest must still end
            print(f"kw: while cleaning up: {e}", file=sys.stderr)


def handle_signals():
    """Ctrl+C and a termination end the run through cleanup, with the exit
    codes of a shell (130, 143)."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))


def end(p, timeout=10):
    """Ends a started process and reaps it."""
    if p.poll() is None:
        p.terminate()
        try:
            p.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def background(args, log_path, **kw):
    """Starts a program beside the harness, its output to a file, to be
    ended with the harness."""
    log = open(log_path, "ab")
    p = subprocess.Popen(args, stdout=log, stderr=log, stdin=subprocess.DEVNULL, **kw)
    log.close()
    on_exit(lambda: end(p))
    return p


def run_logged(args, log_path, cwd=None, env=None, mode="wb"):
    """Runs a program to its end with its output in a file; its exit code.
    A file, never a pipe, for Wine: its background processes inherit the
    output of the first wine command and would keep a pipe open."""
    with open(log_path, mode) as log:
        return subprocess.run(args, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                              cwd=cwd, env=env).returncode


def tail(path, lines):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read().splitlines()
    except OSError:
        return
    for line in text[-lines:] if lines else text:
        print(line)
    sys.stdout.flush()


def hog(n):
    """n busy loops at normal priority, to try the tests on a loaded machine."""
    for _ in range(n):
        p = subprocess.Popen(["sh", "-c", "while :; do :; done"])
        on_exit(lambda p=p: end(p))
