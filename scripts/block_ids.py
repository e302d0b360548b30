#!/usr/bin/env python3
"""Finds block ids compared with bare numbers in game/ and app/.

Block ids have names in game/blocks/Blocks.h; a rule written as `block >= 29` or `b == 4` elsewhere
drifts from the catalogue the day a block is added. This script reads the sources (comments and
strings left out) and reports, as "path:line: text":
  - a block value compared with an integer literal (`==`, `!=`, `<`, `<=`, `>`, `>=`, either side).
    A block value is a call of GetBlock(...) or of a cell box's .At(...), an element of a block row or array (row[...],
    cells[...], map[...], bar[...], hotbarBlocks[...]), a variable named block, blockID or blockId,
    or a variable the same file declares as BlockId / blocks::Id, or as an integer read from one
    of the block values above;
  - `case N:` in a switch on a block value;
  - `_mm_set1_epi8(N)` with N of 2 or more (a block id broadcast for a vector compare; 0 and 1 are
    lane masks).
The catalogue itself is not read, nor the tables kept in id order on purpose (ALLOWED).

check(root) returns the faults; run as a script it prints them and exits 1 when there are any.
--self-test runs the patterns on a small sample held in this file.
"""
import os
import re
import sys

SCANNED = ("game", "app")
SKIPPED_DIRS = ("game/blocks",)
# Files that hold a table in block id order, by design, with the reason.
ALLOWED = {
    "game/assets/AtlasPainter.cpp": "PaintBlockTile paints one picture per id, in id order",
}

NUMBER = r"(?<![\w.])(\d+)(?![\w.'])"
OPS = r"(==|!=|<=|>=|<(?![<=])|>(?![>=]))"
CALL = r"(?:\bGetBlock|\.At)\s*\((?:[^()]|\([^()]*\))*\)"
INDEXED = r"\b(?:row|cells|map|bar|hotbarBlocks)\s*\[[^\]]*\]"
ALWAYS_NAMES = ("block", "blockID", "blockId")
DECLARED = re.compile(
    r"\b(?:BlockId|blocks::Id|game::blocks::Id)\s*(?:const\s*)?&?\s*(\w+)\s*(?=[=;,){])"
)
READ_FROM = re.compile(
    r"\b(?:const\s+)?(?:uint8_t|int|auto|size_t|BlockId)\s+(\w+)\s*=\s*[^;]*?(?:"
    + CALL
    + "|"
    + INDEXED
    + ")"
)
# Names the file also declares as plain numbers: a loop counter or a divisor called b is no block.
OTHER = re.compile(
    r"\b(?:const\s+)?(?:int|int32_t|int64_t|uint32_t|size_t|unsigned|float|double|bool)\s+(\w+)\s*(?=[=;,)])"
)
SET1 = re.compile(r"_mm_set1_epi8\s*\(\s*(?:static_cast<char>\s*\(\s*)?" + NUMBER)
SWITCH = re.compile(r"\bswitch\s*\(\s*(.+?)\s*\)\s*\{")
CASE = re.compile(r"\bcase\s+" + NUMBER + r"\s*:")


