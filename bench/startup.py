#!/usr/bin/env python3
"""Start-up time of the trainer against a program that only shows a window.

Both run in the same Wine prefix on the same X display, started alternately,
each timed from the launch to the moment its top-level window is mapped.
Prints the medians and their ratio.

    startup.py TRAINER_EXE TRAINER_DIR MINIMAL_EXE [ROUNDS]
"""
import os
import signal
import statistics
import subprocess
import sys
import time


def window_shown(title):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return r.returncode == 0 and r.stdout.strip() != b""


def time_start(exe, cwd, title, log):
    start = time.monotonic()
    proc = subprocess.Popen(["wine", exe], cwd=cwd, stdout=log, stderr=log)
    try:
        while not window_shown(title):
            if time.monotonic() - start > 60:
                raise RuntimeError(f"{exe}: no window after 60 s")
            time.sleep(0.005)
        return time.monotonic() - start
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        # Let the window disappear before the next round.
        deadline = time.monotonic() + 10
        while window_shown(title) and time.monotonic() < deadline:
            time.sleep(0.02)


def main():
    trainer, trainer_dir, minimal = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    subprocess.run(["wineserver", "-p"], check=False)  # keep the server between starts
    with open(os.devnull, "wb") as log:
        # One untimed start of each warms the file cache.
        time_start(minimal, os.path.dirname(minimal), "^KWMinimal$", log)
        time_start(trainer, trainer_dir, "^Keywright", log)
        trainer_times, minimal_times = [], []
        for _ in range(rounds):
            minimal_times.append(time_start(minimal, os.path.dirname(minimal), "^KWMinimal$", log))
            trainer_times.append(time_start(trainer, trainer_dir, "^Keywright", log))
    subprocess.run(["wineserver", "-k"], check=False)
    t = statistics.median(trainer_times)
    m = statistics.median(minimal_times)
    print(f"start-up to window, median of {rounds}: KWP.exe {t * 1000:.0f} ms, "
          f"minimal Win32 program {m * 1000:.0f} ms, ratio {t / m:.2f}")


if __name__ == "__main__":
    main()
