#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp17.dat, the
championship's celebration: the stadium with its podium, the golden cup, a
strip of confetti, and each of the twelve runners on the top step holding
the cup high.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.

The champions are drawn at the size and scale of their running pictures
(assets/mp11/pictures.py, imported here), so a runner on the podium is the
runner of the race.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import characters  # noqa: E402
import layout  # noqa: E402
import props  # noqa: E402
from svgkit import (load_pictures, write_pictures,  # noqa: E402
                    OUTLINE, WHITE, SKY_DEEP, GRASS, GRASS_DEEP, TRACK, SUN, ORANGE,
                    BERRY, GRAPE, TEAL, MINT, SKIN, LINE, LINE_SMALL, f1, shade, light, mix, circle,
                    ellipse, path, rect, line, limb, text, document, polygon, star_d, heart_d)


RUNNERS = load_pictures("mp11")
W, H = 800, 600

# The scoreboard across the top: its frame, and the plain dark face where
# the game writes the title and the total (light letters).
BOARD = (10, 8, 790, 150)
FACE = (20, 18, 780, 140)

# The podium: each step's left and right edge and the line its feet stand
# on (the middle of the step's top face), first, second and third.
L = layout.read("race/celebration_layout.h")
STEPS = {1: (L.CELEBRATION_STEP_X0, L.CELEBRATION_STEP_X1, L.CELEBRATION_STEP_FEET),
         2: (168, L.CELEBRATION_STEP_X0, 428), 3: (L.CELEBRATION_STEP_X1, 632, 458)}
PODIUM_FLOOR = 572
TRACK_TOP = 470

# A champion: the runner's picture size grown upwards for the cup, the
# soles' lowest row, so that drawn at (step centre - 75, feet line - 218)
# the runner stands on the step.
CHAMP_W, CHAMP_H = 150, 220
CHAMP_SOLES = 217

# The loose cup and the confetti strip.
CUP_W, CUP_H = 100, 108
CONFETTI = 12
CONFETTI_COLORS = [BERRY, SUN, TEAL, MINT, ORANGE, GRAPE, SKY_DEEP, GRASS]

STAND = "#9FB4D8"        # the stands' seats, a soft blue-grey behind the crowd
STAND_DEEP = "#8299C4"
CROWD_LINE = mix(OUTLINE, STAND, 0.4)
SILVER = "#C9D3DC"
BRONZE = "#E0A86E"


# ------------------------------------------------------------ the stadium

def fan(cx, cy, s, rnd, tint):
    """One spectator seen over the row in front: head, hair or a cap, a
    shirt, and now and then both arms up or a little flag. Colours are
    mixed a little towards the stands, and the outlines softer, so the
    crowd stays behind the champion."""
    def m(c):
        return mix(c, tint, 0.38)
    skin = m(rnd.choice(SKIN))
    shirt = m(rnd.choice([BERRY, SUN, TEAL, MINT, ORANGE, GRAPE, SKY_DEEP, TRACK, WHITE]))
    out = ""
    kind = rnd.random()
    if kind < 0.28:
        for side in (-1, 1):
            out += limb([(cx + side * s * 0.5, cy + s * 1.1), (cx + side * s * 1.05, cy - s * 0.1),
                         (cx + side * s * 1.0, cy - s * 0.9)], s * 0.34, skin, LINE_SMALL)
    elif kind < 0.45:
        flag = m(rnd.choice([BERRY, SUN, TEAL, MINT, ORANGE, GRAPE]))
        fx = cx + s * 0.9
        out += line([(fx, cy + s * 0.8), (fx, cy - s * 1.6)], CROWD_LINE, 2)
        out += polygon([(fx, cy - s * 1.6), (fx + s * 1.3, cy - s * 1.25), (fx, cy - s * 0.9)], flag, CROWD_LINE,
                       1.5)
        out += limb([(cx + s * 0.45, cy + s * 1.1), (fx, cy + s * 0.5)], s * 0.34, skin, LINE_SMALL)
    out += rect(cx - s * 0.85, cy + s * 0.75, s * 1.7, s * 1.5, shirt, CROWD_LINE, LINE_SMALL, s * 0.5)
    out += circle(cx, cy, s * 0.82, skin, CROWD_LINE, LINE_SMALL)
    top = rnd.random()
    hair = m(rnd.choice(["#3B2A2F", "#8B4A2B", "#E0A030", "#2F2530", "#B0703A"]))
    if top < 0.3:
        cap = m(rnd.choice([BERRY, SUN, TEAL, MINT, ORANGE, GRAPE, SKY_DEEP]))
        out += path("M%s,%s Q%s,%s %s,%s Z" % (f1(cx - s * 0.82), f1(cy - s * 0.1), f1(cx), f1(cy - s * 1.3),
                                               f1(cx + s * 0.82), f1(cy - s * 0.1)), cap, CROWD_LINE, 1.5)
    else:
        out += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(cx - s * 0.82), f1(cy), f1(cx - s * 0.8), f1(cy - s * 0.95), f1(cx), f1(cy - s * 0.85),
            f1(cx + s * 0.8), f1(cy - s * 0.95), f1(cx + s * 0.82), f1(cy - s * 0.05)), hair, CROWD_LINE, 1.5)
    # a happy face: two dots and a smile
    out += circle(cx - s * 0.28, cy + s * 0.05, s * 0.1, CROWD_LINE, None)
    out += circle(cx + s * 0.28, cy + s * 0.05, s * 0.1, CROWD_LINE, None)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - s * 0.3), f1(cy + s * 0.35), f1(cx), f1(cy + s * 0.6),
                                         f1(cx + s * 0.3), f1(cy + s * 0.35)), None, CROWD_LINE, 1.5)
    return out


