#!/usr/bin/env python3
"""Draws the five illustrations of the Configuration dialog as Windows BMP files.

    make_configure_art.py [--out DIR]

--out DIR  where the BMP files go (default: src/settings/res next to this tool)

What is drawn (24-bit, on the dialog's light grey):
  * wysiwyg.bmp, fullpage.bmp (48x40): a portrait page holding a small landscape at
    its natural size in the top-left corner, or the landscape stretched over the page;
  * grayscale.bmp, inverted.bmp, plusmouse.bmp (40x22): the same landscape in greys,
    with its colours inverted, and with the arrow pointer over it.

The landscape is sampled from a few shapes (sky gradient, sun, two hills) at any size,
so the small and the stretched copies are drawn from the same scene. Only the standard
library is used and the output is deterministic.
"""
import os
import sys

from make_glyphs import bmp24

FACE = (240, 240, 240)
BORDER = (128, 128, 128)
PAPER = (255, 255, 255)
INK = (0, 0, 0)


def scene(u, v, w, h):
    """Colour of the landscape at (u, v), both in 0..1 from the top-left, for a picture
    of w x h pixels (the sun stays round whatever the shape)."""
    if ((u - 0.6) * w) ** 2 + ((v - 0.26) * h) ** 2 < (0.16 * min(w, h)) ** 2:
        return (250, 210, 40)
    if v > 0.62 + 0.12 * ((u - 0.3) * 2.2) ** 2:
        return (40, 130, 50)
    if v > 0.72 - 0.25 * (1 - abs(u - 0.8) * 2.5):
        return (90, 170, 70)
    t = v / 0.7
    return (int(90 + 100 * t), int(150 + 70 * t), 235)


def canvas(w, h, colour):
    return [[colour for _ in range(w)] for _ in range(h)]


def paint_scene(rows, x0, y0, w, h):
    for y in range(h):
        for x in range(w):
            rows[y0 + y][x0 + x] = scene((x + 0.5) / w, (y + 0.5) / h, w, h)


def frame(rows, x0, y0, w, h, colour):
    for x in range(x0, x0 + w):
        rows[y0][x] = colour
        rows[y0 + h - 1][x] = colour
    for y in range(y0, y0 + h):
        rows[y][x0] = colour
        rows[y][x0 + w - 1] = colour


def page(fill):
    rows = canvas(48, 40, FACE)
    px, py, pw, ph = 10, 1, 28, 37
    for y in range(py, py + ph):
        for x in range(px, px + pw):
            rows[y][x] = PAPER
    # the page's shadow
    for y in range(py + 2, py + ph + 1):
        rows[y][px + pw] = BORDER
    for x in range(px + 2, px + pw + 1):
        rows[py + ph][x] = BORDER
    frame(rows, px, py, pw, ph, BORDER)
    if fill:
        paint_scene(rows, px + 2, py + 2, pw - 4, ph - 4)
    else:
        paint_scene(rows, px + 3, py + 3, 14, 10)
        # lines of text under the picture
        for y in (17, 20, 23, 26):
            for x in range(px + 3, px + pw - 4):
                rows[py + y][x] = (200, 200, 200)
    return rows


def strip():
    rows = canvas(40, 22, FACE)
    paint_scene(rows, 1, 1, 38, 20)
    frame(rows, 0, 0, 40, 22, BORDER)
    return rows


def gray(rows):
    out = []
    for row in rows:
        line = []
        for r, g, b in row:
            v = (r * 30 + g * 59 + b * 11) // 100
            line.append((v, v, v))
        out.append(line)
    return out


def inverted(rows):
    out = [list(row) for row in rows]
    for y in range(1, 21):
        for x in range(1, 39):
            r, g, b = out[y][x]
            out[y][x] = (255 - r, 255 - g, 255 - b)
    return out


ARROW = [
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X...XXXXX",
    "X..X",
    "X.X",
    "XX",
    "X",
]


def with_mouse(rows):
    out = [list(row) for row in rows]
    ox, oy = 8, 4
    for y, line in enumerate(ARROW):
        for x, c in enumerate(line):
            if c == "X":
                out[oy + y][ox + x] = INK
            elif c == ".":
                out[oy + y][ox + x] = PAPER
    return out


def main(argv):
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "settings", "res")
    if len(argv) >= 2 and argv[0] == "--out":
        out = argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = {
        "wysiwyg.bmp": page(False),
        "fullpage.bmp": page(True),
        "grayscale.bmp": gray(strip()),
        "inverted.bmp": inverted(strip()),
        "plusmouse.bmp": with_mouse(strip()),
    }
    for name, rows in pictures.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp24(rows))


if __name__ == "__main__":
    main(sys.argv[1:])
