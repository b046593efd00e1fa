"""The virtual X display the Wine programs draw on."""
import os
import subprocess
import sys
import time

from . import proc


class Display:
    def __init__(self, number, process):
        self.number = number
        self.name = f":{number}"
        self.process = process

    def stop(self):
        proc.end(self.process)


def start(width=1280, height=1024, log=None):
    """Starts Xvfb on the first free display from :90 (KW_DISPLAY_BASE moves
    the start, for checkouts tested side by side), makes it $DISPLAY and
    waits until it answers. -noreset: a server that resets when its last
    client leaves (between two Wine runs) forgets the keyboard layout set for
    the next one."""
    n = int(os.environ.get("KW_DISPLAY_BASE", "90") or 90)
    while os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
        n += 1
    log = log or os.path.join(proc.BUILD, "xvfb.log")
    os.makedirs(os.path.dirname(log), exist_ok=True)
    process = proc.background(["Xvfb", f":{n}", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
                               "-noreset"], log)
    display = Display(n, process)
    os.environ["DISPLAY"] = display.name
    for _ in range(300):
        if subprocess.run(["xdpyinfo", "-display", display.name], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return display
        if process.poll() is not None:
            break
        time.sleep(0.1)
    print(f"kw: Xvfb did not start on {display.name} ({os.path.relpath(log, proc.ROOT)})", file=sys.stderr)
    sys.exit(1)