def stands():
    """The stands behind the track: tiers of seats full of cheering
    spectators, from under the scoreboard down to the barrier."""
    out = rect(0, 140, W, 250, STAND, None)
    rnd = random.Random(17)
    rows = [(176, 8.5), (204, 9.0), (233, 9.5), (263, 10.0), (294, 10.5), (326, 11.0), (359, 11.5)]
    for i, (y, s) in enumerate(rows):
        out += rect(0, y + s * 0.9, W, 34, STAND_DEEP if i % 2 else STAND, None)
        out += line([(-5, y + s * 0.9), (W + 5, y + s * 0.9)], shade(STAND, 0.8), 2)
        x = -8 + (i % 2) * 14 + rnd.uniform(0, 6)
        while x < W + 12:
            out += fan(x, y, s, rnd, STAND)
            x += s * 2.6 + rnd.uniform(0, 6)
    return out


def barrier():
    """The low wall in front of the stands: bright panels with stars and
    hearts (no words), the top edge at y 384."""
    out = rect(-5, 384, W + 10, 40, WHITE, OUTLINE, LINE)
    cols = [BERRY, SUN, TEAL, MINT, ORANGE, GRAPE]
    for i in range(10):
        x0 = i * 80
        c = cols[i % len(cols)]
        out += rect(x0 + 4, 388, 72, 32, c, OUTLINE, LINE_SMALL, 5)
        out += rect(x0 + 8, 391, 64, 5, light(c, 0.4), None, 0, 2)
        if i % 2:
            out += path(star_d(x0 + 40, 405, 10, 0.45), WHITE, OUTLINE, 1.5)
        else:
            out += path(heart_d(x0 + 40, 405, 7), WHITE, OUTLINE, 1.5)
    return out


def ground():
    """The infield grass and the track in front of the podium, with its
    lane lines and the chequered finish line."""
    out = rect(0, 424, W, TRACK_TOP - 424, GRASS, None)
    out += rect(0, 424, W, 6, shade(GRASS), None)
    for x in range(12, W, 46):
        out += path("M%s,%s l3,-7 l3,7 l3,-9 l3,9" % (f1(x), f1(462 - (x % 3) * 4)), None, GRASS_DEEP, 2)
    out += rect(0, TRACK_TOP, W, H - TRACK_TOP, TRACK, None)
    out += rect(0, TRACK_TOP, W, 5, WHITE, None)
    out += line([(-5, TRACK_TOP - 0.5), (W + 5, TRACK_TOP - 0.5)], OUTLINE, 3)
    for y in (520, 570):
        out += rect(0, y, W, 4, WHITE, None)
    # the finish line, slanting across the track by the podium's left
    for r in range(7):
        for c in range(3):
            col = OUTLINE if (r + c) % 2 == 0 else WHITE
            y0 = TRACK_TOP + 5 + r * 18.6
            x0 = 92 - r * 9 + c * 12
            out += polygon([(x0, y0), (x0 + 12, y0), (x0 + 12 - 9, y0 + 18.6), (x0 - 9, y0 + 18.6)], col, None, 0)
    return out


def flagpole(x, top, bottom, color, wave, left):
    """A tall pole with a big pennant flying from it."""
    out = rect(x - 4, top, 8, bottom - top, "#8D99AE", OUTLINE, LINE_SMALL, 3)
    out += circle(x, top - 3, 7, SUN, OUTLINE, LINE_SMALL)
    d = -1 if left else 1
    fl = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f1(x), f1(top + 6), f1(x + d * 40), f1(top - 4 + wave), f1(x + d * 60), f1(top + 18 - wave),
        f1(x + d * 96), f1(top + 26), f1(x + d * 60), f1(top + 36 + wave), f1(x + d * 40), f1(top + 52 - wave),
        f1(x), f1(top + 54)))
    out += path(fl, color, OUTLINE, LINE)
    out += path("M%s,%s C%s,%s %s,%s %s,%s" % (
        f1(x + d * 8), f1(top + 22), f1(x + d * 36), f1(top + 16 + wave), f1(x + d * 56), f1(top + 32 - wave),
        f1(x + d * 76), f1(top + 30)), None, light(color, 0.5), 4)
    out += path(star_d(x + d * 30, top + 30, 9, 0.45), WHITE, OUTLINE, 1.5)
    return out


