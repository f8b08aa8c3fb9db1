#!/usr/bin/env python3
"""Draws the image editor's toolbar strip and writes it as a Windows BMP file.

    make_editor_glyphs.py [--out DIR] [--preview DIR]

--out DIR      where editor_toolbar.bmp goes (default: src/editor/res next to this tool)
--preview DIR  also write an enlarged PNG contact sheet of the strip, with each glyph's
               disabled look (its mask silhouette) below it

What is drawn: one 24-bit strip of nineteen 24x24 glyphs side by side on magenta (the
image list's mask colour), in toolbar order: open, save, print, cut, copy, paste as new
image, paste in a word processor, undo, select area, crop, grayscale, flip vertical,
flip horizontal, image information, brightness, contrast, invert colours, batch convert
and help.

The shapes, colours and rasterizer are those of make_glyphs.py (signed distance shapes
on a supersampled canvas, one-pixel outlines). A few glyphs also rework the canvas's
samples after painting (greying, inverting or mirroring part of a picture). Only the
standard library is used and the output is deterministic.
"""
import math
import os
import sys

from make_glyphs import (BLUE, BROWN, GOLD, GREEN, GREY, INK, MAGENTA, NEUTRAL, PAPER,
                         PAPER_LINE, RED, SS, STEEL, SUN, Box, Canvas, Capsule, Circle,
                         Clip, Cut, Grow, Poly, Union, bmp24, contact_sheet, edge,
                         enlarge, floppy, lit, mix, picture, shade, sheet, write_png)

SIZE = 24
TEXT_BLUE = (90, 130, 200)

# ----------------------------------------------------------------------------------
# Sample-level helpers: rework what has been painted inside a rectangle.


def rework(cv, x0, y0, x1, y1, fn, inside=None):
    """Replaces every painted sample in the rectangle (and in `inside`, a shape, if
    given) by fn(colour)."""
    for j in range(int(y0 * SS), int(y1 * SS)):
        y = (j + 0.5) / SS
        for i in range(int(x0 * SS), int(x1 * SS)):
            c = cv.s[j * cv.sw + i]
            if c is None:
                continue
            if inside is not None and inside.dist((i + 0.5) / SS, y) >= 0:
                continue
            cv.s[j * cv.sw + i] = fn(c)


def grey(c):
    v = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]
    return (v, v, v)


def negative(c):
    return tuple(255 - v for v in c)


def mirror_down(cv, x0, x1, axis, depth, fn):
    """Copies the samples above the horizontal line y = axis, upside down, below it."""
    for k in range(int(depth * SS)):
        src = (int(axis * SS) - 1 - k) * cv.sw
        dst = (int(axis * SS) + k) * cv.sw
        for i in range(int(x0 * SS), int(x1 * SS)):
            c = cv.s[src + i]
            cv.s[dst + i] = None if c is None else fn(c)


def mirror_right(cv, y0, y1, axis, depth, fn):
    """Copies the samples left of the vertical line x = axis, mirrored, to its right."""
    for j in range(int(y0 * SS), int(y1 * SS)):
        row = j * cv.sw
        for k in range(int(depth * SS)):
            c = cv.s[row + int(axis * SS) - 1 - k]
            cv.s[row + int(axis * SS) + k] = None if c is None else fn(c)


def faded(c):
    return mix(c, (255, 255, 255), 0.45)


# ----------------------------------------------------------------------------------
# Shared parts


