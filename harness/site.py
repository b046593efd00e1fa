"""The maker's web site, served from site/ on loopback only."""
import os
import socket
import sys
import time

from . import proc

PORT = int(os.environ.get("KW_SITE_PORT", "8642"))


def listening(port=None):
    port = port or PORT
    try:
        socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
        return True
    except OSError:
        return False


def start(port=None, log=None):
    """Serves site/ on 127.0.0.1:port (KW_SITE_PORT, else 8642) until the
    harness ends; returns the server's process once it answers."""
    port = port or PORT
    log = log or os.path.join(proc.BUILD, "site.log")
    os.makedirs(os.path.dirname(log), exist_ok=True)
    p = proc.background([sys.executable, os.path.join(proc.ROOT, "tools", "serve_site.py"), str(port),
                         os.path.join(proc.ROOT, "site")], log)
    for _ in range(300):
        if p.poll() is not None:
            break
        if listening(port) and p.poll() is None:
            return p
        time.sleep(0.1)
    print(f"kw: the site server did not start on 127.0.0.1:{port} (is the port taken? "
          f"{os.path.relpath(log, proc.ROOT)})", file=sys.stderr)
    sys.exit(1)
