#!/usr/bin/env python3
"""Writes game/runtime/GlyphTable.cpp: the one-character glyph table.

Seven marks, then 1,372 ideographs in rising code-point order from U+4E00 to
U+9F99 (every ideograph the game's text tables use, the two ends, and the
lowest unused ideographs to fill up), then five full-width marks.
Run from the repository root after the text tables gain a new ideograph.
"""
import pathlib

FIRST, LAST, COUNT = 0x4E00, 0x9F99, 1372
LEADING = "“”…、。【】"
TRAILING = "！％，：？"

root = pathlib.Path(__file__).resolve().parent.parent
texts = (root / "game/runtime/TextTables.cpp").read_text(encoding="utf-8")
chosen = {ord(c) for c in texts if FIRST <= ord(c) <= LAST} | {FIRST, LAST}
if len(chosen) > COUNT:
    raise SystemExit(f"{len(chosen)} ideographs do not fit in {COUNT}")
code = FIRST
while len(chosen) < COUNT:
    chosen.add(code)
    code += 1
glyphs = list(LEADING) + [chr(c) for c in sorted(chosen)] + list(TRAILING)

lines = [
    "// The one-character glyph table: punctuation marks, the ideographs the",
    "// game's Chinese texts use (with the lowest others up to the count, from",
    "// U+4E00 to U+9F99, in code-point order), then full-width marks. Written",
    "// by scripts/glyph_table.py.",
    '#include "game/runtime/TextTables.h"',
    "",
    f"const std::string cjkGlyphTable[{len(glyphs)}] = {{",
]
for i in range(0, len(glyphs), 16):
    lines.append("    " + " ".join(f'"{g}",' for g in glyphs[i:i + 16]))
lines.append("};")
(root / "game/runtime/GlyphTable.cpp").write_text("\n".join(lines) + "\n", encoding="utf-8")
