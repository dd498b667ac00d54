#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp02.dat, the credits:
the logo, Teclita waving in five frames, and the pictures beside the pages
(the characters programming, drawing, making music and writing).

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.

The credits are drawn on white and copy these pictures as they are, so
every picture is opaque with a white border.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import characters  # noqa: E402
import props  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, PAPER, SKY, SKY_DEEP, SUN, ORANGE, BERRY, GRAPE, TEAL,  # noqa: E402
                    MINT, GRASS_DEEP, EARTH, TRACK, LINE, LINE_SMALL, f1, shade, light, mix, circle,
                    ellipse, path, rect, line, limb, group, text, document, reset_ids, check_fonts,
                    shaded, rotate_pt)

TITLE = [("T", BERRY), ("E", ORANGE), ("C", SUN), ("L", MINT), ("I", TEAL), ("T", SKY_DEEP),
         ("A", GRAPE), ("S", BERRY)]
PAGE_W, PAGE_H = 410, 450
WOOD = "#C98A55"


def unused(color):
    """0, 10: not used by the credits; small pictures keep the positions."""
    return document(24, 24, props.heart(12, 12, 8, color), WHITE)


# ----------------------------------------------------------------- logo

def logo():
    """1: the game's name on its eight keys, as on the menu, 291 x 120."""
    w, h = 291, 120
    body = ""
    size, gap = 31, 3.5
    x0 = (w - (8 * size + 7 * gap)) / 2
    for i, (ch, col) in enumerate(TITLE):
        rot = -5 if i % 2 == 0 else 4
        dy = (0, 3, -1, 4, 0, 3, -2, 3)[i]
        body += props.keycap(x0 + i * (size + gap), 22 + dy, size, size * 1.02, col, ch, size * 0.8, rot)
    body += props.sparkle(13, 16, 8, SUN, 10)
    body += props.sparkle(w - 12, 66, 7, TEAL, -8)
    body += text(w / 2, 100, "¡A teclear! · Let's type!", 20, "Leckerli One", GRAPE)
    return document(w, h, body, WHITE)


# ------------------------------------------------------ the waving mascot

def wave_frames():
    """2-6: Teclita waving hello, a loop of five frames, 150 x 150. The
    credits cycle them, so the last frame leads back into the first."""
    out = []
    for k in range(5):
        reset_ids()
        phase = 2 * math.pi * k / 5
        angle = 22 * math.sin(phase)
        bob = 3 * (1 - math.cos(phase))
        body = ellipse(72, 136, 40 - bob, 6, "#EDE7F2", None)
        body += props.teclita(38, 40 - bob, 70, "wave", "ñ", ORANGE, wave=angle)
        # twinkles that take turns to shine
        for j, (sx, sy, sr, col) in enumerate(((22, 34, 9, SUN), (128, 108, 8, TEAL), (30, 100, 6, BERRY))):
            grow = 0.6 + 0.4 * (0.5 + 0.5 * math.cos(phase - 2.1 * j))
            body += props.sparkle(sx, sy, sr * grow, col, 10 * j, core=False)
        out.append(document(150, 150, body, WHITE))
    return out


# ------------------------------------------------------- the page pictures

def badge(cx, cy, r, color):
    """The round sticker behind each scene, as in the intro."""
    return circle(cx, cy, r + 8, light(color, 0.78), None) + circle(cx, cy, r, light(color, 0.5), None)


def floor_shadow(cx, cy, rx, color):
    return ellipse(cx, cy, rx, 11, shade(light(color, 0.5), 0.88), None)


def desk(x, y, w, h):
    """A desk whose top is at y."""
    out = rect(x + 10, y + 10, 12, h - 10, shade(WOOD), OUTLINE, LINE)
    out += rect(x + w - 22, y + 10, 12, h - 10, shade(WOOD), OUTLINE, LINE)
    out += rect(x, y, w, 14, WOOD, OUTLINE, LINE, 5)
    return out


