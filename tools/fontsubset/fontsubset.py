#!/usr/bin/env python3
"""Cuts the game's font down to the characters the game can draw, for the web download.

    fontsubset.py --font NotoSansCJK-Bold.ttc --out NotoSansCJK-subset.otf \
        --hints assets/hint.plist --layouts assets/layouts --sources Classes \
        [--pyftsubset /usr/bin/pyftsubset]

The characters kept: printable ASCII and a little common punctuation (numbers and any English
text), every string of the hint list, every quoted text of the layout files, and every
character inside a string literal of the game's sources (labels made in code; log texts are
included too, which costs a few glyphs and misses nothing). The first face of a collection is
the one kept, as the browser's text path reads the first face.
"""
import argparse
import os
import plistlib
import re
import shutil
import subprocess
import sys

# Typographic punctuation a text may use beside ASCII.
EXTRA = "\u00a0\u00d7\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u25a0\u3000\u3001\u3002"
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def plist_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from plist_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from plist_strings(v)


def files_below(folder, endings):
    for root, _, names in os.walk(folder):
        for n in sorted(names):
            if n.endswith(endings):
                yield os.path.join(root, n)


def characters(hints, layouts, sources):
    chars = set(chr(c) for c in range(0x20, 0x7F)) | set(EXTRA)
    for h in hints:
        with open(h, "rb") as f:
            for s in plist_strings(plistlib.load(f)):
                chars.update(s)
    for folder in layouts:
        for path in files_below(folder, (".layout",)):
            with open(path, encoding="utf-8") as f:
                for m in STRING_LITERAL.finditer(f.read()):
                    chars.update(m.group(1))
    for folder in sources:
        for path in files_below(folder, (".cpp", ".h")):
            with open(path, encoding="utf-8") as f:
                for m in STRING_LITERAL.finditer(f.read()):
                    chars.update(m.group(1))
    return sorted(c for c in chars if ord(c) >= 0x20)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--hints", action="append", default=[])
    ap.add_argument("--layouts", action="append", default=[])
    ap.add_argument("--sources", action="append", default=[])
    ap.add_argument("--pyftsubset", default="pyftsubset")
    a = ap.parse_args()
    tool = shutil.which(a.pyftsubset)
    if not tool:
        sys.exit("fontsubset: pyftsubset is missing (Debian package fonttools)")
    text = "".join(characters(a.hints, a.layouts, a.sources))
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    tmp = a.out + ".tmp"
    with open(tmp + ".txt", "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run([tool, a.font, "--font-number=0", "--text-file=" + tmp + ".txt",
                    "--layout-features=*", "--no-hinting", "--output-file=" + tmp], check=True)
    os.remove(tmp + ".txt")
    os.replace(tmp, a.out)
    print(f"fontsubset: {len(text)} characters, {os.path.getsize(a.out)} bytes in {a.out}")


if __name__ == "__main__":
    main()
