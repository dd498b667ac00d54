#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp04.dat, the intro's and
the main menu's pictures, from the character model and props in tools/art.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import characters  # noqa: E402
import props  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, SKY, SKY_DEEP, GRASS, GRASS_DEEP, TRACK, SUN, ORANGE,  # noqa: E402
                    BERRY, GRAPE, TEAL, MINT, LINE, LINE_SMALL, f1, shade, light, mix, circle,
                    ellipse, path, rect, text, document, reset_ids, check_fonts)

BLACK = "#000000"


def rotate(cx, cy, deg, r):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)

# Title keys: the letters of the game's name and their colours.
TITLE = [("T", BERRY), ("E", ORANGE), ("C", SUN), ("L", MINT), ("I", TEAL), ("T", SKY_DEEP),
         ("A", GRAPE), ("S", BERRY)]


# ------------------------------------------------------------- the cursor

def cursor():
    """0: points right at the menu item; fits a 40-pixel row."""
    w, h = 40, 36
    d = ("M4,13 L19,13 L19,5 Q19,2 22,4 L37,16 Q39,18 37,20 L22,32 Q19,34 19,31 "
         "L19,23 L4,23 Q2,23 2,21 L2,15 Q2,13 4,13 Z")
    body = path(d, ORANGE, OUTLINE, LINE)
    body += path("M5,16 L21,16 L21,9 L33,18", None, light(ORANGE, 0.55), 2.5)
    return document(w, h, body)


# ---------------------------------------------------------- the intro cards

def presents():
    """1: the card on black before the logo: the team presents, in both languages."""
    w, h = 560, 220
    body = ""
    body += props.teclita(235, 22, 90, "jump", "ñ", ORANGE)
    body += text(w / 2, 168, "El equipo de Teclitas presenta", 34, "Leckerli One", SUN)
    body += text(w / 2, 206, "The Teclitas team presents", 26, "Leckerli One", "#CFC8D8")
    return document(w, h, body, BLACK)


def title_keys(x, y, size, gap, jitter=True):
    out = ""
    for i, (ch, col) in enumerate(TITLE):
        rot = (-5 if i % 2 == 0 else 4) if jitter else 0
        dy = (0, 6, -2, 8, 0, 5, -3, 6)[i] if jitter else 0
        out += props.keycap(x + i * (size + gap), y + dy, size, size * 1.02, col, ch, size * 0.8, rot)
    return out


def logo():
    """2: the game's logo, on white."""
    w, h = 660, 270
    body = ""
    body += title_keys(18, 42, 68, 8)
    body += props.sparkle(40, 26, 16, SUN, 10)
    body += props.sparkle(630, 178, 14, TEAL, -8)
    body += props.sparkle(300, 16, 10, BERRY, 0)
    body += props.teclita(512, 128, 84, "wave", "ñ", ORANGE)
    body += text(250, 196, "¡A teclear! · Let's type!", 32, "Leckerli One", GRAPE)
    return document(w, h, body, WHITE)


# --------------------------------------------------------- intro pictures

INTRO_W, INTRO_H = 200, 230


def badge(cx, cy, r, color):
    """The round sticker behind each intro character."""
    return circle(cx, cy, r + 6, light(color, 0.75), None) + circle(cx, cy, r, light(color, 0.45), None)


def intro_runner(name, color):
    body = badge(100, 112, 88, color)
    body += ellipse(104, 212, 66, 9, shade(light(color, 0.45), 0.85), None)
    body += characters.fit(name, "run_a", (40, 14, 190, 216))["svg"]
    return document(INTRO_W, INTRO_H, body, WHITE)


def intro_mama():
    body = badge(100, 116, 90, BERRY)
    body += ellipse(92, 218, 62, 9, shade(light(BERRY, 0.45), 0.85), None)
    mom = characters.fit("mama", "serve", (6, 34, 140, 222))
    body += mom["svg"]
    hx, hy = mom["hand_n"]
    body += props.cake(hx + 20, hy + 2, 58)
    return document(INTRO_W, INTRO_H, body, WHITE)


