#!/usr/bin/env python3
"""Render the maker's site and the trainer's HTML report in headless Chromium.

    python3 tools/check_pages.py [--pages] [--report-tool KWREPORT]
                                 [--e2e-reports DIR] [--site DIR] [--shots DIR]

--pages         the site's pages: index.htm, order.htm and the help and
                keyboard pages (one per keyboard) of each language below
                Downloads/KW/Help (the server answers Software/KW/Help from
                the same pages, as tools/serve_site.py does).
--report-tool   the native kwreport program: the report of a fixed result in
                each language, written by the trainer's own report code with
                the captions of the language's string table, is checked too.
--e2e-reports   a folder holding report-<lang>.htm, the reports that the
                end-to-end suite's whole tests wrote (F9); at least one must
                be there.
--site          the site folder, served at the root (default: site/ of the
                repository).

Everything is served by a server of this script on 127.0.0.1 (an ephemeral
port); Chromium runs with a fresh profile, its background networking off and
every address but 127.0.0.1 sent to a closed port, and is driven over its
DevTools pipe. The report's footer links the trainer's primary site
(--site-url, the build's default http://127.0.0.1:8642): such a link is taken
as one into the served site.

For each page, at a 1,024 x 768 viewport:
- it loads (HTTP status below 400);
- every request it makes succeeds (status below 400, no network failure), and
  none goes to another address;
- nothing is logged as an error on the console, and no script throws;
- it is no wider than the viewport (document.documentElement.scrollWidth at
  most 1,024);
- every link into the site loads, and a link's #fragment names an element
  (id, or name of an anchor) of its target.
A full-page screenshot of each goes to --shots (default
build/screenshots/pages/). Ends with "N passed, M failed"; the exit code is
0 only when nothing failed.
"""

import argparse
import base64
import fcntl
import functools
import http.server
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path
from urllib.parse import unquote, urljoin, urlsplit

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness import facts  # noqa: E402  the language table of the trainer's sources

ROOT = Path(__file__).resolve().parent.parent
LANGS = facts.codes()
SITE_PAGES = ["index.htm", "order.htm"] + [
    f"Downloads/KW/Help/{lang}/{page}" for lang in LANGS
    for page in ("KW_Help.htm", "Hands_Positioning.htm")]
VIEWPORT = (1024, 768)
REPORTS = "_reports"      # where the served tree holds the reports
TIMEOUT = 30.0            # seconds for Chromium to answer or a page to load


class Failure(Exception):
    pass


# ---------------------------------------------------------------- server ----

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_site import Handler as SiteHandler  # noqa: E402  the site's own aliases


