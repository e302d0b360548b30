#!/usr/bin/env python3
"""Reads the include graph of engine/, game/ and app/ and checks the layering.

A folder is the first two parts of a path under engine/ or game/ (engine/render, game/world);
files straight under game/ form the folder "game", and app/ is one folder. It fails on:
  - an include from engine/ into game/ or app/, or from game/ into app/;
  - an include loop between folders (each loop is printed with the includes that close it);
  - whatever scripts/block_ids.py finds, when that script is there.
With --svg PATH it also draws the folders in layers, lowest at the bottom, from the real graph.
With --list it prints every folder's direct dependencies.
"""
import argparse
import collections
import importlib.util
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TOPS = ("engine", "game", "app")
RANK = {"app": 2, "game": 1, "engine": 0}


def folder(path):
    parts = path.split("/")
    if parts[0] in ("engine", "game") and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def top(f):
    return f.split("/")[0]


def source_files(root):
    out = []
    for t in TOPS:
        for d, _, names in os.walk(os.path.join(root, t)):
            for n in names:
                if n.endswith((".h", ".hpp", ".cpp", ".inl")):
                    out.append(os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/"))
    return sorted(out)


def include_graph(root):
    """Folder edges, each with the file includes that make it."""
    files = source_files(root)
    known = set(files)
    edges = collections.defaultdict(lambda: collections.defaultdict(list))
    for f in files:
        with open(os.path.join(root, f), errors="replace") as src:
            for line in src:
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(1)
                here = os.path.normpath(os.path.join(os.path.dirname(f), name)).replace(os.sep, "/")
                target = next((c for c in (name, here) if c in known), None)
                if target and folder(target) != folder(f):
                    edges[folder(f)][folder(target)].append(f"{f} -> {target}")
    nodes = sorted({folder(f) for f in files})
    return nodes, edges


def loops(nodes, edges):
    """Strongly connected components of more than one folder (Tarjan, iterative)."""
    index, low, on_stack, stack, out = {}, {}, set(), [], []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            v, it = work[-1]
            w = next(it, None)
            if w is not None:
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges.get(w, {})))))
                elif w in on_stack:
                    low[v] = min(low[v], index[w])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                if len(comp) > 1:
                    out.append(sorted(comp))
    return out


def layer_levels(nodes, edges):
    """A folder's level is one above the highest folder it includes; loops share a level."""
    level = {}

    def visit(v, seen):
        if v in level:
            return level[v]
        seen = seen | {v}
        deps = [w for w in edges.get(v, {}) if w not in seen]
        level[v] = 1 + max((visit(w, seen) for w in deps), default=-1)
        return level[v]

    for v in nodes:
        visit(v, frozenset())
    return level


def reduced(nodes, edges):
    """The edges left when every one that a longer path already implies is dropped, so that the
    picture shows the layering rather than every include."""

    def reach(start, skip):
        seen, todo = set(), [w for w in edges.get(start, {}) if w != skip]
        while todo:
            v = todo.pop()
            if v not in seen:
                seen.add(v)
                todo.extend(edges.get(v, {}))
        return seen

    return {a: {b for b in edges.get(a, {}) if b not in reach(a, b)} for a in nodes}


def draw_svg(nodes, edges, path):
    level = layer_levels(nodes, edges)
    edges = reduced(nodes, edges)
    rows = collections.defaultdict(list)
    for v in nodes:
        rows[level[v]].append(v)
    for r in rows.values():
        r.sort(key=lambda v: (RANK[top(v)], v))
    box_w, box_h, gap_x, gap_y, margin = 150, 34, 20, 70, 30
    widest = max(len(r) for r in rows.values())
    width = margin * 2 + widest * box_w + (widest - 1) * gap_x
    height = margin * 2 + len(rows) * box_h + (len(rows) - 1) * gap_y + 40
    where = {}
    top_level = max(rows)
    for lv, r in rows.items():
        row_w = len(r) * box_w + (len(r) - 1) * gap_x
        x0 = (width - row_w) / 2
        y = margin + 40 + (top_level - lv) * (box_h + gap_y)
        for i, v in enumerate(r):
            where[v] = (x0 + i * (box_w + gap_x), y)
    fill = {"engine": "#dbe8f7", "game": "#e3f2dc", "app": "#f7e6d2"}
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="DejaVu Sans, sans-serif" font-size="13">',
        '<defs><marker id="a" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" '
        'markerHeight="7" orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#777"/></marker></defs>',
        f'<rect width="{width}" height="{height}" fill="white"/>',
        f'<text x="{margin}" y="{margin + 8}" font-size="15">Include layers: an arrow points at '
        "a folder included (those a longer path implies left out); no row includes a higher one"
        "</text>",
    ]
    for a in nodes:
        for b in sorted(edges.get(a, {})):
            ax, ay = where[a]
            bx, by = where[b]
            up = level[b] >= level[a]
            colour = "#d22" if up else "#999"
            out.append(
                f'<line x1="{ax + box_w / 2:.0f}" y1="{ay + box_h:.0f}" x2="{bx + box_w / 2:.0f}" '
                f'y2="{by:.0f}" stroke="{colour}" stroke-opacity="0.55" marker-end="url(#a)"/>'
            )
    for v in nodes:
        x, y = where[v]
        out.append(
            f'<rect x="{x:.0f}" y="{y:.0f}" width="{box_w}" height="{box_h}" rx="5" '
            f'fill="{fill[top(v)]}" stroke="#555"/>'
        )
        out.append(
            f'<text x="{x + box_w / 2:.0f}" y="{y + 22:.0f}" text-anchor="middle">{v}</text>'
        )
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def block_id_faults(root):
    script = os.path.join(root, "scripts", "block_ids.py")
    if not os.path.exists(script):
        return []
    found = importlib.util.spec_from_file_location("block_ids", script)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.check(root)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    ap.add_argument("--svg", help="draw the layer picture here")
    ap.add_argument("--list", action="store_true", help="print each folder's dependencies")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    nodes, edges = include_graph(root)
    faults = []
    for a in nodes:
        for b, why in sorted(edges.get(a, {}).items()):
            if RANK[top(b)] > RANK[top(a)]:
                faults.append(f"{a} must not include {b}: " + "; ".join(why[:3]))
    for comp in loops(nodes, edges):
        inside = set(comp)
        lines = [f"include loop between {', '.join(comp)}:"]
        for a in comp:
            for b in sorted(edges.get(a, {})):
                if b in inside:
                    lines.append(f"    {a} -> {b}: " + "; ".join(edges[a][b][:2]))
        faults.append("\n".join(lines))
    faults += block_id_faults(root)
    if args.list:
        for a in nodes:
            print(f"{a}: {' '.join(sorted(edges.get(a, {})))}")
    if args.svg:
        draw_svg(nodes, edges, args.svg)
    for f in faults:
        print(f)
    if faults:
        print(f"layers: {len(faults)} fault(s)")
        return 1
    print(f"layers: {len(nodes)} folders, no loops, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
