#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Packs PNG pictures into one Windows icon (.ico): since Windows Vista an
# icon's entries may be PNG files as they stand.
#   make_ico.py OUT.ico IN.png...
import struct
import sys


def size_of(png: bytes) -> tuple[int, int]:
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", png[16:24])


def main() -> None:
    out, inputs = sys.argv[1], sys.argv[2:]
    pngs = [open(p, "rb").read() for p in inputs]
    header = struct.pack("<HHH", 0, 1, len(pngs))
    entries, offset = b"", 6 + 16 * len(pngs)
    for png in pngs:
        w, h = size_of(png)
        # 0 stands for 256 in an entry's one-byte sizes.
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(out, "wb") as f:
        f.write(header + entries + b"".join(pngs))


if __name__ == "__main__":
    main()
