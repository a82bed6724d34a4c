#!/usr/bin/env python3
"""Draws the launcher's icon (a football on a green pitch) as seven PNG images and writes the icon group that
lists them as resource ids 3 to 9. Usage: ikony.py [folder], default zasoby/."""
import math
import os
import struct
import sys
import subprocess
import tempfile
import zlib

ROZMIARY = [16, 24, 32, 48, 64, 128, 256]
TRAWA, OBRYS, BIALY, LATA = (0x1F, 0x8A, 0x3C), (0x16, 0x1D, 0x24), (0xFA, 0xFA, 0xF7), (0x16, 0x1D, 0x24)


def pieciokat(cx, cy, r, obrot):
    return [(cx + r * math.sin(obrot + k * 2 * math.pi / 5), cy - r * math.cos(obrot + k * 2 * math.pi / 5))
            for k in range(5)]


def w_wielokacie(x, y, w):
    wynik = False
    for i in range(len(w)):
        (x1, y1), (x2, y2) = w[i], w[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            wynik = not wynik
    return wynik


# The ball in unit coordinates (centre 0,0): a middle patch and five around it, cut by the rim.
LATKI = [pieciokat(0, 0, 0.30, 0)] + [
    pieciokat(0.78 * math.sin(a), -0.78 * math.cos(a), 0.30, a + math.pi / 5)
    for a in (math.pi + k * 2 * math.pi / 5 for k in range(5))]


def kolor(u, v):
    """Colour of a point of the icon, u and v from 0 to 1; None outside the rounded square."""
    r = 0.18
    dx, dy = max(r - u, 0, u - (1 - r)), max(r - v, 0, v - (1 - r))
    if dx * dx + dy * dy > r * r:
        return None
    x, y = (u - 0.5) / 0.40, (v - 0.5) / 0.40
    d = math.hypot(x, y)
    if d > 1.0:
        return TRAWA
    if d > 0.88:
        return OBRYS
    for w in LATKI:
        if w_wielokacie(x, y, w):
            return LATA
    return BIALY


def obraz(n):
    # 4x4 samples a pixel, averaged: edges stay smooth at every size.
    k = 4
    wiersze = []
    for py in range(n):
        wiersz = bytearray([0])
        for px in range(n):
            s = [0, 0, 0, 0]
            for sy in range(k):
                for sx in range(k):
                    c = kolor((px + (sx + 0.5) / k) / n, (py + (sy + 0.5) / k) / n)
                    if c:
                        s[0] += c[0]; s[1] += c[1]; s[2] += c[2]; s[3] += 1
            a = s[3]
            wiersz += bytes([s[0] // a, s[1] // a, s[2] // a, a * 255 // (k * k)] if a else [0, 0, 0, 0])
        wiersze.append(bytes(wiersz))
    return b"".join(wiersze)


def odfiltruj(wiersze, n):
    """The rows as PNG's five filters give them (RFC 2083, 6.3): each row with each filter, 4 bytes a pixel."""
    surowe = [w[1:] for w in wiersze]
    wynik = []
    for y, w in enumerate(surowe):
        g = surowe[y - 1] if y else bytes(len(w))
        def paeth(a, b, c):
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            return a if pa <= pb and pa <= pc else b if pb <= pc else c
        warianty = []
        for f in range(5):
            r = bytearray([f])
            for i, x in enumerate(w):
                a = w[i - 4] if i >= 4 else 0
                b = g[i]
                c = g[i - 4] if i >= 4 else 0
                r.append((x - (0, a, b, (a + b) // 2, paeth(a, b, c))[f]) & 255)
            warianty.append(bytes(r))
        wynik.append(warianty)
    return wynik


def zopfli(dane):
    """Deflate with Debian's zopfli, as a zlib stream: what zlib.decompress reads back."""
    with tempfile.TemporaryDirectory() as k:
        sciezka = os.path.join(k, "dane")
        with open(sciezka, "wb") as f:
            f.write(dane)
        return subprocess.run(["zopfli", "--zlib", "--i100", "-c", sciezka], check=True, capture_output=True).stdout


def png(n, piksele):
    """The smallest PNG of the same RGBA pixels: each of the five filters for every row, and the filter per row
    whose bytes sum least (the usual heuristic), each deflated by zopfli and by zlib at its level 9 with
    either memory level and strategy (which win on the smaller images); the shortest, which decodes to the same pixels."""
    def kawalek(typ, dane):
        return struct.pack(">I", len(dane)) + typ + dane + struct.pack(">I", zlib.crc32(typ + dane))
    dl = n * 4 + 1
    wiersze = [piksele[i:i + dl] for i in range(0, len(piksele), dl)]
    warianty = odfiltruj(wiersze, n)
    kandydaci = [b"".join(w[f] for w in warianty) for f in range(5)]
    kandydaci.append(b"".join(min(w, key=lambda r: sum(b if b < 128 else 256 - b for b in r[1:])) for w in warianty))
    def zlib9(k, pamiec, sposob):
        z = zlib.compressobj(9, zlib.DEFLATED, 15, pamiec, sposob)
        return z.compress(k) + z.flush()
    najlepszy = min([zopfli(k) for k in kandydaci] +
                    [zlib9(k, p, s) for k in kandydaci for p in (8, 9) for s in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED)],
                    key=len)
    assert zlib.decompress(najlepszy) in kandydaci
    return (b"\x89PNG\r\n\x1a\n" + kawalek(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
            kawalek(b"IDAT", najlepszy) + kawalek(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "zasoby"
    grupa = struct.pack("<HHH", 0, 1, len(ROZMIARY))
    for i, n in enumerate(ROZMIARY):
        dane = png(n, obraz(n))
        with open(os.path.join(folder, f"ikona{n}.png"), "wb") as f:
            f.write(dane)
        grupa += struct.pack("<BBBBHHIH", n % 256, n % 256, 0, 0, 1, 32, len(dane), 3 + i)
    with open(os.path.join(folder, "ikony.grp"), "wb") as f:
        f.write(grupa)


main()