def strip(text):
    """The text with comments and string and character literals blanked, newlines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def block_value_pattern(names):
    alts = [CALL, INDEXED] + [r"\b" + re.escape(v) + r"\b(?!\s*[\[(])" for v in sorted(names)]
    return "(?:" + "|".join(alts) + ")"


def scan_text(path, text):
    """Faults in one source text, as "path:line: text"."""
    code = strip(text)
    typed = set(DECLARED.findall(code)) | set(READ_FROM.findall(code))
    names = set(ALWAYS_NAMES) | (typed - set(OTHER.findall(code)))
    value = block_value_pattern(names)
    compare = re.compile(value + r"\s*" + OPS + r"\s*" + NUMBER + "|" + NUMBER + r"\s*" + OPS + r"\s*" + value)
    switched = re.compile(r"^(?:" + value + r")$")
    faults = []
    lines = code.split("\n")
    raw = text.split("\n")
    in_block_switch = []  # brace depth of each open switch on a block value
    depth = 0
    for no, line in enumerate(lines, 1):
        hits = bool(compare.search(line)) or bool(SET1_HIT(line))
        m = SWITCH.search(line)
        if m and switched.match(m.group(1)):
            in_block_switch.append(depth + line[: m.end()].count("{") - line[: m.end()].count("}"))
        if in_block_switch and CASE.search(line):
            hits = True
        depth += line.count("{") - line.count("}")
        while in_block_switch and depth < in_block_switch[-1]:
            in_block_switch.pop()
        if hits:
            faults.append(f"{path}:{no}: {raw[no - 1].strip()}")
    return faults


def SET1_HIT(line):
    return any(int(n) >= 2 for n in SET1.findall(line))


def sources(root):
    for top in SCANNED:
        for d, _, files in os.walk(os.path.join(root, top)):
            rel_dir = os.path.relpath(d, root).replace(os.sep, "/")
            if any(rel_dir == s or rel_dir.startswith(s + "/") for s in SKIPPED_DIRS):
                continue
            for f in sorted(files):
                if f.endswith((".h", ".hpp", ".cpp", ".inl")):
                    rel = f"{rel_dir}/{f}"
                    if rel not in ALLOWED:
                        yield rel


def check(root):
    faults = []
    for rel in sorted(sources(root)):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            faults += scan_text(rel, f.read())
    return faults


SAMPLE_FAULTS = {
    "if (block >= 29) return;": True,
    "return b != 0 && b < 29;  // BlockId b": True,
    "if (GetBlock(x, y + 1, z) == 4) return;": True,
    "if (w.GetBlock(c.x, f(c.y), c.z) != 0) n++;": True,
    "x = 4 == blockID;": True,
    "const __m128i p = _mm_set1_epi8(29);": True,
    "const __m128i p = _mm_set1_epi8(static_cast<char>(14));": True,
    "if (row[z] != 4) open = true;": True,
    "if (block >= blocks::kFirstPlant) return;": False,
    "if (GetBlock(x, y, z) == kAir) return;": False,
    "for (int i = 0; i < 29; ++i) {}": False,
    "const __m128i one = _mm_set1_epi8(1);": False,
    "float f = 0.5f; if (f > 0.1f) {}": False,
    "// block >= 29 in a comment": False,
    'Log("block == 4");': False,
    "if (blocks.size() > 3) {}": False,
    "int32_t F(int32_t a, int32_t b) { return a % b != 0; }": False,
    "if (block.x < 0) {}": False,
}


def self_test():
    failures = []
    for line, expected in SAMPLE_FAULTS.items():
        text = "BlockId b = 0;\n" + line + "\n"
        got = bool(scan_text("sample.cpp", text))
        if got != expected:
            failures.append(f"{'missed' if expected else 'false hit'}: {line}")
    derived = "void F(const World& w) {\n    const uint8_t front = w.GetBlock(1, 2, 3);\n    if (front >= 29) {}\n}\n"
    if len(scan_text("sample.cpp", derived)) != 1:
        failures.append("missed: a variable read from GetBlock compared with 29")
    switch = "void F(BlockId k) {\n    switch (k) {\n    case 4:\n        break;\n    }\n    switch (mode) {\n    case 2:\n        break;\n    }\n}\n"
    got = scan_text("sample.cpp", switch)
    if [g.split(":")[1] for g in got] != ["3"]:
        failures.append(f"switch cases: expected line 3 only, got {got}")
    for f in failures:
        print(f)
    print(f"block_ids self-test: {'FAILED' if failures else 'passed'}")
    return 1 if failures else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    for a in argv:
        if a.startswith("--root="):
            root = os.path.abspath(a.split("=", 1)[1])
    faults = check(root)
    for f in faults:
        print(f)
    if faults:
        print(f"block ids: {len(faults)} bare number(s) compared with a block id")
        return 1
    print("block ids: every comparison uses the catalogue's names")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