# Effect frames: drawn one after another without clearing, so frame k draws
# everything of frames 0..k, each element at its size in frame k; sizes only
# grow, so the frame drawn last is the whole effect.
def effect_frames(elements, w, h, n=5):
    """elements: (kind, x, y, size, first_frame, colour, rot). Returns n SVGs."""
    out = []
    for k in range(n):
        reset_ids()
        body = ""
        for kind, x, y, s, start, col, rot in elements:
            if k < start:
                continue
            g = min(1.0, 0.55 + 0.45 * (k - start))
            if kind == "spark":
                body += props.sparkle(x, y, s * g, col, rot, core=(k == n - 1 or g >= 1.0))
            elif kind == "heart":
                body += props.heart(x, y, s * g, col)
            elif kind == "dot":
                body += circle(x, y, s * g, col, OUTLINE, LINE_SMALL)
            elif kind == "swoosh":
                # a speed line that grows towards the left
                ln = s * g
                body += path("M%s,%s L%s,%s" % (f1(x - ln), f1(y), f1(x), f1(y)), None, OUTLINE, 10)
                body += path("M%s,%s L%s,%s" % (f1(x - ln), f1(y), f1(x), f1(y)), None, col, 4.5)
        out.append(document(w, h, body))
    return out


def runner_effect():
    """14-18: drawn at (30, 20) over pictures 10 and 11: speed lines stream
    out behind the runner and twinkles pop around it, bigger each frame."""
    w, h = 170, 210
    # picture coordinates minus (30, 20)
    el = [
        ("spark", 132, 16, 18, 0, SUN, 0),
        ("swoosh", 46, 92, 40, 0, SKY_DEEP, 0),
        ("swoosh", 30, 114, 24, 1, TEAL, 0),
        ("spark", 14, 30, 14, 1, BERRY, 12),
        ("swoosh", 44, 136, 32, 2, GRAPE, 0),
        ("spark", 156, 110, 13, 2, TEAL, -10),
        ("dot", 154, 62, 5, 2, MINT, 0),
        ("spark", 70, 4, 9, 3, GRAPE, 8),
        ("dot", 4, 64, 4.5, 3, SUN, 0),
        ("spark", 150, 168, 8, 4, SUN, 0),
        ("dot", 44, 8, 3.5, 4, BERRY, 0),
    ]
    return effect_frames(el, w, h)


def mama_effect():
    """5-9: drawn at (50, 20) over picture 12: hearts rise from Mom's cake."""
    w, h = 150, 104
    el = [
        ("heart", 112, 70, 10, 0, BERRY, 0),
        ("heart", 136, 40, 8, 1, TRACK, 0),
        ("spark", 90, 42, 9, 1, SUN, 0),
        ("heart", 110, 14, 11, 2, BERRY, 0),
        ("dot", 140, 78, 3.5, 2, SUN, 0),
        ("spark", 140, 8, 7, 3, TEAL, 10),
        ("dot", 84, 12, 3, 3, MINT, 0),
        ("spark", 82, 78, 6, 4, SUN, -10),
    ]
    return effect_frames(el, w, h)


# ------------------------------------------------------------- the menu

def title_left():
    """4: drawn at (3, 13) and wobbling by +-10, +-20: the name on keys."""
    w, h = 590, 120
    body = title_keys(12, 14, 62, 9)
    return document(w, h, body)


def title_right():
    """13: drawn at (620, 1) and wobbling: Teclita waves hello. The top 20
    pixels stay empty because the wobble lifts it 19 pixels off the screen."""
    w, h = 168, 220
    body = props.teclita(34, 56, 100, "wave", "ñ", ORANGE)
    body += props.sparkle(22, 40, 13, SUN, 0)
    body += props.sparkle(156, 32, 9, TEAL, 10)
    return document(w, h, body)


