#!/usr/bin/env python3
"""Draws the libraries of a configured build and what each links, as an SVG
picture: the graph that `cmake --graphviz` writes, without the test programs,
GoogleTest and the system libraries, reduced to the direct links and laid out
in layers, programs at the top. Needs nothing but CMake and Python.

    tools/library_graph.py build/win64 docs/libraries.svg
"""

import html
import os
import re
import subprocess
import sys
import tempfile

# Targets that are not part of the layering the picture shows.
IGNORED = re.compile(r"^(gtest|gtest_main|gmock|gmock_main|kwcore|kwcore_tests|kwwin_tests|kwsetup_tests|"
                     r"kwminwin|kwtesting|kwtesting_win|kwbench.*|kwcanon|kwreport|kwdrive|kwstaticfont|"
                     r"fuzz_.*)$")

BOX_H = 30
GAP_X = 18
GAP_Y = 56
CHAR_W = 7.4
MARGIN = 16


def read_graph(build):
    """The build's own targets and their links, from cmake --graphviz."""
    with tempfile.TemporaryDirectory() as tmp:
        dot = os.path.join(tmp, "kw.dot")
        subprocess.run(["cmake", f"--graphviz={dot}", "."], cwd=build, check=True,
                       stdout=subprocess.DEVNULL)
        text = open(dot, encoding="utf-8").read()
    names, shapes, edges = {}, {}, set()
    for node, label, shape in re.findall(r'"(node\d+)" \[ label = "([^"\\]+)[^"]*", shape = (\w+)', text):
        names[node] = label
        shapes[label] = shape
    for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        edges.add((names[a], names[b]))
    # Only the project's targets: executables and the libraries made here.
    keep = {n for n, s in shapes.items()
            if not IGNORED.match(n) and (s == "egg" or n.startswith("kw"))}
    edges = {(a, b) for a, b in edges if a in keep and b in keep and a != b}
    return keep, edges


def reduce(nodes, edges):
    """Drops every link that a longer path already implies."""
    succ = {n: {b for a, b in edges if a == n} for n in nodes}

    def reach(start, skip_direct):
        seen, stack = set(), [b for b in succ[start] if b != skip_direct]
        while stack:
            n = stack.pop()
            if n in seen:
                continue
            seen.add(n)
            stack.extend(succ[n])
        return seen

    return {(a, b) for a, b in edges if b not in reach(a, b)}


def layers(nodes, edges):
    """Each target's row: one below the lowest of those that link it."""
    depth, busy = {}, set()

    def d(n):
        if n not in depth:
            busy.add(n)
            # A link back up a cycle does not push the target down.
            parents = [a for a, b in edges if b == n and a not in busy]
            depth[n] = 0 if not parents else 1 + max(d(p) for p in parents)
            busy.discard(n)
        return depth[n]

    for n in nodes:
        d(n)
    rows = {}
    for n, r in depth.items():
        rows.setdefault(r, []).append(n)
    return [sorted(rows[r]) for r in sorted(rows)]


def order(rows, edges):
    """Orders each row by the mean place of the targets above that link it,
    so that links cross less."""
    place = {n: i for i, n in enumerate(rows[0])}
    for r in range(1, len(rows)):
        def key(n):
            above = [place[a] for a, b in edges if b == n and a in place]
            return (sum(above) / len(above) if above else 0, n)
        rows[r].sort(key=key)
        for i, n in enumerate(rows[r]):
            place[n] = i
    return rows


def svg(rows, edges):
    width = {n: int(len(n) * CHAR_W) + 20 for row in rows for n in row}
    row_w = [sum(width[n] for n in row) + GAP_X * (len(row) - 1) for row in rows]
    total_w = max(row_w) + 2 * MARGIN
    box = {}
    for r, row in enumerate(rows):
        x = MARGIN + (total_w - 2 * MARGIN - row_w[r]) / 2
        y = MARGIN + r * (BOX_H + GAP_Y)
        for n in row:
            box[n] = (x, y, width[n])
            x += width[n] + GAP_X
    total_h = MARGIN * 2 + len(rows) * BOX_H + (len(rows) - 1) * GAP_Y
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{total_w:.0f}" height="{total_h}" '
           f'viewBox="0 0 {total_w:.0f} {total_h}" font-family="DejaVu Sans, Arial, sans-serif" font-size="12">',
           '<defs><marker id="a" markerWidth="8" markerHeight="8" refX="7" refY="4" orient="auto">'
           '<path d="M0,0 L8,4 L0,8 z" fill="#556"/></marker></defs>',
           '<rect width="100%" height="100%" fill="white"/>']
    for a, b in sorted(edges):
        ax, ay, aw = box[a]
        bx, by, bw = box[b]
        out.append(f'<line x1="{ax + aw / 2:.0f}" y1="{ay + BOX_H}" x2="{bx + bw / 2:.0f}" y2="{by - 2}" '
                   'stroke="#556" stroke-width="1.2" marker-end="url(#a)"/>')
    for n, (x, y, w) in box.items():
        program = not n.startswith("kw") or n in ("kwtrainer", "kwsetup")
        fill = "#dfe9f7" if program else "#eef3fb"
        out.append(f'<rect x="{x:.0f}" y="{y}" width="{w}" height="{BOX_H}" rx="{12 if program else 3}" '
                   f'fill="{fill}" stroke="#334"/>')
        out.append(f'<text x="{x + w / 2:.0f}" y="{y + BOX_H / 2 + 4:.0f}" text-anchor="middle">'
                   f'{html.escape(n)}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, target = sys.argv[1], sys.argv[2]
    nodes, edges = read_graph(build)
    if not nodes:
        sys.exit(f"{build}: no targets of the project in its graph")
    edges = reduce(nodes, edges)
    rows = order(layers(nodes, edges), edges)
    with open(target, "w", encoding="utf-8") as f:
        f.write(svg(rows, edges))
    print(target)


if __name__ == "__main__":
    main()