def arrow(x0, y0, x1, y1, shaft, head, head_len, both=False):
    """A straight arrow from (x0, y0) to a point at (x1, y1), optionally pointed at
    both ends; `shaft` and `head` are half-widths."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    nx, ny = -uy, ux

    def tip(px, py, sx, sy):
        bx, by = px - sx * head_len, py - sy * head_len
        return Poly([(px, py), (bx + nx * head, by + ny * head), (bx - nx * head, by - ny * head)])

    a = (x0 + ux * head_len, y0 + uy * head_len) if both else (x0, y0)
    b = (x1 - ux * head_len, y1 - uy * head_len)
    body = Poly([(a[0] + nx * shaft, a[1] + ny * shaft), (b[0] + nx * shaft, b[1] + ny * shaft),
                 (b[0] - nx * shaft, b[1] - ny * shaft), (a[0] - nx * shaft, a[1] - ny * shaft)])
    parts = [body, tip(x1, y1, ux, uy)]
    if both:
        parts.append(tip(x0, y0, -ux, -uy))
    return Union(*parts)


def clipboard(cv, x0, y0, x1, y1):
    """A brown clipboard with a steel clip at the top."""
    cv.paint(Box(x0, y0 + 2, x1, y1, 1.5), lit(BROWN, x0, y0, x1, y1, 0.3), outline=edge(BROWN))
    mx = (x0 + x1) / 2
    cx0, cx1 = math.floor(mx - 3.5), math.floor(mx - 3.5) + 7
    cv.paint(Box(cx0, y0, cx1, y0 + 5, 1.0), lit(STEEL, cx0, y0, cx1, y0 + 5, 0.15),
             outline=edge(GREY))
    cv.paint(Box(cx0 + 2, y0 + 1, cx1 - 2, y0 + 2), shade(GREY, 0.7))


def dashed_line(cv, x0, y0, x1, y1, on, off, colour, gap_colour=None):
    """A one-pixel axis-aligned dashed line between integer points."""
    if y0 == y1:
        x = x0
        while x < x1:
            cv.paint(Box(x, y0, min(x + on, x1), y0 + 1), colour)
            if gap_colour is not None and x + on < x1:
                cv.paint(Box(x + on, y0, min(x + on + off, x1), y0 + 1), gap_colour)
            x += on + off
    else:
        y = y0
        while y < y1:
            cv.paint(Box(x0, y, x0 + 1, min(y + on, y1)), colour)
            if gap_colour is not None and y + on < y1:
                cv.paint(Box(x0, y + on, x0 + 1, min(y + on + off, y1)), gap_colour)
            y += on + off


def strokes(points, r):
    """A polyline of round-ended strokes (for letters)."""
    return Union(*[Capsule(a[0], a[1], b[0], b[1], r) for a, b in zip(points, points[1:])])


# ----------------------------------------------------------------------------------
# The nineteen glyphs (24 x 24)


def glyph_open(cv):
    """Open: an open folder with a sheet inside."""
    back = Poly([(2, 4), (9, 4), (11, 6), (20, 6), (20, 19), (2, 19)])
    cv.paint(back, lit(shade(GOLD, 0.85), 2, 4, 20, 19, 0.2), outline=edge(GOLD))
    cv.paint(Box(5, 8, 18, 16), PAPER, outline=PAPER_LINE)
    front = Poly([(6, 11), (23, 11), (19, 20), (2, 20)])
    cv.paint(front, lit(GOLD, 2, 11, 23, 20, 0.3), outline=edge(GOLD))


def glyph_save(cv):
    """Save: a blue floppy disk."""
    floppy(cv, 2, 2, 22, 22, BLUE)


def glyph_print(cv):
    """Print: a printer with a printed sheet coming out of the front."""
    cv.paint(Box(6, 2, 18, 10), PAPER, outline=PAPER_LINE)
    cv.paint(Box(1, 8, 23, 19, 2.0), lit(GREY, 1, 8, 23, 19, 0.35), outline=edge(GREY))
    cv.paint(Box(4, 15, 20, 17), (70, 76, 88))
    cv.paint(Circle(19.5, 11.5, 1.3), (80, 200, 70), outline=(40, 110, 36))
    cv.paint(Box(6, 16, 18, 23), PAPER, outline=PAPER_LINE)
    for y, a, b in ((18, 8, 16), (20, 8, 13)):
        cv.paint(Box(a, y, b, y + 1), TEXT_BLUE)


def glyph_cut(cv):
    """Cut: open scissors, blades up, red handle rings below."""
    for side in (-1, 1):
        # Each blade runs from its handle on one side to its tip on the other.
        bx, by = 12 - side * 3.6, 15.0
        tx, ty = 12 + side * 6.0, 1.0
        dx, dy = tx - bx, ty - by
        n = math.hypot(dx, dy)
        nx, ny = -dy / n, dx / n
        blade = Poly([(bx + nx * 2.2, by + ny * 2.2), (tx, ty), (bx - nx * 2.2, by - ny * 2.2)])
        cv.paint(Grow(blade, 0.4), lit(STEEL, 6, 1, 18, 15, 0.3), outline=shade(GREY, 0.45))
    for cx in (7, 17):
        ring = Cut(Circle(cx, 18.5, 4.5), Circle(cx, 18.5, 1.9))
        cv.paint(ring, lit(RED, cx - 4, 14, cx + 4, 23, 0.3), outline=edge(RED))
    cv.paint(Circle(12, 10.6, 1.3), shade(GREY, 0.6))


def glyph_copy(cv):
    """Copy to clipboard: two overlapping pages."""
    sheet(cv, 2, 1, 14, 16, fold=4, lines=[(6, 4, 11), (8, 4, 11), (10, 4, 9)])
    cv.erase(Box(9, 7, 24, 24))
    sheet(cv, 10, 8, 22, 23, fold=4,
          lines=[(13, 12, 19), (15, 12, 19), (17, 12, 19), (19, 12, 16)], line_colour=TEXT_BLUE)


def glyph_paste_new(cv):
    """Paste as new image: a clipboard with a small picture on it."""
    clipboard(cv, 2, 1, 17, 22)
    cv.erase(Box(8, 9, 24, 24))
    picture(cv, 9, 10, 23, 22, mat=False)


def glyph_paste_word(cv):
    """Paste in a word processor: a clipboard behind a page with a big blue W."""
    clipboard(cv, 1, 1, 14, 18)
    cv.erase(Box(7, 6, 24, 24))
    sheet(cv, 8, 7, 22, 23, fold=4)
    cv.paint(strokes([(10.5, 11.5), (12.6, 19.5), (15, 13.5), (17.4, 19.5), (19.5, 11.5)], 1.05),
             shade(BLUE, 0.85))


def glyph_undo(cv):
    """Undo: an arrow turning counter-clockwise over the top to point down at the left."""
    cx, cy, ro, ri = 13.0, 13.0, 9.0, 5.0
    ring = Cut(Circle(cx, cy, ro), Circle(cx, cy, ri))
    # Keep the top half and a short tail on the right going down.
    keep = Union(Box(0, 0, 24, cy), Poly([(cx, cy), (24, cy), (24, cy + 6)]))
    band = Clip(ring, keep, Box(cx - ro, 0, 24, 24))
    rm = (ro + ri) / 2
    head = Poly([(cx - rm - 5, cy - 0.5), (cx - rm + 5, cy - 0.5), (cx - rm, cy + 8.5)])
    cv.paint(Union(band, head), lit(BLUE, 2, 4, 22, 20, 0.35), outline=edge(BLUE))


def glyph_select(cv):
    """Select area: a dashed selection rectangle with the arrow pointer at its corner."""
    x0, y0, x1, y1 = 2, 3, 19, 18
    dark, light = (40, 60, 110), (255, 255, 255)
    dashed_line(cv, x0, y0, x1, y0, 2, 2, dark, light)
    dashed_line(cv, x0, y1 - 1, x1, y1 - 1, 2, 2, dark, light)
    dashed_line(cv, x0, y0, x0, y1, 2, 2, dark, light)
    dashed_line(cv, x1 - 1, y0, x1 - 1, y1, 2, 2, dark, light)
    pointer = Poly([(13, 11), (13, 23), (16, 20), (18, 24), (20, 23), (18, 19), (22, 19)])
    cv.erase(Grow(pointer, 1.0))
    cv.paint(pointer, (255, 255, 255), outline=(0, 0, 0))


def glyph_crop(cv):
    """Crop: two crop marks, L shapes interlocking into a frame."""
    lower = Union(Box(5, 1, 9, 19), Box(5, 15, 23, 19))
    upper = Union(Box(1, 5, 19, 9), Box(15, 5, 19, 23))
    cv.paint(lower, lit(GREY, 5, 1, 23, 19, 0.35), outline=edge(GREY))
    cv.paint(upper, lit(BLUE, 1, 5, 19, 23, 0.35), outline=edge(BLUE))
    # Interlock: the grey mark passes over the blue one at the lower right.
    cv.paint(Box(14, 15, 20, 19), lit(GREY, 5, 1, 23, 19, 0.35))
    cv.paint(Box(14, 15, 20, 16), edge(GREY))
    cv.paint(Box(14, 18, 20, 19), edge(GREY))


def glyph_grayscale(cv):
    """Grayscale: a picture whose lower-right half is shown in greys."""
    picture(cv, 1, 2, 23, 22)
    diag = Poly([(23, 2), (23, 22), (1, 22)])
    rework(cv, 1, 2, 23, 22, grey, inside=diag)


def glyph_flip_vertical(cv):
    """Flip vertical: a picture over its own reflection, a mirror line and an up/down arrow."""
    picture(cv, 1, 2, 16, 12, mat=False)
    mirror_down(cv, 1, 16, 12, 10, faded)
    dashed_line(cv, 0, 11, 17, 11, 2, 1, INK)
    a = arrow(20.5, 1, 20.5, 23, 1.5, 3.5, 5.0, both=True)
    cv.paint(a, lit(GREEN, 16, 2, 24, 22, 0.3), outline=edge(GREEN))


def glyph_flip_horizontal(cv):
    """Flip horizontal: a picture beside its mirror image, a mirror line and a
    left/right arrow."""
    picture(cv, 1, 1, 12, 16, mat=False)
    mirror_right(cv, 1, 16, 12, 11, faded)
    dashed_line(cv, 11, 0, 11, 17, 2, 1, INK)
    a = arrow(1, 20.5, 23, 20.5, 1.5, 3.5, 5.0, both=True)
    cv.paint(a, lit(GREEN, 2, 16, 22, 24, 0.3), outline=edge(GREEN))


def glyph_info(cv):
    """Image information: a white "i" in a blue disc."""
    cv.paint(Circle(12, 12, 11), lit(BLUE, 2, 2, 22, 22, 0.4), outline=edge(BLUE))
    white = (255, 255, 255)
    cv.paint(Circle(12, 6.5, 1.7), white)
    cv.paint(Union(Box(11, 10, 13, 18), Box(9.5, 10, 13, 11.5), Box(9, 17, 15, 18.5)), white)


def glyph_brightness(cv):
    """Brightness: a sun with eight rays."""
    for k in range(8):
        a = k * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        cv.paint(Capsule(12 + c * 7.6, 12 + s * 7.6, 12 + c * 10.2, 12 + s * 10.2, 1.3),
                 shade(SUN, 0.95), outline=(170, 112, 10))
    cv.paint(Circle(12, 12, 5.6), lit(SUN, 6, 6, 18, 18, 0.3), outline=(170, 112, 10))


def glyph_contrast(cv):
    """Contrast: a disc, white on the left half and black on the right."""
    disc = Circle(12, 12, 10.5)
    cv.paint(disc, (255, 255, 255), outline=INK)
    cv.paint(Clip(Grow(disc, -0.5), Box(12, 0, 24, 24)), (24, 26, 30))


def glyph_negative(cv):
    """Invert colours: a strip of film whose frame shows the picture as a negative."""
    film = (52, 44, 40)
    cv.paint(Box(1, 2, 23, 22, 1.0), film, outline=(20, 16, 14))
    for x in range(3, 22, 4):
        for y in (4, 19):
            cv.paint(Box(x, y, x + 2, y + 1), (225, 215, 200))
    picture(cv, 3, 6, 21, 18, mat=False, frame=(20, 16, 14))
    rework(cv, 4, 7, 20, 17, negative)


def glyph_batch(cv):
    """Batch convert: a stack of pages with a green arrow going out of it."""
    for k in range(3):
        x0, y0 = 7 - 3 * k, 1 + 3 * k
        cv.paint(Box(x0, y0, x0 + 11, y0 + 14), PAPER, outline=PAPER_LINE)
    for y in (11, 13, 15):
        cv.paint(Box(3, y, 9, y + 1), TEXT_BLUE)
    a = arrow(11, 18, 23, 18, 2.0, 5.0, 5.0)
    cv.erase(Grow(a, 1.0))
    cv.paint(a, lit(GREEN, 11, 13, 23, 23, 0.3), outline=edge(GREEN))


def glyph_help(cv):
    """Help: a blue question mark in a white disc."""
    cv.paint(Circle(12, 12, 11), lit(PAPER, 2, 2, 22, 22, 0.0), outline=shade(BLUE, 0.8))
    col = shade(BLUE, 0.85)
    hook = Clip(Cut(Circle(12, 8.5, 5.3), Circle(12, 8.5, 2.1)),
                Union(Box(0, 0, 24, 8.5), Box(12, 0, 24, 24)))
    tail = Union(Capsule(14.0, 12.6, 12.3, 14.3, 1.6), Box(10.4, 14.0, 13.6, 15.6))
    cv.paint(Union(hook, tail, Box(6.7, 7.5, 9.9, 9.6, 0.4)), col)
    cv.paint(Circle(12, 18.4, 1.8), col)


GLYPHS = [
    glyph_open, glyph_save, glyph_print, glyph_cut, glyph_copy, glyph_paste_new,
    glyph_paste_word, glyph_undo, glyph_select, glyph_crop, glyph_grayscale,
    glyph_flip_vertical, glyph_flip_horizontal, glyph_info, glyph_brightness,
    glyph_contrast, glyph_negative, glyph_batch, glyph_help,
]

# ----------------------------------------------------------------------------------


def render(fn):
    cv = Canvas(SIZE, SIZE)
    fn(cv)
    rows = cv.resolve()
    assert len(rows) == SIZE and len(rows[0]) == SIZE
    return rows


def strip(glyphs):
    """The glyphs side by side in one image."""
    return [sum((g[y] for g in glyphs), []) for y in range(SIZE)]


def disabled_look(rows):
    """Roughly what a toolbar draws for a disabled button from the mask alone: the
    silhouette in dark grey over a white copy one pixel down and right."""
    h, w = len(rows), len(rows[0])
    out = [[NEUTRAL] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if rows[y][x] != MAGENTA and y + 1 < h and x + 1 < w:
                out[y + 1][x + 1] = (255, 255, 255)
    for y in range(h):
        for x in range(w):
            if rows[y][x] != MAGENTA:
                out[y][x] = (128, 128, 128)
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.normpath(os.path.join(here, "..", "..", "src", "editor", "res"))
    preview = None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--out" and args:
            out_dir = args.pop(0)
        elif a == "--preview" and args:
            preview = args.pop(0)
        else:
            sys.stderr.write(__doc__)
            return 2

    glyphs = [render(fn) for fn in GLYPHS]
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "editor_toolbar.bmp"), "wb") as f:
        f.write(bmp24(strip(glyphs)))

    if preview:
        os.makedirs(preview, exist_ok=True)
        shown = [[[NEUTRAL if c == MAGENTA else c for c in row] for row in g] for g in glyphs]
        write_png(os.path.join(preview, "editor_contact_sheet.png"), contact_sheet(shown))
        # Two rows at 8x: the glyphs as drawn, and their disabled look.
        gap = 2
        big = [enlarge(g, 8) for g in shown]
        dim = [enlarge(disabled_look(g), 8) for g in glyphs]
        for half, sl in (("a", slice(0, 10)), ("b", slice(10, 19))):
            rows = []
            for group in (big[sl], dim[sl]):
                for y in range(SIZE * 8):
                    line = []
                    for g in group:
                        line += g[y] + [(200, 200, 200)] * gap
                    rows.append(line)
                rows.extend([[(200, 200, 200)] * len(rows[0])] * gap)
            write_png(os.path.join(preview, "editor_glyphs_%s.png" % half), rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