def bunting(x0, y0, x1, y1, sag, n, flag=18):
    """A string of little triangular flags sagging between two points."""
    def at(t):
        return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
    out = path("M%s,%s Q%s,%s %s,%s" % (f1(x0), f1(y0), f1((x0 + x1) / 2), f1((y0 + y1) / 2 + sag * 2),
                                         f1(x1), f1(y1)), None, OUTLINE, 2)
    cols = [BERRY, SUN, TEAL, MINT, ORANGE, GRAPE]
    for i in range(n):
        t0, t1 = (i + 0.15) / n, (i + 0.85) / n
        a, b = at(t0), at(t1)
        mid = at((t0 + t1) / 2)
        out += polygon([a, b, (mid[0], mid[1] + flag)], cols[i % len(cols)], OUTLINE, LINE_SMALL)
    return out


def rays(cx, cy, r, color, n=16):
    """Soft rays of light behind the winner."""
    out = ""
    for k in range(n):
        if k % 2:
            continue
        a0 = math.radians(k * 360.0 / n)
        a1 = math.radians((k + 1) * 360.0 / n)
        out += polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                        (cx + r * math.cos(a1), cy + r * math.sin(a1))], color, None, 0,
                       'fill-opacity="0.42"')
    return out


def step(n):
    """One step of the podium: its top face, the front with its number."""
    x0, x1, feet = STEPS[n]
    color = {1: SUN, 2: SILVER, 3: BRONZE}[n]
    top = feet - 8
    front = feet + 8
    out = rect(x0, front, x1 - x0, PODIUM_FLOOR - front, color, OUTLINE, LINE)
    out += rect(x0 + 3, front + 3, 16, PODIUM_FLOOR - front - 6, light(color, 0.3), None)
    out += rect(x1 - 22, front + 3, 19, PODIUM_FLOOR - front - 6, shade(color, 0.88), None)
    out += rect(x0, front, x1 - x0, PODIUM_FLOOR - front, "none", OUTLINE, LINE)
    out += rect(x0 - 4, top, x1 - x0 + 8, front - top, light(color, 0.45), OUTLINE, LINE, 5)
    cx = (x0 + x1) / 2
    size = {1: 64, 2: 52, 3: 48}[n]
    ny = front + (PODIUM_FLOOR - front) * 0.42 + size * 0.36
    out += circle(cx, ny - size * 0.36, size * 0.62, light(color, 0.25), OUTLINE, LINE_SMALL)
    out += text(cx, ny, str(n), size, "Cherry Bomb", WHITE, stroke=OUTLINE, width=6)
    return out


def podium():
    out = ellipse(400, PODIUM_FLOOR + 4, 250, 12, shade(TRACK, 0.8), None)
    for n in (2, 3, 1):
        out += step(n)
    # laurel sprigs on the winner's step
    x0, x1, feet = STEPS[1]
    for side in (-1, 1):
        bx = 400 + side * 50
        for k in range(4):
            ly = feet + 56 + k * 12
            out += ellipse(bx + side * (k * 4), ly, 9, 4.5, GRASS_DEEP, OUTLINE, 1.5,
                           'transform="rotate(%d,%s,%s)"' % (side * -35, f1(bx + side * k * 4), f1(ly)))
    return out


def scoreboard():
    """The big screen across the top, in the race's colours: a sunny frame
    with bulbs round a plain dark face for the game's text."""
    defs = ('<linearGradient id="scr" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#1B2A52"/><stop offset="1" stop-color="#22356A"/></linearGradient>')
    x0, y0, x1, y1 = BOARD
    out = rect(x0, y0, x1 - x0, y1 - y0, SUN, OUTLINE, LINE, 22)
    out += rect(x0 + 4, y0 + 4, x1 - x0 - 8, 6, light(SUN, 0.45), None, 0, 3)
    fx0, fy0, fx1, fy1 = FACE
    out += rect(fx0, fy0, fx1 - fx0, fy1 - fy0, "url(#scr)", OUTLINE, LINE, 14)
    for i in range(24):
        bx = x0 + 26 + i * (x1 - x0 - 52) / 23.0
        out += circle(bx, y0 + 5, 3.2, (BERRY, WHITE, TEAL)[i % 3], OUTLINE, 1.5)
        out += circle(bx, y1 - 5, 3.2, (TEAL, WHITE, BERRY)[i % 3], OUTLINE, 1.5)
    return out, defs


