#!/usr/bin/env python3
"""The progress figures of one ./kw bench run, as ratios.

    ratios.py BENCH_JSON [BENCH_TXT]

BENCH_JSON is kwbench's --benchmark_out file; BENCH_TXT, when given, holds
the line of bench/startup.py with the trainer's start-up in Wine from the
same run. Prints the cost of key statistics over the test key check and the
history load against the start-up. Figures only: nothing here passes or fails.
"""
import json
import re
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        runs = {b["name"]: b for b in json.load(f)["benchmarks"]}
    for arg, what in (("0", "typed without a mistake"), ("20", "a mistake put right every 20 keys")):
        b = runs.get("BM_KeyStatsOverTestKeyCheck/" + arg)
        if b:
            print("key statistics over the test key check, %s: %.1f %% (%.0f ns against %.0f ns a keystroke)"
                  % (what, 100 * b["credit_share"], b["credit_ns"], b["flow_ns"] - b["credit_ns"]))
    h = runs.get("BM_LoadHistory/10000")
    if not h:
        return 0
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[h["time_unit"]]
    load_ms = h["real_time"] * unit
    startup_ms = None
    if len(sys.argv) > 2:
        with open(sys.argv[2], encoding="utf-8") as f:
            m = re.search(r"KWP\.exe (\d+) ms", f.read())
        startup_ms = float(m.group(1)) if m else None
    if startup_ms:
        print("history of 10,000 rows loaded in %.1f ms, start-up %.0f ms: ratio %.3f"
              % (load_ms, startup_ms, load_ms / startup_ms))
    else:
        print("history of 10,000 rows loaded in %.1f ms (no start-up figure in this run)" % load_ms)
    return 0


if __name__ == "__main__":
    sys.exit(main())
