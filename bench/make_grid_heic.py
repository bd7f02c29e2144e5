#!/usr/bin/env python3
"""Makes a HEIC file laid out as phones write theirs: a grid of 512 x 512 HEVC tiles.

heif-enc (libheif 1.15) writes one HEVC frame per picture, whatever its size, so the tiles are
encoded one by one with heif-enc and put together here into one grid item.

    make_grid_heic.py PICTURE OUT.heic [QUALITY]

PICTURE: any file ImageMagick's `convert` reads.
"""
import os
import struct
import subprocess
import sys
import tempfile

TILE = 512


def box(kind, payload):
    return struct.pack(">I4s", 8 + len(payload), kind) + payload


def full_box(kind, version, flags, payload):
    return box(kind, struct.pack(">I", version << 24 | flags) + payload)


def children(data, start, end):
    """(kind, payload start, box end) of each box in data[start:end]."""
    while start + 8 <= end:
        size, kind = struct.unpack(">I4s", data[start:start + 8])
        header = 8
        if size == 1:
            size = struct.unpack(">Q", data[start + 8:start + 16])[0]
            header = 16
        elif size == 0:
            size = end - start
        yield kind, start + header, start + size
        start += size


def find(data, path, start=0, end=None):
    """The payload range of the first box along path; meta and iprp are walked into."""
    end = len(data) if end is None else end
    for kind, begin, stop in children(data, start, end):
        if kind == path[0]:
            if len(path) == 1:
                return begin, stop
            inner = begin + 4 if kind == b"meta" else begin
            return find(data, path[1:], inner, stop)
    raise ValueError(f"no {path[0]!r} box")


def tile_parts(path):
    """The hvcC box and the coded data of a one-picture HEIC file written by heif-enc."""
    data = open(path, "rb").read()
    begin, end = find(data, [b"meta", b"iprp", b"ipco", b"hvcC"])
    hvcc = data[begin - 8:end]
    begin, end = find(data, [b"meta", b"iloc"])
    version = data[begin]
    sizes = struct.unpack(">H", data[begin + 4:begin + 6])[0]
    offset_size, length_size, base_size = sizes >> 12, sizes >> 8 & 15, sizes >> 4 & 15
    index_size = sizes & 15 if version in (1, 2) else 0
    at = begin + 6
    count_size = 4 if version == 2 else 2
    count = int.from_bytes(data[at:at + count_size], "big")
    at += count_size
    read = lambda n: (int.from_bytes(data[at:at + n], "big"), at + n)  # noqa: E731
    coded = b""
    for _ in range(count):
        _item, at = read(4 if version == 2 else 2)
        if version in (1, 2):
            at += 2  # construction method
        at += 2  # data reference index
        base, at = read(base_size)
        extents, at = read(2)
        parts = b""
        for _ in range(extents):
            if index_size:
                at += index_size
            offset, at = read(offset_size)
            length, at = read(length_size)
            parts += data[base + offset:base + offset + length]
        # The picture is the item with the most data (a thumbnail would be smaller).
        if len(parts) > len(coded):
            coded = parts
    return hvcc, coded


def main():
    picture, out = sys.argv[1], sys.argv[2]
    quality = sys.argv[3] if len(sys.argv) > 3 else "50"
    width, height = map(int, subprocess.check_output(
        ["identify", "-format", "%w %h", picture]).split())
    columns, rows = -(-width // TILE), -(-height // TILE)
    tiles = []
    with tempfile.TemporaryDirectory() as work:
        padded = os.path.join(work, "padded.ppm")
        subprocess.check_call(["convert", picture, "-background", "black", "-extent",
                               f"{columns * TILE}x{rows * TILE}", padded])
        subprocess.check_call(["convert", padded, "-crop", f"{TILE}x{TILE}", "+repage",
                               os.path.join(work, "tile%04d.png")])
        for n in range(columns * rows):
            png = os.path.join(work, f"tile{n:04d}.png")
            heic = os.path.join(work, f"tile{n:04d}.heic")
            subprocess.check_call(["heif-enc", "-q", quality, png, "-o", heic],
                                  stdout=subprocess.DEVNULL)
            tiles.append(tile_parts(heic))

    count = len(tiles)
    grid_id = 1
    tile_ids = list(range(2, count + 2))
    ftyp = box(b"ftyp", b"heic" + struct.pack(">I", 0) + b"mif1heic")
    hdlr = full_box(b"hdlr", 0, 0, struct.pack(">I", 0) + b"pict" + bytes(12) + b"\0")
    pitm = full_box(b"pitm", 0, 0, struct.pack(">H", grid_id))
    infe = [full_box(b"infe", 2, 0, struct.pack(">HH", grid_id, 0) + b"grid" + b"\0")]
    infe += [full_box(b"infe", 2, 1, struct.pack(">HH", i, 0) + b"hvc1" + b"\0") for i in tile_ids]
    iinf = full_box(b"iinf", 0, 0, struct.pack(">H", len(infe)) + b"".join(infe))
    dimg = box(b"dimg", struct.pack(">HH", grid_id, count) + b"".join(struct.pack(">H", i) for i in tile_ids))
    iref = full_box(b"iref", 0, 0, dimg)
    # Properties: 1 the tiles' decoder configuration, 2 a tile's size, 3 the picture's size.
    ipco = box(b"ipco", tiles[0][0]
               + full_box(b"ispe", 0, 0, struct.pack(">II", TILE, TILE))
               + full_box(b"ispe", 0, 0, struct.pack(">II", width, height)))
    entries = struct.pack(">HB", grid_id, 1) + bytes([3])
    for i in tile_ids:
        entries += struct.pack(">HB", i, 2) + bytes([0x80 | 1, 2])
    ipma = full_box(b"ipma", 0, 0, struct.pack(">I", count + 1) + entries)
    iprp = box(b"iprp", ipco + ipma)
    grid = struct.pack(">BBBBHH", 0, 0, rows - 1, columns - 1, width, height)
    idat = box(b"idat", grid)

    def iloc(data_start):
        items = struct.pack(">HHHH", grid_id, 1, 0, 1) + struct.pack(">II", 0, len(grid))
        at = data_start
        for i, (_, coded) in zip(tile_ids, tiles):
            items += struct.pack(">HHHH", i, 0, 0, 1) + struct.pack(">II", at, len(coded))
            at += len(coded)
        return full_box(b"iloc", 1, 0, struct.pack(">BBH", 0x44, 0x00, count + 1) + items)

    def meta(data_start):
        return full_box(b"meta", 0, 0, hdlr + pitm + iloc(data_start) + iinf + iref + iprp + idat)

    head = len(ftyp) + len(meta(0)) + 8
    coded = b"".join(c for _, c in tiles)
    with open(out, "wb") as f:
        f.write(ftyp + meta(head) + struct.pack(">I4s", 8 + len(coded), b"mdat") + coded)


if __name__ == "__main__":
    main()