def background():
    """PODIO_FONDO: the stadium at the finish, opaque."""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="#D6F1FF"/></linearGradient>' % SKY_DEEP)
    body = rect(0, 0, W, 200, "url(#sky)", None)
    body += stands()
    body += rays(400, 290, 340, light(SUN, 0.7), 24)
    # a soft spotlight round the winner's place
    for k in range(6):
        body += ellipse(400, 270, 130 - 12 * k, 118 - 12 * k, light(SUN, 0.82), None, 0, 'fill-opacity="0.2"')
    body += barrier()
    body += ground()
    body += bunting(44, 176, 290, 150, 22, 9)
    body += bunting(510, 150, 756, 176, 22, 9)
    body += flagpole(40, 170, 500, BERRY, 6, False)
    body += flagpole(760, 170, 500, TEAL, -6, True)
    body += podium()
    board, bdefs = scoreboard()
    body += board
    return document(W, H, body, None, defs + bdefs)


# ------------------------------------------------------------ the cup and the confetti

def cup():
    """TROFEO: the golden cup on its own, with a twinkle on the rim."""
    h = 96
    svg, _ = props.trophy(CUP_W / 2, CUP_H - 3, h)
    svg += props.sparkle(CUP_W / 2 + 25, CUP_H - 3 - h * 0.9, 8, WHITE, 0, core=False)
    return document(CUP_W, CUP_H, svg)


def confetti_strip():
    """CONFETI: eight pieces of confetti of eight colours, each inside a
    12 x 12 cell without touching its edges, side by side: piece k at
    x = 12 k."""
    body = ""
    for k, c in enumerate(CONFETTI_COLORS):
        cx, cy = k * CONFETTI + 6, 6
        kind = k % 8
        if kind == 0:
            shape = rect(cx - 4, cy - 2.5, 8, 5, c, OUTLINE, LINE_SMALL, 1.5)
        elif kind == 1:
            shape = circle(cx, cy, 4, c, OUTLINE, LINE_SMALL)
        elif kind == 2:
            shape = polygon([(cx - 4.5, cy + 4), (cx + 4.5, cy + 4), (cx, cy - 4.5)], c, OUTLINE, LINE_SMALL)
        elif kind == 3:
            shape = path(star_d(cx, cy + 0.5, 5.2, 0.5), c, OUTLINE, 1.6)
        elif kind == 4:
            d = "M%s,%s q1.25,-3.2 2.5,0 q1.25,3.2 2.5,0" % (f1(cx - 2.5), f1(cy))
            shape = path(d, None, OUTLINE, 2.6 + 2 * 1.3) + path(d, None, c, 2.6)
        elif kind == 5:
            shape = path(heart_d(cx, cy + 0.6, 4.2), c, OUTLINE, 1.6)
        elif kind == 6:
            shape = polygon([(cx, cy - 4.2), (cx + 3.8, cy), (cx, cy + 4.2), (cx - 3.8, cy)], c, OUTLINE, LINE_SMALL)
        else:
            shape = rect(cx - 2, cy - 4.2, 4, 8.4, c, OUTLINE, LINE_SMALL, 1.2,
                         'transform="rotate(30,%s,%s)"' % (f1(cx), f1(cy)))
        body += shape
    return document(CONFETTI * len(CONFETTI_COLORS), CONFETTI, body)


# ------------------------------------------------------------ the champions

def champion(name):
    """CAMPEON_n: the runner on the top step, the cup held high, at its
    running pictures' size; the hip centred, the soles' lowest row at
    CHAMP_SOLES."""
    height, _, _ = RUNNERS.runner_layout(name)
    f = characters.figure(name, "trophy", 0, 0, height)
    x0, _, x1, _ = f["box"]
    if characters.CHARACTERS[name]["body"] == "creature":
        hx = CHAMP_W / 2 - (x0 + x1) / 2
    else:
        hx = CHAMP_W / 2
    hx = min(max(hx, 2 - x0), CHAMP_W - 2 - x1)
    hy = CHAMP_SOLES + 1 - f["feet"]
    drawn = characters.figure(name, "trophy", hx, hy, height)
    return document(CHAMP_W, CHAMP_H, drawn["svg"])


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    table = {"00_podio_fondo": background, "01_trofeo": cup, "02_confeti": confetti_strip}
    for n, name in RUNNERS.RUNNERS.items():
        table["campeon_%02d_%s" % (n, name)] = (lambda a=name: champion(a))
    return table


def main():
    write_pictures(__doc__, makers(), ["Cherry Bomb"])


if __name__ == "__main__":
    main()