def programming():
    """7, page 1: Pablo typing at a computer while Teclita cheers on the
    screen; lines of colourful code."""
    body = badge(205, 210, 180, SKY_DEEP)
    body += floor_shadow(205, 420, 170, SKY_DEEP)
    # the computer on the desk
    body += desk(168, 300, 220, 122)
    mx, my, mw, mh = 222, 150, 160, 112
    body += rect(mx + 66, my + mh - 2, 28, 26, "#8D99AE", OUTLINE, LINE)
    body += rect(mx + 46, my + mh + 20, 68, 10, "#8D99AE", OUTLINE, LINE, 4)
    body += rect(mx, my, mw, mh, "#6D6875", OUTLINE, LINE, 12)
    body += rect(mx + 10, my + 10, mw - 20, mh - 20, "#2E3A59", None, 0, 6)
    cols = [MINT, SUN, BERRY, TEAL, ORANGE, MINT]
    for i, (indent, ln) in enumerate(((0, 70), (12, 54), (12, 40), (24, 36), (12, 62), (0, 30))):
        y = my + 22 + i * 13
        body += line([(mx + 20 + indent, y), (mx + 20 + indent + ln, y)], cols[i], 5)
    body += props.teclita(mx + 106, my + 48, 26, "jump", None, ORANGE)
    # the keyboard on the desk
    body += rect(186, 288, 112, 16, "#E8E4EE", OUTLINE, LINE, 5)
    for i in range(6):
        body += rect(192 + i * 17, 291, 13, 7, WHITE, OUTLINE, 1.5, 2)
    # Pablo, typing
    pablo = characters.fit("pablo", "serve", (30, 150, 230, 426))
    body += pablo["svg"]
    body += props.sparkle(60, 120, 12, SUN, 10)
    body += props.sparkle(360, 100, 9, TEAL, 0)
    body += props.heart(96, 80, 10, BERRY)
    return document(PAGE_W, PAGE_H, body, WHITE)


def drawing():
    """8, page 2: Sofía painting Teclita on an easel, her palette beside."""
    body = badge(205, 210, 180, BERRY)
    body += floor_shadow(205, 420, 170, BERRY)
    # the easel
    body += limb([(262, 190), (226, 420)], 8, WOOD)
    body += limb([(262, 190), (300, 420)], 8, WOOD)
    body += limb([(262, 180), (262, 410)], 7, shade(WOOD))
    body += rect(200, 110, 130, 150, PAPER, OUTLINE, LINE, 4)
    body += rect(194, 256, 142, 12, WOOD, OUTLINE, LINE, 4)
    # on the canvas: a sun, a hill and Teclita
    body += circle(300, 140, 14, SUN, OUTLINE, LINE_SMALL)
    body += path("M204,240 Q250,200 326,226 L326,254 L204,254 Z", light(MINT, 0.3), OUTLINE, LINE_SMALL)
    body += props.teclita(226, 160, 40, "wave", None, ORANGE)
    # Sofía with her brush
    sofia = characters.fit("sofia", "hello", (40, 150, 210, 426))
    body += sofia["svg"]
    hx, hy = sofia["hand_n"]
    body += limb([(hx - 6, hy + 12), (hx + 26, hy - 30)], 5, EARTH, LINE_SMALL)
    body += ellipse(hx + 29, hy - 34, 5, 8, BERRY, OUTLINE, LINE_SMALL,
                    'transform="rotate(38,%s,%s)"' % (f1(hx + 29), f1(hy - 34)))
    # the palette on the floor
    pal = "M330,392 Q300,380 318,364 Q342,346 376,362 Q398,374 386,394 Q376,410 354,402 Q344,398 330,392 Z"
    body += path(pal, "#E8C48A", OUTLINE, LINE)
    for px, py, col in ((332, 372, BERRY), (350, 364, SUN), (368, 372, TEAL), (372, 390, GRAPE)):
        body += circle(px, py, 6, col, OUTLINE, 1.5)
    body += props.sparkle(356, 80, 11, SUN, 10)
    body += props.heart(60, 110, 10, BERRY)
    return document(PAGE_W, PAGE_H, body, WHITE)