class QuietHandler(SiteHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# -------------------------------------------------------------- Chromium ----

class Chromium:
    """Headless Chromium spoken to over --remote-debugging-pipe: commands go
    to its fd 3, answers and events come from its fd 4, each a JSON text
    ended by a NUL byte."""

    def __init__(self, profile, log):
        to_browser = os.pipe()
        from_browser = os.pipe()
        # Above 4, so that the child's dup2 onto 3 and 4 cannot overwrite
        # one of them; close-on-exec, so that only 3 and 4 are inherited.
        ends = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
                for fd in (to_browser[0], from_browser[1])]
        for fd in to_browser + from_browser:
            if fd not in (to_browser[1], from_browser[0]):
                os.close(fd)
        self._out = to_browser[1]
        self._in = from_browser[0]
        args = [
            shutil.which("chromium") or "chromium",
            "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--disable-extensions", "--mute-audio",
            # Whatever is not loopback goes to a closed port and fails here.
            "--proxy-server=http://127.0.0.1:9", "--proxy-bypass-list=<-loopback>;127.0.0.1",
            "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
            f"--user-data-dir={profile}", "--remote-debugging-pipe", "about:blank",
        ]
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, str(log), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
            (os.POSIX_SPAWN_DUP2, 1, 2),
            (os.POSIX_SPAWN_DUP2, ends[0], 3),
            (os.POSIX_SPAWN_DUP2, ends[1], 4),
        ]
        self.pid = os.posix_spawn(args[0], args, dict(os.environ), file_actions=actions)
        for fd in ends:
            os.close(fd)
        self._buffer = b""
        self._next_id = 0
        self.events = []

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("Chromium did not answer in time")
            ready, _, _ = select.select([self._in], [], [], left)
            if ready:
                chunk = os.read(self._in, 65536)
                if not chunk:
                    raise Failure("Chromium closed its DevTools pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=TIMEOUT):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._out, data):]
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def wait_for(self, condition, timeout=TIMEOUT):
        """Reads events until condition(events) holds; False on time-out."""
        deadline = time.monotonic() + timeout
        while not condition(self.events):
            try:
                self.events.append(self._read_message(min(deadline, time.monotonic() + 0.2)))
            except Failure as err:
                if "in time" not in str(err):
                    raise
            if time.monotonic() >= deadline:
                return condition(self.events)
        return True

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except (Failure, OSError):
            pass
        for _ in range(50):
            pid, _ = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                break
            time.sleep(0.1)
        else:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        os.close(self._out)
        os.close(self._in)


class Tab:
    """One page target with its own session."""

    def __init__(self, browser):
        self.browser = browser
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = browser.send("Target.attachToTarget",
                                    {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Network", "Runtime", "Log"):
            self.send(f"{domain}.enable")
        width, height = VIEWPORT
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def send(self, method, params=None):
        return self.browser.send(method, params, session=self.session)

    def mine(self, events):
        return [e for e in events if e.get("sessionId") == self.session]

    def load(self, url):
        """Navigates to url and returns what the page did while loading."""
        self.browser.events.clear()
        result = self.send("Page.navigate", {"url": url})
        if result.get("errorText"):
            return {"error": result["errorText"], "events": []}

        def settled(events):
            mine = self.mine(events)
            if not any(e["method"] == "Page.loadEventFired" for e in mine):
                return False
            started = {e["params"]["requestId"] for e in mine if e["method"] == "Network.requestWillBeSent"}
            ended = {e["params"]["requestId"] for e in mine
                     if e["method"] in ("Network.loadingFinished", "Network.loadingFailed")}
            return started <= ended

        if not self.browser.wait_for(settled):
            return {"error": "the page did not finish loading", "events": self.mine(self.browser.events)}
        return {"error": None, "events": self.mine(self.browser.events)}

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise Failure(f"evaluating {expression!r}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def screenshot(self, path):
        metrics = self.send("Page.getLayoutMetrics")
        size = metrics.get("cssContentSize") or metrics["contentSize"]
        clip = {"x": 0, "y": 0, "width": max(size["width"], VIEWPORT[0]),
                "height": max(size["height"], 1), "scale": 1}
        shot = self.send("Page.captureScreenshot",
                         {"format": "png", "clip": clip, "captureBeyondViewport": True})
        path.write_bytes(base64.b64decode(shot["data"]))


# ---------------------------------------------------------------- checks ----

from check_samples import Tally  # noqa: E402  the checkers' one way of counting


def loopback(url):
    return urlsplit(url).hostname == "127.0.0.1"


def problems_while_loading(loaded, page_url):
    """(document status, failed requests, console errors) of a load."""
    status = None
    failed, console = [], []
    urls = {}
    for e in loaded["events"]:
        method, p = e["method"], e["params"]
        if method == "Network.requestWillBeSent":
            urls[p["requestId"]] = p["request"]["url"]
            if not loopback(p["request"]["url"]) and not p["request"]["url"].startswith("data:"):
                failed.append(f"{p['request']['url']}: not on 127.0.0.1")
        elif method == "Network.responseReceived":
            code = p["response"]["status"]
            if p.get("type") == "Document" and p["response"]["url"].split("#")[0] == page_url.split("#")[0]:
                status = code
            if code >= 400:
                failed.append(f"{p['response']['url']}: HTTP {code}")
        elif method == "Network.loadingFailed":
            failed.append(f"{urls.get(p['requestId'], '?')}: {p.get('errorText')}")
        elif method == "Runtime.consoleAPICalled" and p["type"] in ("error", "assert"):
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
            console.append(f"console.{p['type']}: {text}")
        elif method == "Runtime.exceptionThrown":
            details = p["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text", "")
            console.append("exception: " + text.splitlines()[0])
        elif method == "Log.entryAdded" and p["entry"]["level"] == "error":
            console.append(f"{p['entry']['source']}: {p['entry']['text']}")
    return status, failed, console


PAGE_FACTS = """(() => ({
  width: document.documentElement.scrollWidth,
  links: Array.from(document.querySelectorAll('a[href]'), a => a.href),
  anchors: Array.from(document.querySelectorAll('[id]'), e => e.id)
      .concat(Array.from(document.querySelectorAll('a[name]'), a => a.name)),
}))()"""


def shot_name(label):
    return re.sub(r"[^A-Za-z0-9.-]+", "_", label).strip("_") + ".png"


def check_pages(tab, base, pages, site_url, shots, tally):
    """pages: [(label, path below base)]. Returns nothing; counts in tally."""
    seen = {}  # document URL -> (status, anchors) of every document loaded

    def internal(href):
        """The served URL of a link into the site, or None for another one."""
        site = site_url.rstrip("/")
        if site and (href.rstrip("/") == site or href.startswith(site + "/")):
            href = urljoin(base, href[len(site):].lstrip("/"))
        parts = urlsplit(href)
        if parts.scheme in ("http", "https") and loopback(href) and href.startswith(base):
            return href
        return None

    links = []  # (page label, link URL into the served tree, link as written)
    elsewhere = set()  # links out of the site: not followed
    for label, path in pages:
        url = urljoin(base, path)
        loaded = tab.load(url)
        if not tally.check(loaded["error"] is None, label, f"did not load: {loaded['error']}"):
            continue
        status, failed, console = problems_while_loading(loaded, url)
        facts = tab.evaluate(PAGE_FACTS)
        tab.screenshot(shots / shot_name(label))
        seen[url] = (status, set(facts["anchors"]))
        for href in facts["links"]:
            target = internal(href)
            if target:
                links.append((label, target, href))
            else:
                elsewhere.add(href)
        results = [
            tally.check(status is not None and status < 400, label, f"the page answered HTTP {status}"),
            tally.check(not failed, label, "missing resource(s): " + "; ".join(failed)),
            tally.check(not console, label, "console error(s): " + "; ".join(console)),
            tally.check(facts["width"] <= VIEWPORT[0], label,
                        f"{facts['width']} CSS pixels wide at a {VIEWPORT[0]}-pixel viewport"),
        ]
        print(f"{'ok  ' if all(results) else 'bad '} {label}: {facts['width']} CSS pixels wide, "
              f"{len(facts['links'])} links, screenshot {shot_name(label)}")

    # Every link into the site, its target loaded once.
    broken = {}
    for label, target, href in links:
        document, _, fragment = target.partition("#")
        if document not in seen:
            loaded = tab.load(document)
            status, failed, _ = problems_while_loading(loaded, document)
            anchors = set(tab.evaluate(PAGE_FACTS)["anchors"]) if loaded["error"] is None else set()
            seen[document] = (status if loaded["error"] is None else None, anchors)
        status, anchors = seen[document]
        if status is None or status >= 400:
            broken.setdefault(label, []).append(f"{href} (HTTP {status})")
        elif fragment and unquote(fragment) not in anchors:
            broken.setdefault(label, []).append(f"{href} (no element #{unquote(fragment)})")
    for label, _ in pages:
        tally.check(label not in broken, label, "broken link(s): " + "; ".join(broken.get(label, [])))
    print(f"     {len(links)} links into the site followed ("
          f"{len({t.partition('#')[0] for _, t, _ in links})} documents); "
          f"{len(elsewhere)} links elsewhere not followed" + (f": {sorted(elsewhere)}" if elsewhere else ""))


# ------------------------------------------------------- report fixtures ----

def report_fixtures(tool, folder):
    """The report of a fixed result in each language, from kwreport."""
    made = []
    for number, lang in enumerate(LANGS, 1):
        table = facts.string_ids(lang)
        lines = "".join(f"{key}\t{text}\n" for key, text in table.items() if "\n" not in text)
        with tempfile.TemporaryDirectory() as cwd:  # no Settings.xml: the build's addresses
            html = subprocess.run([str(tool.resolve()), str(number)], input=lines.encode("utf-8"),
                                  stdout=subprocess.PIPE, check=True, cwd=cwd).stdout
        path = folder / f"fixture-report-{lang.lower()}.htm"
        path.write_bytes(html)
        made.append(path)
    return made


# ------------------------------------------------------------------ main ----

def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pages", action="store_true")
    parser.add_argument("--report-tool", type=Path)
    parser.add_argument("--e2e-reports", type=Path)
    parser.add_argument("--site", type=Path, default=ROOT / "site")
    parser.add_argument("--site-url", default="http://127.0.0.1:8642")
    parser.add_argument("--shots", type=Path, default=ROOT / "build" / "screenshots" / "pages")
    args = parser.parse_args(argv[1:])
    if not (args.pages or args.report_tool or args.e2e_reports):
        parser.error("nothing to check: give --pages, --report-tool or --e2e-reports")

    tally = Tally()
    args.shots.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="kw-pages-") as scratch:
        scratch = Path(scratch)
        served = scratch / "served"
        shutil.copytree(args.site, served)
        pages = []
        if args.pages:
            # Each language's other keyboards have pages of their own beside the standard one.
            others = sorted(path.relative_to(served).as_posix()
                            for path in served.glob("Downloads/KW/Help/*/Hands_Positioning_*.htm"))
            for page in SITE_PAGES + others:
                tally.check((served / page).is_file(), page, "missing from the site")
                pages.append((page, page))
        reports = []
        if args.report_tool and tally.check(args.report_tool.is_file(), str(args.report_tool),
                                            "missing (the native build makes it)"):
            fixtures = scratch / "fixtures"
            fixtures.mkdir()
            reports += report_fixtures(args.report_tool, fixtures)
        if args.e2e_reports:
            found = sorted(args.e2e_reports.glob("report-*.htm"))
            tally.check(bool(found), str(args.e2e_reports), "no report-<lang>.htm of the end-to-end suite")
            reports += found
        if reports:
            (served / REPORTS).mkdir()
            for report in reports:
                shutil.copyfile(report, served / REPORTS / report.name)
                pages.append((f"{REPORTS}/{report.name}", f"{REPORTS}/{report.name}"))

        server = serve(served)
        base = f"http://127.0.0.1:{server.server_address[1]}/"
        browser = Chromium(scratch / "profile", scratch / "chromium.log")
        try:
            browser.send("Target.setDiscoverTargets", {"discover": False})
            tab = Tab(browser)
            check_pages(tab, base, pages, args.site_url, args.shots, tally)
        except Failure as err:
            tally.check(False, "chromium", str(err))
            log = (scratch / "chromium.log").read_text(errors="replace")
            print(log[-3000:])
        finally:
            browser.close()
            server.shutdown()
    print(f"screenshots in {args.shots}")
    print(f"{tally.passed} passed, {tally.failed} failed")
    return 0 if tally.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