def background():
    """3: the menu's background, 800x600. The bottom 150 pixels are plain
    white paper where the moving bands and the menu texts go."""
    w, h = 800, 600
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="#D8F0FF"/></linearGradient>'
            % SKY_DEEP)
    body = rect(0, 0, w, 450, "url(#sky)", None)
    for cx, cy, cw in ((335, 185, 120), (70, 235, 90), (520, 150, 80), (760, 255, 100)):
        body += props.cloud(cx, cy, cw)
    # far hills with a few round trees, and the field
    body += path("M0,300 C120,250 220,262 330,290 C450,240 560,250 680,285 C730,270 770,268 800,272 "
                 "L800,450 L0,450 Z", mix(GRASS_DEEP, SKY, 0.25), OUTLINE, LINE)
    for tx, ty, tr in ((410, 300, 15), (438, 296, 11), (520, 292, 16), (300, 296, 13), (326, 300, 9)):
        body += props.tree(tx, ty, tr)
    body += path("M0,318 C200,290 500,296 800,304 L800,450 L0,450 Z", GRASS, OUTLINE, LINE)
    # the running track
    body += path("M0,336 C250,316 520,324 800,332 L800,396 C520,386 250,384 0,406 Z", TRACK, OUTLINE, LINE)
    for t in (0.33, 0.66):
        y0 = 336 + (406 - 336) * t
        y1 = 332 + (396 - 332) * t
        body += path("M0,%s C250,%s 520,%s 800,%s" % (f1(y0), f1(y0 - 20 + 12 * t), f1(y1 - 8), f1(y1)),
                     None, WHITE, 3)
    # runners on the track
    body += characters.fit("sofia", "run_b", (150, 234, 250, 382))["svg"]
    body += characters.fit("pablo", "run_a", (36, 248, 146, 400))["svg"]
    # Mom's kitchen stand at the right, Mom waving behind the counter
    back, front = props.stall(590, 230, 190, 210)
    body += back
    body += characters.fit("mama", "hello", (640, 258, 760, 430))["svg"]
    body += front
    body += props.cake(640, 358, 40)
    # flowers along the grass
    for fx, fy, col in ((250, 414, BERRY), (292, 420, SUN), (446, 412, GRAPE), (498, 418, BERRY),
                        (30, 424, SUN), (548, 414, TEAL), (120, 420, GRAPE)):
        body += props.flower(fx, fy, 5, col)
    # the paper edge: a wavy line where the field meets the white, with a
    # soft shadow, all above y 448 where the menu's bands begin
    body += path("M0,436 C100,446 200,428 300,438 C400,448 500,430 600,440 C700,448 760,432 800,438 "
                 "L800,600 L0,600 Z", "#E4EEF5", None)
    body += path("M0,430 C100,440 200,422 300,432 C400,442 500,424 600,434 C700,442 760,426 800,432 "
                 "L800,600 L0,600 Z", WHITE, OUTLINE, LINE)
    body += rect(0, 447, 800, 153, WHITE, None)
    return document(w, h, body, None, defs)


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    rf = runner_effect()
    mf = mama_effect()
    table = {
        "00_cursor": cursor,
        "01_presenta": presents,
        "02_logo": logo,
        "03_fondo": background,
        "04_titulo_izq": title_left,
        "10_intro_pablo": lambda: intro_runner("pablo", SUN),
        "11_intro_sofia": lambda: intro_runner("sofia", TEAL),
        "12_intro_mama": intro_mama,
        "13_titulo_der": title_right,
    }
    for i in range(5):
        table["%02d_destello_mama_%d" % (5 + i, i)] = (lambda s=mf[i]: s)
        table["%02d_destello_%d" % (14 + i, i)] = (lambda s=rf[i]: s)
    return table


def main():
    write_pictures(__doc__, makers(), ["Leckerli One", "Cherry Bomb"])


if __name__ == "__main__":
    main()
