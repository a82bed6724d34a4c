#!/usr/bin/env python3
"""Draws the launcher's icon (a football on a green pitch) as seven PNG images and writes the icon group that
lists them as resource ids 3 to 9. Usage: ikony.py [folder], default zasoby/."""
import math
import os
import struct
import sys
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


def png(n, piksele):
    def kawalek(typ, dane):
        return struct.pack(">I", len(dane)) + typ + dane + struct.pack(">I", zlib.crc32(typ + dane))
    return (b"\x89PNG\r\n\x1a\n" + kawalek(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
            kawalek(b"IDAT", zlib.compress(piksele, 9)) + kawalek(b"IEND", b""))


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
