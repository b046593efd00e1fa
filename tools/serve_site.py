#!/usr/bin/env python3
"""Serves the maker's site (site/) on 127.0.0.1 only.

The secondary site keeps its help pages below /Software/KW/Help; they are the
pages of /Downloads/KW/Help, so the server answers that path from the same
folder instead of a second copy on disk.

    serve_site.py PORT [FOLDER]
"""
import functools
import http.server
import sys
from pathlib import Path

ALIASES = {"/Software/KW/Help/": "/Downloads/KW/Help/"}


def resolve_alias(path):
    """The path a request is answered from (the query and fragment kept)."""
    for alias, target in ALIASES.items():
        if path.startswith(alias):
            return target + path[len(alias):]
        if path == alias.rstrip("/"):
            return target.rstrip("/")
    return path


class Handler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        return super().translate_path(resolve_alias(path))

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8642
    folder = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parent.parent / "site"
    handler = functools.partial(Handler, directory=str(folder))
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