def note(x, y, s, color, rot=0.0):
    """A single music note."""
    d = ("M%s,%s l0,%s q%s,%s %s,%s" % (f1(x + s * 0.55), f1(y + s * 0.75), f1(-s * 1.45), f1(s * 0.5),
                                        f1(s * 0.2), f1(s * 0.75), f1(s * 0.7)))
    out = ellipse(x, y + s * 0.8, s * 0.62, s * 0.46, color, OUTLINE, LINE_SMALL,
                  'transform="rotate(-20,%s,%s)"' % (f1(x), f1(y + s * 0.8)))
    out += path(d, None, OUTLINE, 3)
    return group(out, "rotate(%s,%s,%s)" % (f1(rot), f1(x), f1(y)))


def music():
    """9, page 3: Monique at a little piano and Khafú on a drum, notes
    dancing above them."""
    body = badge(205, 210, 180, GRAPE)
    body += floor_shadow(205, 420, 175, GRAPE)
    # the piano
    px, py, pw = 150, 300, 150
    body += rect(px, py - 70, pw, 86, BERRY, OUTLINE, LINE, 10)
    body += rect(px + 10, py - 60, pw - 20, 30, light(BERRY, 0.3), None, 0, 6)
    body += rect(px + 14, py + 16, 12, 100, shade(BERRY), OUTLINE, LINE)
    body += rect(px + pw - 26, py + 16, 12, 100, shade(BERRY), OUTLINE, LINE)
    body += rect(px - 4, py, pw + 8, 26, WHITE, OUTLINE, LINE, 4)
    for i in range(1, 9):
        x = px - 4 + i * (pw + 8) / 9
        body += line([(x, py + 3), (x, py + 23)], "#9A94A6", 2)
    for i in (1, 2, 4, 5, 6, 8):
        x = px - 4 + i * (pw + 8) / 9
        body += rect(x - 4, py + 1, 8, 14, OUTLINE, None, 0, 2)
    monique = characters.fit("monique", "serve", (40, 170, 200, 426))
    body += monique["svg"]
    # Khafú and his drum, in front at the right
    # Khafú in front at the right, his hands on a tall hand drum
    khafu = characters.fit("khafu", "serve", (236, 180, 376, 426))
    body += khafu["svg"]
    hx, hy = khafu["hand_n"]
    dx, dy = hx + 14, hy + 12
    body += path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f1(dx - 34), f1(dy), f1(dx - 20), f1(dy + 70), f1(dx), f1(dy + 76), f1(dx + 20), f1(dy + 70),
        f1(dx + 34), f1(dy)), SUN, OUTLINE, LINE)
    for t in (-1, 1):
        body += line([(dx + 30 * t, dy + 6), (dx + 6 * t, dy + 66)], shade(SUN), 3)
    body += rect(dx - 24, dy + 60, 48, 10, TRACK, OUTLINE, LINE_SMALL, 4)
    dy += 2
    body += ellipse(dx, dy - 2, 34, 9, PAPER, OUTLINE, LINE)
    for hand in (khafu["hand_n"], khafu["hand_f"]):
        body += circle(hand[0], hand[1], 6.5, characters.CHARACTERS["khafu"]["skin"], OUTLINE, LINE_SMALL)
    for nx, ny, s, col, rot in ((70, 90, 16, TEAL, -10), (150, 60, 20, SUN, 8), (240, 96, 15, BERRY, -6),
                                (330, 70, 18, MINT, 10)):
        body += note(nx, ny, s, col, rot)
    return document(PAGE_W, PAGE_H, body, WHITE)


