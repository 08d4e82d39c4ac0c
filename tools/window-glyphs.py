#!/usr/bin/env python3
"""The characters the window's fonts keep: every character of the given files, a \\uXXXX or
\\UXXXXXXXX escape in them read as the character it stands for ("\\u25B6 Video izle" is a text
the game shows). Writes them once each to OUT, and leaves OUT as it was when they are the same,
so a change that adds no character cuts no font again.

    window-glyphs.py OUT FILE...
"""
import re
import sys

ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def characters(text):
    found = set(text)
    for m in ESCAPE.finditer(text):
        found.add(chr(int(m.group(1) or m.group(2), 16)))
    return found


def main(out, files):
    found = set()
    for name in files:
        with open(name, encoding="utf-8") as f:
            found |= characters(f.read())
    text = "".join(sorted(c for c in found if c >= " " and c != "\x7f"))
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
