#!/usr/bin/env python3
"""The progress figures of kwbench's run.

    ratios.py BENCH_JSON

BENCH_JSON is kwbench's --benchmark_out file. Prints the cost of key
statistics over the test key check, and the native time to load a history of
10,000 rows (bench/wine_bench.py sets the Progress window's loading and
drawing of such a history against the trainer's start-up, both in Wine in one
run). Figures only: nothing here passes or fails.
"""
import json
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
    if h:
        unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[h["time_unit"]]
        print("history of 10,000 rows read, parsed and the chart's rows taken: %.1f ms (CPU %.1f ms); "
              "the Wine part times it loaded and drawn by the Progress window"
              % (h["real_time"] * unit, h["cpu_time"] * unit))
    return 0


if __name__ == "__main__":
    sys.exit(main())
