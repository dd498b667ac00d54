#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp10.dat, the options
screen: its background, the row cursor, the three decoration sprites of the
waving grid and the title in Spanish and in English.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.

The screen draws the background, then the decorations, then a white frame
from (106, 55) to (694, 545) over them: both show only in the margins
around the frame, and the title is drawn last, across its top.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import props  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, SKY, SKY_DEEP, SUN, ORANGE, BERRY, GRAPE, TEAL, MINT,  # noqa: E402
                    LINE, LINE_SMALL, f1, shade, light, mix, circle, ellipse, path, rect, line,
                    group, document, reset_ids, check_fonts, star_d)

W, H = 800, 600

# The title's keys: the same chunky keys as the game's name on the menu.
TITLE_COLORS = [BERRY, ORANGE, SUN, MINT, TEAL, SKY_DEEP, GRAPE, BERRY]
TITLE_W, TITLE_H = 688, 236   # drawn at x = 56, so the keys centre on x = 400;
                              # its bottom stays above the first row (y 265)
TITLE_TOP = 14                # the wave lifts the title 10 pixels off the screen

# The decorations' outline: softer than the characters' so the margins stay
# quiet around the frame.
SOFT_LINE = mix(OUTLINE, WHITE, 0.45)


def cursor():
    """1: an orange arrow pointing at the row's label, 38 x 30; drawn at
    (115, 265 + 40 * row), the label's text at (155, 270)."""
    w, h = 38, 30
    d = ("M4,11 L18,11 L18,4 Q18,1 21,3 L35,13 Q37,15 35,17 L21,27 Q18,29 18,26 "
         "L18,19 L4,19 Q2,19 2,17 L2,13 Q2,11 4,11 Z")
    body = path(d, ORANGE, OUTLINE, LINE)
    body += path("M5,14 L20,14 L20,8 L31,15", None, light(ORANGE, 0.55), 2.5)
    return document(w, h, body)