def writing():
    """11, page 4: Mom writing in a big open book with a giant pencil,
    while Alienin tells her the story from a speech balloon."""
    body = badge(205, 210, 180, MINT)
    body += floor_shadow(205, 420, 170, MINT)
    mom = characters.fit("mama", "serve", (10, 120, 160, 426))
    body += mom["svg"]
    # the big open book leaning on the ground
    bx, by = 150, 300
    body += path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f1(bx), f1(by + 6), f1(bx + 110), f1(by - 8),
                                                   f1(bx + 118), f1(by + 110), f1(bx + 4), f1(by + 118)),
                 SKY_DEEP, OUTLINE, LINE)
    for side in (0, 1):
        x0 = bx + 8 + side * 56
        body += path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
            f1(x0), f1(by + 4 - side * 7), f1(x0 + 28), f1(by - 8 - side * 7), f1(x0 + 54), f1(by - 2 - side * 7),
            f1(x0 + 58), f1(by + 100 - side * 7), f1(x0 + 30), f1(by + 94 - side * 7), f1(x0 + 4),
            f1(by + 104 - side * 7)), PAPER, OUTLINE, LINE_SMALL)
        for i in range(5 if side == 0 else 3):
            y = by + 16 + i * 16 - side * 7
            body += line([(x0 + 10, y + 2), (x0 + 46, y)], "#B9C4D0", 2.5)
    # the giant pencil in Mom's hands, its tip on the page
    hx, hy = mom["hand_n"]
    tip = (bx + 84, by + 52)
    ang = math.degrees(math.atan2(hy - tip[1], hx - tip[0]))
    length = math.hypot(hx - tip[0], hy - tip[1]) + 12
    pencil = rect(0, -7, length, 14, SUN, OUTLINE, LINE_SMALL, 2)
    pencil += path("M0,-7 L-16,0 L0,7 Z", "#F5D6A8", OUTLINE, LINE_SMALL)
    pencil += path("M-10,-3 L-16,0 L-10,3 Z", OUTLINE, None)
    pencil += rect(length - 14, -7, 14, 14, BERRY, OUTLINE, LINE_SMALL, 3)
    body += group(pencil, "translate(%s,%s) rotate(%s)" % (f1(tip[0] + 16 * math.cos(math.radians(ang))),
                                                          f1(tip[1] + 16 * math.sin(math.radians(ang))),
                                                          f1(ang)))
    body += circle(hx, hy, 6.5, characters.CHARACTERS["mama"]["skin"], OUTLINE, LINE_SMALL)
    # Alienin on the right, turned towards them
    alien = characters.fit("alienin", "hello", (262, 150, 398, 426))
    cx = (262 + 398) / 2
    body += group(alien["svg"], "translate(%s,0) scale(-1,1)" % f1(2 * cx))
    # a speech balloon with the start of a story
    body += rect(206, 64, 150, 62, WHITE, OUTLINE, LINE, 22)
    body += path("M300,124 L316,148 L284,124", WHITE, OUTLINE, LINE)
    body += rect(280, 118, 24, 8, WHITE, None)
    for i, ln in enumerate((96, 70)):
        body += line([(228, 86 + i * 18), (228 + ln, 86 + i * 18)], "#B9C4D0", 4)
    body += props.sparkle(60, 90, 11, SUN, 10)
    body += props.heart(380, 70, 9, BERRY)
    return document(PAGE_W, PAGE_H, body, WHITE)


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    frames = wave_frames()
    table = {
        "00_sin_uso": lambda: unused(TEAL),
        "01_logo": logo,
        "07_programacion": programming,
        "08_diseno": drawing,
        "09_musica": music,
        "10_sin_uso": lambda: unused(SUN),
        "11_contenido": writing,
    }
    for k in range(5):
        table["%02d_teclita_%d" % (2 + k, k)] = (lambda s=frames[k]: s)
    return table


def main():
    write_pictures(__doc__, makers(), ["Leckerli One", "Cherry Bomb"])


if __name__ == "__main__":
    main()
