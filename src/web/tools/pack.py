#!/usr/bin/env python3
"""Build steps of the web page that need no compiler.

  pack.py png IN.rgba SIZE OUT.png          raw RGBA (from the icons or sprites tool) to a PNG;
                                            SIZE is a square's side, or @LAYOUT: the sprites
                                            tool's layout, whose first line is its size
  pack.py shell TEMPLATE REGULAR BOLD WASM PICTURES OUT
                                            the page's template with the wasm file it fetches,
                                            the two fonts and the pictures painted at build
                                            time (FILE=LAYOUT, the sprites tool's layout) named,
                                            all asked for from the page's head with the
                                            toolchain's script (WASM and
                                            PICTURES - for the one-file page: its wasm inside,
                                            the fonts inlined, every picture painted by the page)
  pack.py worker TEMPLATE OUT FILE...       the service worker, its cache named after the files
"""
import base64
import hashlib
import json
import os
import struct
import sys
import zlib


def png(src, size, out):
    if size.startswith("@"):
        width, height = (int(n) for n in open(size[1:]).readline().split())
    else:
        width = height = int(size)
    raw = open(src, "rb").read()
    if len(raw) != width * height * 4:
        sys.exit(f"pack.py: {src} holds {len(raw)} bytes, not {width}x{height} RGBA")
    rows = b"".join(b"\0" + raw[y * width * 4:(y + 1) * width * 4] for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def shell(template, regular, bold, wasm, pictures, out):
    text = open(template, encoding="utf-8").read()
    for mark in ("@WASM_FILE@", "@PICTURES@", "@PRELOADS@", "@FONT_REGULAR@", "@FONT_BOLD@"):
        if mark not in text:
            sys.exit(f"pack.py: {template} has no {mark}")
    one_file = wasm == "-"
    text = text.replace("@WASM_FILE@", "" if one_file else wasm)
    text = text.replace("@PICTURES@", "null" if pictures == "-" else pictures_json(pictures))
    # The toolchain's script, named after the wasm, is asked for at once too: found only at the
    # page's end, it would come in after the wasm and run only once the wasm is compiled, holding
    # back the start by its own run.
    preloads = [] if one_file else [f'<link rel="preload" href="{os.path.splitext(wasm)[0]}.js" as="script">']
    for mark, font in (("@FONT_REGULAR@", regular), ("@FONT_BOLD@", bold)):
        if one_file:
            text = text.replace(mark, "data:font/woff2;base64," + base64.b64encode(open(font, "rb").read()).decode())
        else:
            name = os.path.basename(font)
            text = text.replace(mark, name)
            preloads.append(f'<link rel="preload" href="{name}" as="font" type="font/woff2" crossorigin>')
    open(out, "w", encoding="utf-8").write(text.replace("@PRELOADS@", "\n".join(preloads)))


def pictures_json(arg):
    # FILE=LAYOUT to {"file": FILE, "at": {NAME: [X, Y, SIZE], ...}}
    file, _, layout = arg.partition("=")
    at = {}
    for line in open(layout).read().splitlines()[1:]:
        name, x, y, size = line.split()
        at[name] = [int(x), int(y), int(size)]
    return json.dumps({"file": file, "at": at}, separators=(",", ":"))


def worker(template, out, *files):
    digest = hashlib.sha256()
    for f in files:
        digest.update(open(f, "rb").read())
    version = digest.hexdigest()[:16]
    open(out, "w", encoding="utf-8").write(open(template, encoding="utf-8").read().replace("@VERSION@", version))


if __name__ == "__main__":
    steps = {"png": (png, 3), "shell": (shell, 6), "worker": (worker, -3)}  # -n: at least n
    if len(sys.argv) < 2 or sys.argv[1] not in steps:
        sys.exit(__doc__)
    wanted = steps[sys.argv[1]][1]
    given = len(sys.argv) - 2
    if (wanted >= 0 and given != wanted) or (wanted < 0 and given < -wanted):
        sys.exit(__doc__)
    steps[sys.argv[1]][0](*sys.argv[2:])