def background():
    """0: the screen behind the frame: a soft sky-to-lilac gradient with
    faint dots, calm so the decorations and the title stand out."""
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            % (light(SKY, 0.35), light(TEAL, 0.78), light(GRAPE, 0.72)))
    body = rect(0, 0, W, H, "url(#bg)", None)
    for y in range(10, H, 40):
        for x in range(10 + (20 if (y // 40) % 2 else 0), W, 40):
            body += circle(x, y, 3, WHITE, None, 0, 'fill-opacity="0.45"')
    return document(W, H, body, None, defs)


def star_sprite():
    """2: the far layer: a small sunny star, 44 x 44."""
    s = 44
    body = path(star_d(22, 23, 18, 0.5, 5, 0), light(SUN, 0.35), SOFT_LINE, LINE_SMALL)
    body += path(star_d(20, 21, 7, 0.5, 5, 0), light(SUN, 0.8), None)
    return document(s, s, body)


def note_sprite():
    """3: the middle layer: a pair of music notes, 56 x 56."""
    s = 56
    col = light(GRAPE, 0.6)
    d = ("M14,42 Q14,34 22,34 Q24,34 25,35 L25,12 L48,6 L48,36 Q48,44 40,44 Q32,44 32,38 "
         "Q32,32 40,32 Q42,32 44,33 L44,16 L29,20 L29,42 Q29,50 21,50 Q14,50 14,42 Z")
    body = path(d, col, SOFT_LINE, LINE_SMALL)
    body += path("M27,14 L46,9", None, light(col, 0.6), 2.5)
    return document(s, s, body)


def key_sprite():
    """4: the near layer: a little ñ key, the game's own letter, 56 x 56."""
    s = 56
    body = props.keycap(6, 7, 44, 42, light(TEAL, 0.5), "ñ", 26, -8)
    # soften the key's dark outline into the decorations' quieter one
    body = body.replace('stroke="%s"' % OUTLINE, 'stroke="%s"' % SOFT_LINE)
    return document(s, s, body)


def title(word):
    """5, 6: the screen's title on keys, centred in the picture."""
    size, gap = 64, 8
    n = len(word)
    x0 = (TITLE_W - (n * size + (n - 1) * gap)) / 2
    body = ""
    for i, ch in enumerate(word):
        rot = -5 if i % 2 == 0 else 4
        dy = (0, 6, -2, 8, 0, 5, -3, 6)[i % 8]
        body += props.keycap(x0 + i * (size + gap), TITLE_TOP + 18 + dy, size, size * 1.02,
                             TITLE_COLORS[i % len(TITLE_COLORS)], ch, size * 0.78, rot)
    body += icons(TITLE_W / 2, TITLE_TOP + 170)
    body += props.sparkle(x0 - 22, TITLE_TOP + 22, 13, SUN, 10)
    body += props.sparkle(x0 + n * (size + gap) + 10, TITLE_TOP + 96, 11, TEAL, -8)
    body += props.sparkle(x0 + n * (size + gap) - 4, TITLE_TOP + 10, 7, BERRY, 0, core=False)
    return document(TITLE_W, TITLE_H, body)


def icons(cx, cy):
    """A row of round badges under the title, one for each row of the
    screen: users, music, sound effects, language, records, credits."""
    r, step = 27, 78
    cols = [BERRY, GRAPE, TEAL, MINT, SUN, ORANGE]
    out = ""
    for i, col in enumerate(cols):
        x = cx + (i - 2.5) * step
        y = cy + (4 if i % 2 else -4)
        out += circle(x, y, r, light(col, 0.55), OUTLINE, LINE)
        out += circle(x - 8, y - 9, 5, light(col, 0.85), None)
        out += ICONS[i](x, y)
    return out


def _users(x, y):
    """Two children side by side."""
    out = ""
    for dx, col, hair, s in ((-9, SKY_DEEP, "#8B4A2B", 0.9), (8, BERRY, "#3B2A2F", 1.0)):
        out += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(x + dx - 10 * s), f1(y + 17), f1(x + dx - 10 * s), f1(y + 3), f1(x + dx), f1(y + 3),
            f1(x + dx + 10 * s), f1(y + 3), f1(x + dx + 10 * s), f1(y + 17)), col, OUTLINE, LINE_SMALL)
        out += circle(x + dx, y - 6, 8 * s, "#F1C27D", OUTLINE, LINE_SMALL)
        out += path("M%s,%s Q%s,%s %s,%s Z" % (f1(x + dx - 8 * s), f1(y - 7), f1(x + dx), f1(y - 20 * s),
                                              f1(x + dx + 8 * s), f1(y - 7)), hair, OUTLINE, LINE_SMALL)
    return out


def _music(x, y):
    d = ("M%s,%s l0,-24 l14,-4 l0,20" % (f1(x - 5), f1(y + 11)))
    out = path(d, None, OUTLINE, 3.5)
    out += ellipse(x - 9, y + 12, 6, 4.5, OUTLINE, None)
    out += ellipse(x + 5, y + 8, 6, 4.5, OUTLINE, None)
    return out


def _speaker(x, y):
    out = path("M%s,%s l7,0 l9,-8 l0,24 l-9,-8 l-7,0 Z" % (f1(x - 15), f1(y - 4)), WHITE, OUTLINE, LINE_SMALL)
    for k in (1, 2):
        out += path("M%s,%s q%s,%s 0,%s" % (f1(x + 5 + 5 * k), f1(y - 5 - 3 * k), f1(6 + 2 * k), f1(5 + 3 * k),
                                           f1(10 + 6 * k)), None, OUTLINE, 2.5)
    return out


def _language(x, y):
    out = rect(x - 17, y - 15, 22, 16, WHITE, OUTLINE, LINE_SMALL, 5)
    out += path("M%s,%s l-3,6 l8,-6" % (f1(x - 11), f1(y + 1)), WHITE, OUTLINE, LINE_SMALL)
    out += rect(x - 3, y - 3, 20, 15, SUN, OUTLINE, LINE_SMALL, 5)
    out += path("M%s,%s l4,6 l-1,-6" % (f1(x + 9), f1(y + 12)), SUN, OUTLINE, LINE_SMALL)
    return out


def _trophy(x, y):
    out = path("M%s,%s h20 q0,16 -10,18 q-10,-2 -10,-18 Z" % (f1(x - 10), f1(y - 14)), SUN, OUTLINE, LINE_SMALL)
    out += path("M%s,%s q-8,0 -6,7 q2,4 6,4" % (f1(x - 10), f1(y - 10)), None, OUTLINE, 2.5)
    out += path("M%s,%s q8,0 6,7 q-2,4 -6,4" % (f1(x + 10), f1(y - 10)), None, OUTLINE, 2.5)
    out += rect(x - 3, y + 4, 6, 6, SUN, OUTLINE, LINE_SMALL)
    out += rect(x - 9, y + 10, 18, 6, ORANGE, OUTLINE, LINE_SMALL, 2)
    return out


def _star(x, y):
    return path(star_d(x, y + 1, 15, 0.5, 5, 0), SUN, OUTLINE, LINE_SMALL)


ICONS = [_users, _music, _speaker, _language, _trophy, _star]


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    return {
        "00_fondo": background,
        "01_cursor": cursor,
        "02_estrella": star_sprite,
        "03_notas": note_sprite,
        "04_tecla": key_sprite,
        "05_titulo_es": lambda: title("OPCIONES"),
        "06_titulo_en": lambda: title("OPTIONS"),
    }


def main():
    write_pictures(__doc__, makers(), ["Cherry Bomb"])


if __name__ == "__main__":
    main()
