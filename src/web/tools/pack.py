#!/usr/bin/env python3
"""Build steps of the web page that need no compiler.

  pack.py png IN.rgba SIZE OUT.png          raw RGBA (from the icons tool) to a PNG
  pack.py shell TEMPLATE REGULAR BOLD WASM OUT
                                            the page's template with the two fonts inlined and
                                            the wasm file it fetches named (- for none: the
                                            one-file page, whose wasm is inside)
  pack.py worker TEMPLATE OUT FILE...       the service worker, its cache named after the files
"""
import base64
import hashlib
import struct
import sys
import zlib


def png(src, size, out):
    raw = open(src, "rb").read()
    size = int(size)
    if len(raw) != size * size * 4:
        sys.exit(f"pack.py: {src} holds {len(raw)} bytes, not {size}x{size} RGBA")
    rows = b"".join(b"\0" + raw[y * size * 4:(y + 1) * size * 4] for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def shell(template, regular, bold, wasm, out):
    text = open(template, encoding="utf-8").read()
    if "@WASM_FILE@" not in text:
        sys.exit(f"pack.py: {template} has no @WASM_FILE@")
    text = text.replace("@WASM_FILE@", "" if wasm == "-" else wasm)
    for mark, font in (("@FONT_REGULAR@", regular), ("@FONT_BOLD@", bold)):
        if mark not in text:
            sys.exit(f"pack.py: {template} has no {mark}")
        text = text.replace(mark, base64.b64encode(open(font, "rb").read()).decode())
    open(out, "w", encoding="utf-8").write(text)


def worker(template, out, *files):
    digest = hashlib.sha256()
    for f in files:
        digest.update(open(f, "rb").read())
    version = digest.hexdigest()[:16]
    open(out, "w", encoding="utf-8").write(open(template, encoding="utf-8").read().replace("@VERSION@", version))


if __name__ == "__main__":
    steps = {"png": (png, 3), "shell": (shell, 5), "worker": (worker, -3)}  # -n: at least n
    if len(sys.argv) < 2 or sys.argv[1] not in steps:
        sys.exit(__doc__)
    wanted = steps[sys.argv[1]][1]
    given = len(sys.argv) - 2
    if (wanted >= 0 and given != wanted) or (wanted < 0 and given < -wanted):
        sys.exit(__doc__)
    steps[sys.argv[1]][0](*sys.argv[2:])
