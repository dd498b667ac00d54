#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp09.dat, the race's
scenery: a park with a big score screen, its scrolling rows of hills, trees
and houses, the track, the finish line and the little bee that flies along.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.

The race draws the rows with their top-left corner at fixed heights plus a
small random amount (far row 175-204, middle row 220-249, near row 275-299),
so each row's picture stands on a band of the background that has one flat
colour there: its bottom edge melts into the background wherever it lands.
"""
import math
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import layout  # noqa: E402
import props  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, PAPER, SKY, SKY_DEEP, GRASS, GRASS_DEEP, TRACK, SUN,  # noqa: E402
                    ORANGE, BERRY, GRAPE, TEAL, MINT, LINE, LINE_SMALL, f1, shade, light, mix,
                    circle, ellipse, path, rect, polygon, line, group, shaded, document,
                    new_id, reset_ids)

W, H = 800, 600

# Bands of the background (screen y). Each row's picture ends inside one.
BOARD = (10, 8, 790, 198)        # the score screen's frame
SCREEN = (20, 18, 780, 188)      # its dark face, where the word and panel go
# The race writes its word and panel inside the face (the race's layout).
_L = layout.read("race/race_layout.h")
assert (SCREEN[0] <= _L.RACE_TEXT_X0 and SCREEN[1] <= _L.RACE_TEXT_Y0 and _L.RACE_TEXT_X1 <= SCREEN[2]
        and _L.RACE_TEXT_Y1 <= SCREEN[3]), "the score screen's face must hold the race's text"
FAR_TOP, FAR_FILL = 222, 258     # far ridge: silhouette from 222, flat below 258
MID_TOP, MID_FILL = 308, 332     # middle hills: silhouette from 308, flat below 332
MEADOW_TOP = 366                 # meadow (near trees stand here) down to the track
TRACK_TOP = 412                  # white edge line, then the contender's lane
LANE_LINE = 464                  # the line between the two lanes

FAR = mix(GRASS_DEEP, SKY, 0.45)
MID = mix(GRASS_DEEP, GRASS, 0.3)
MEADOW = GRASS
WOOD = "#A9744A"
ROOF = "#D7263D"
LEAF = "#5CC04A"


def blob(circles, color, width=LINE):
    """A round leafy shape: the union of circles with one outline around it
    (outlines first at double width, then the fills hide the inner half),
    shaded away from the light: each circle's lit part is a smaller circle
    shifted up-left inside it."""
    out = "".join(circle(x, y, r, "none", OUTLINE, width * 2) for x, y, r in circles)
    out += "".join(circle(x, y, r, shade(color), None) for x, y, r in circles)
    out += "".join(circle(x - r * 0.14, y - r * 0.14, r * 0.8, color, None) for x, y, r in circles)
    return out


def scaled(body, k):
    """Draws a picture designed at one size at k times that size, keeping
    the outlines' widths: what stands in the near row is drawn 124 high and
    shown 112 high."""
    body = re.sub(r'stroke-width="([0-9.]+)"', lambda m: 'stroke-width="%s"' % f1(float(m.group(1)) / k), body)
    return group(body, "scale(%s)" % repr(round(k, 5)))


NEAR_K = 112 / 124.0   # near-row pictures: 112 high, their feet at 387-411


def grass_tuft(x, y, s, color=MEADOW):
    """A little tuft of grass blades standing on y."""
    d = "M%s,%s" % (f1(x - s), f1(y))
    for k, (dx, hh) in enumerate(((-0.6, 0.9), (-0.15, 1.3), (0.3, 1.0), (0.75, 0.7))):
        d += " L%s,%s L%s,%s" % (f1(x + dx * s), f1(y - hh * s), f1(x + (dx + 0.25) * s), f1(y - 0.1 * s))
    d += " L%s,%s Z" % (f1(x + s), f1(y))
    return path(d, color, mix(OUTLINE, GRASS_DEEP, 0.45), 1.5)


# ------------------------------------------------------------ the rows

def near_tree():
    """0: the near row's tree, 112 high: top at 275-299, so its trunk
    stands at 387-411 on the meadow, just behind the track's edge."""
    w, h = 112, 112
    body = ""
    trunk = "M56,120 L58,70 Q54,58 46,52 L52,48 Q60,56 62,62 Q66,52 76,46 L80,50 Q70,60 69,72 L70,120 Z"
    body += shaded(lambda fi, st, wd, ex: path(trunk, fi, st, wd, ex), WOOD, 3, 0)
    crown = [(62, 40, 30), (36, 52, 24), (88, 52, 25), (50, 28, 22), (76, 26, 22), (62, 60, 22),
             (22, 66, 15), (102, 66, 15)]
    body += blob(crown, LEAF)
    # a few apples and a shine
    for x, y in ((40, 60), (84, 40), (70, 64), (98, 62), (52, 36)):
        body += circle(x, y, 4.2, BERRY, OUTLINE, LINE_SMALL)
        body += circle(x - 1.3, y - 1.3, 1.3, light(BERRY, 0.6), None)
    body += path("M34,34 Q44,18 60,14", None, light(LEAF, 0.45), 4)
    body += grass_tuft(50, 122, 10) + grass_tuft(78, 122, 8)
    return document(w, h, scaled(body, NEAR_K))


def pine_tree():
    """8: a second near-row tree (levels 2 and 7): a round-tiered pine."""
    w, h = 100, 112
    body = rect(49, 88, 12, 33, WOOD, OUTLINE, LINE)
    tiers = [(55, 92, 46, 26), (55, 66, 38, 24), (55, 42, 29, 22), (55, 20, 19, 17)]
    green = mix(GRASS_DEEP, "#2E7D4F", 0.5)
    for cx, base, hw, th in tiers:
        d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(cx - hw), f1(base), f1(cx - hw * 0.35), f1(base - th * 0.4), f1(cx), f1(base - th * 1.6),
            f1(cx + hw * 0.35), f1(base - th * 0.4), f1(cx + hw), f1(base),
            f1(cx), f1(base + 7), f1(cx - hw), f1(base))
        body += shaded(lambda fi, st, wd, ex, d=d: path(d, fi, st, wd, ex), green, hw * 0.28, 0)
    body += sparkle_star(55, 8, 7)
    body += grass_tuft(44, 122, 9) + grass_tuft(68, 122, 8)
    return document(w, h, scaled(body, NEAR_K))


def sparkle_star(cx, cy, r):
    return props.sparkle(cx, cy, r, SUN, 0, core=False)


def cottage():
    """9: a near-row house (levels 2 and 7): a little cottage with a red roof."""
    w, h = 120, 112
    body = ""
    body += rect(88, 18, 14, 30, light(ROOF, 0.2), OUTLINE, LINE, 2)   # chimney
    body += circle(100, 10, 5, WHITE, OUTLINE, LINE_SMALL) + circle(108, 4, 3.5, WHITE, OUTLINE, LINE_SMALL)
    walls = lambda fi, st, wd, ex: rect(16, 56, 98, 64, fi, st, wd, 4, ex)  # noqa: E731
    body += shaded(walls, PAPER, 14, 0)
    roof = "M6,60 L65,14 L124,60 Q124,66 118,66 L12,66 Q6,66 6,60 Z"
    body += shaded(lambda fi, st, wd, ex: path(roof, fi, st, wd, ex), ROOF, 10, 0)
    body += line([(30, 50), (65, 24), (100, 50)], light(ROOF, 0.35), 3)
    body += rect(28, 82, 22, 37, SKY_DEEP, OUTLINE, LINE, 3)          # door
    body += circle(45, 101, 2.2, SUN, None)
    body += rect(64, 76, 36, 26, light(SKY, 0.4), OUTLINE, LINE, 3)    # window
    body += line([(82, 77), (82, 101)], OUTLINE, 2) + line([(65, 89), (99, 89)], OUTLINE, 2)
    body += rect(61, 101, 42, 9, WOOD, OUTLINE, LINE_SMALL, 2)         # flower box
    for x, col in ((68, BERRY), (80, SUN), (92, GRAPE)):
        body += props.flower(x, 99, 4.2, col)
    body += grass_tuft(16, 122, 8) + grass_tuft(116, 122, 8)
    return document(w, h, group(scaled(body, NEAR_K), "translate(2,0)"))


def front_bush():
    """10: the front row's bush (levels 2, 3, 6, 7), its bottom on the line
    the row stands on; on level 6 the bushes overlap by 10 pixels into a hedge."""
    w, h = 112, 70
    body = blob([(56, 36, 26), (30, 46, 20), (82, 46, 20), (14, 56, 12), (98, 56, 12), (56, 54, 18)],
                mix(GRASS_DEEP, GRASS, 0.5))
    body += rect(4, 60, 104, 8, mix(GRASS_DEEP, GRASS, 0.5), None)
    body += path("M4,58 L4,67 L108,67 L108,58", None, OUTLINE, LINE)
    for x, y, col in ((36, 36, BERRY), (60, 24, SUN), (78, 40, GRAPE), (22, 54, SUN), (90, 56, BERRY),
                      (54, 52, TEAL)):
        body += props.flower(x, y, 4.5, col)
    return document(w, h, body)


def middle_row():
    """3: the middle row: two round trees and a bush on a green mound. Its
    top is at 220-249, so the mound's flat bottom (332-361) lies in the
    middle hills' flat colour."""
    w, h = 170, 112
    body = path("M0,112 L0,98 Q30,76 85,74 Q140,76 170,98 L170,112 Z", MID, None)
    body += path("M0,98 Q30,76 85,74 Q140,76 170,98", None, OUTLINE, LINE_SMALL)
    for cx, base, r, col in ((58, 86, 22, LEAF), (108, 82, 27, mix(LEAF, GRASS_DEEP, 0.5))):
        body += rect(cx - 4, base - r * 1.3, 8, r * 1.3, WOOD, OUTLINE, LINE_SMALL)
        body += blob([(cx, base - r * 1.6, r), (cx - r * 0.6, base - r * 1.25, r * 0.6),
                      (cx + r * 0.6, base - r * 1.25, r * 0.6)], col, LINE_SMALL)
    body += blob([(140, 88, 11), (152, 90, 9), (128, 91, 8)], mix(GRASS_DEEP, GRASS, 0.5), LINE_SMALL)
    body += props.flower(140, 84, 3, BERRY)
    return document(w, h, body)


def far_row():
    """4: the far row: a little farmhouse and two trees on a hill. Its top
    is at 175-204; nothing is drawn in its top 32 rows, so it stays clear
    of the score screen and its flags, and its flat bottom (275-304) lies
    in the far ridge's flat colour."""
    w, h = 160, 100
    ridge = mix(FAR, OUTLINE, 0.35)
    body = path("M0,100 L0,88 Q40,56 82,54 Q126,56 160,86 L160,100 Z", FAR, None)
    body += path("M0,88 Q40,56 82,54 Q126,56 160,86", None, ridge, LINE_SMALL)
    # house
    body += rect(62, 46, 30, 18, PAPER, ridge, LINE_SMALL, 1)
    body += path("M58,47 L77,34 L96,47 Z", mix(ROOF, FAR, 0.25), ridge, LINE_SMALL)
    body += rect(73, 53, 8, 11, mix(SKY_DEEP, FAR, 0.3), None)
    # trees
    for cx, base, r in ((40, 70, 10), (118, 66, 11)):
        body += rect(cx - 2, base - r * 1.4, 4, r * 1.4, mix(WOOD, FAR, 0.3), None)
        body += circle(cx, base - r * 1.5, r, mix(LEAF, FAR, 0.35), ridge, LINE_SMALL)
    return document(w, h, body)


# ------------------------------------------------------------ the ground

def ground_strip():
    """5: the ground, drawn at y 500 and once more one width to the right
    as it scrolls: the player's lane (the game paints the white lane marks
    at 35-40 over it), the track's white edge, and grass with flowers. It
    is 800 wide, so two strips always cover the screen, and what leaves on
    the right edge comes back on the left."""
    w, h = 800, 100
    rnd = random.Random(9)
    body = rect(0, 0, w, h, TRACK, None)
    # speckles of the rubber track: show the ground rushing by
    for _ in range(170):
        x, y = rnd.uniform(0, w), rnd.uniform(3, 58)
        col = shade(TRACK, 0.88) if rnd.random() < 0.6 else light(TRACK, 0.18)
        rx = rnd.uniform(2, 4.5)
        for dx in (-w, 0, w):
            body += ellipse(x + dx, y, rx, rx * 0.55, col, None)
    body += rect(0, 60, w, 7, shade(TRACK, 0.82), None)           # the track's edge in shade
    body += rect(0, 66, w, 5, WHITE, None)                        # white edge line
    body += line([(-5, 66), (w + 5, 66)], OUTLINE, 2)
    body += rect(0, 71, w, 29, MEADOW, None)
    body += line([(-5, 71.5), (w + 5, 71.5)], OUTLINE, 2)
    body += rect(0, 73, w, 5, shade(MEADOW), None)
    # tufts and flowers along the grass, every 100 px with a little variety
    cols = [BERRY, SUN, GRAPE, WHITE, TEAL, ORANGE, BERRY, SUN]
    for i in range(8):
        x0 = i * 100
        for dx in (-w, 0, w):
            body += grass_tuft(x0 + 22 + dx, 96, 7, light(MEADOW, 0.1))
            body += grass_tuft(x0 + 74 + dx, 92, 6, light(MEADOW, 0.1))
            body += props.flower(x0 + 48 + dx, 86 + (i % 3) * 3, 4.5, cols[i])
    return document(w, h, body, TRACK)


def finish_line():
    """2: the finish line, drawn at y 490 on the track: a checkered band
    slanting across the player's lane to the bottom of the screen (110
    high). The runner who reaches it first cheers just past it."""
    w, h = 96, 110
    sq = 11.0
    top_x, bot_x = 50.0, 12.0      # left edge of the band at the top and bottom
    bw = 3 * sq                    # three columns of squares
    rows = int(math.ceil(h / sq))

    def x_at(y):
        return top_x + (bot_x - top_x) * y / h

    band = [(x_at(0) - 5, 0), (x_at(0) + bw + 5, 0), (x_at(h) + bw + 5, h), (x_at(h) - 5, h)]
    body = polygon(band, WHITE, OUTLINE, LINE)
    for r in range(rows):
        y0, y1 = r * sq, min(h, (r + 1) * sq)
        for c in range(3):
            if (r + c) % 2:
                continue
            pts_ = [(x_at(y0) + c * sq, y0), (x_at(y0) + (c + 1) * sq, y0),
                    (x_at(y1) + (c + 1) * sq, y1), (x_at(y1) + c * sq, y1)]
            body += polygon(pts_, OUTLINE, None, 0)
    body += polygon(band, "none", OUTLINE, LINE)
    return document(w, h, body)


# ------------------------------------------------------------ the bee

def bee(worried):
    """6 and 7: Zumbi the bee, who flies a figure-eight over the track;
    worried (raised brows, wobbly mouth, a drop of sweat) while the
    player stumbles."""
    w, h = 60, 52
    body = ""
    # wings behind, light and a little see-through looking (drawn opaque)
    wing = mix(WHITE, SKY, 0.45)
    flap = -8 if worried else 0
    body += ellipse(17, 12 + flap * 0.3, 9, 13, wing, OUTLINE, LINE_SMALL,
                    'transform="rotate(%s,17,18)"' % (-30 + flap))
    body += ellipse(26, 11 + flap * 0.3, 10, 14, light(wing, 0.4), OUTLINE, LINE_SMALL,
                    'transform="rotate(%s,26,20)"' % (18 - flap))
    # stinger and body
    body += path("M8,29 L2,31 L8,34 Z", OUTLINE, OUTLINE, 1.5)
    body += striped_body()
    # head
    body += circle(40, 27, 11, SUN, OUTLINE, LINE_SMALL)
    body += circle(37, 24, 5, light(SUN, 0.45), None)
    # antennae
    for (xa, ya), (xb, yb) in (((39, 17), (38, 7)), ((45, 18), (50, 9))):
        body += path("M%s,%s Q%s,%s %s,%s" % (f1(xa), f1(ya), f1((xa + xb) / 2 - 2), f1((ya + yb) / 2),
                                             f1(xb), f1(yb)), None, OUTLINE, 1.8)
        body += circle(xb, yb, 2.6, OUTLINE, None)
    # face, looking ahead (right)
    if worried:
        body += ellipse(42, 25, 3.2, 4.2, WHITE, OUTLINE, 1.5) + ellipse(48.5, 25, 2.8, 4.0, WHITE, OUTLINE, 1.5)
        body += circle(42.6, 25.8, 1.6, OUTLINE, None) + circle(49, 25.8, 1.5, OUTLINE, None)
        body += path("M38.5,19.5 Q41,17 44,18.5", None, OUTLINE, 1.8)
        body += path("M46.5,18.5 Q49,17 51.5,19", None, OUTLINE, 1.8)
        body += path("M42,33 Q43.5,31 45,33 Q46.5,35 48,33", None, OUTLINE, 1.6)
        body += path("M55,13 Q51.5,19 54,21.5 Q57.5,21 57,17 Q56.5,15 55,13 Z", light(TEAL, 0.45), OUTLINE, 1.2)
    else:
        body += ellipse(42, 25, 2.6, 3.6, OUTLINE, None) + ellipse(48.5, 25, 2.3, 3.4, OUTLINE, None)
        body += circle(41.4, 23.8, 1.0, WHITE, None) + circle(48, 23.8, 0.9, WHITE, None)
        body += path("M42,31 Q45.5,35 49,31", None, OUTLINE, 1.8)
    body += ellipse(38, 30, 2.6, 1.6, mix(SUN, BERRY, 0.5), None)
    return document(w, h, group(body, "translate(1,4)"))


def striped_body():
    """The bee's striped body: a yellow oval with two dark stripes kept
    inside it by a clip path, then its outline."""
    cid = new_id("b")
    shape = ellipse(22, 30, 16, 12, "#000", None)
    out = '<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, shape)
    inner = ellipse(22, 30, 16, 12, shade(SUN), None)
    inner += ellipse(20, 28, 14, 10, SUN, None)
    inner += rect(13, 14, 6, 32, OUTLINE, None) + rect(24, 14, 6, 32, OUTLINE, None)
    out += group(inner, None, 'clip-path="url(#%s)"' % cid)
    out += ellipse(22, 30, 16, 12, "none", OUTLINE, LINE_SMALL)
    return out


# ------------------------------------------------------------ the background

def bunting(x0, y0, x1, y1, sag, n, flag=16):
    """A string of little triangular flags sagging between two points."""
    def at(t):
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
        return x, y
    d = "M%s,%s Q%s,%s %s,%s" % (f1(x0), f1(y0), f1((x0 + x1) / 2), f1((y0 + y1) / 2 + sag * 2), f1(x1), f1(y1))
    out = path(d, None, OUTLINE, 2)
    cols = [BERRY, SUN, TEAL, MINT, ORANGE, GRAPE]
    for i in range(n):
        t0, t1 = (i + 0.15) / n, (i + 0.85) / n
        a, b = at(t0), at(t1)
        m = at((t0 + t1) / 2)
        out += polygon([a, b, (m[0], m[1] + flag)], cols[i % len(cols)], OUTLINE, LINE_SMALL)
    return out


def background():
    """1: the park, 800x600, opaque everywhere. The score screen across the
    top is plain dark blue where the word, the typed line and the panel go
    (white, yellow and grey text all read on it). Level 8 draws its star
    field first and this picture over it: the park covers the stars, as
    any other level's background would."""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="#D6F1FF"/></linearGradient>'
            '<linearGradient id="scr" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#1B2A52"/><stop offset="1" stop-color="#22356A"/></linearGradient>'
            % SKY_DEEP)
    body = rect(0, 0, W, 340, "url(#sky)", None)
    # clouds in the sky between the screen and the hills
    for cx, cy, cw in ((70, 246, 90), (318, 236, 70), (520, 250, 96), (742, 240, 74)):
        body += props.cloud(cx, cy, cw)
    # the screen's posts, behind the hills
    for px in (150, 650):
        body += rect(px - 9, 190, 18, 80, "#8A93A8", OUTLINE, LINE)
        body += rect(px - 9, 190, 6, 80, light("#8A93A8", 0.3), None)
        body += rect(px - 9, 190, 18, 80, "none", OUTLINE, LINE)
    # far ridge, flat below FAR_FILL
    ridge = mix(FAR, OUTLINE, 0.35)
    # (every band's outline path starts and ends off the screen, so no
    # stroke runs down the screen's edges)
    d = ("M-10,%d C60,%d 120,%d 190,%d C260,%d 330,%d 410,%d C480,%d 560,%d 630,%d C700,%d 760,%d 810,%d "
         "L810,%d L-10,%d Z" % (FAR_TOP + 20, FAR_TOP - 4, FAR_TOP + 2, FAR_TOP + 18, FAR_TOP + 30, FAR_TOP,
                              FAR_TOP + 14, FAR_TOP + 26, FAR_TOP + 2, FAR_TOP + 12, FAR_TOP + 24,
                              FAR_TOP + 6, FAR_TOP + 16, MID_FILL + 20, MID_FILL + 20))
    body += path(d, FAR, ridge, LINE_SMALL)
    # middle hills, flat below MID_FILL
    d = ("M-10,%d C90,%d 180,%d 270,%d C360,%d 440,%d 540,%d C630,%d 720,%d 810,%d L810,%d L-10,%d Z"
         % (MID_TOP + 14, MID_TOP - 2, MID_TOP + 4, MID_TOP + 18, MID_TOP + 26, MID_TOP, MID_TOP + 12,
            MID_TOP + 24, MID_TOP + 2, MID_TOP + 10, MEADOW_TOP + 20, MEADOW_TOP + 20))
    body += path(d, MID, OUTLINE, LINE_SMALL)
    # the meadow
    d = "M-10,%d C200,%d 420,%d 600,%d C700,%d 760,%d 810,%d L810,%d L-10,%d Z" % (
        MEADOW_TOP + 4, MEADOW_TOP - 4, MEADOW_TOP + 6, MEADOW_TOP, MEADOW_TOP - 4, MEADOW_TOP + 2,
        MEADOW_TOP, TRACK_TOP + 4, TRACK_TOP + 4)
    body += path(d, MEADOW, OUTLINE, LINE)
    for fx, fy, col in ((30, 392, BERRY), (118, 404, SUN), (230, 386, GRAPE), (296, 408, WHITE),
                        (388, 394, BERRY), (470, 410, SUN), (560, 390, TEAL), (650, 404, BERRY),
                        (732, 392, SUN), (778, 410, GRAPE)):
        body += props.flower(fx, fy, 4, col)
    # the track: the contender's lane, the line between lanes, the player's
    # lane (the ground strip covers it from y 500)
    body += rect(0, TRACK_TOP, W, H - TRACK_TOP, TRACK, None)
    body += rect(0, TRACK_TOP + 5, W, 8, shade(TRACK, 0.9), None)
    body += rect(0, TRACK_TOP, W, 5, WHITE, None)
    body += line([(-5, TRACK_TOP - 0.5), (W + 5, TRACK_TOP - 0.5)], OUTLINE, 3)
    body += rect(0, LANE_LINE, W, 4, WHITE, None)
    # the score screen: a sunny frame with bulbs, the calm dark face
    x0, y0, x1, y1 = BOARD
    body += rect(x0, y0, x1 - x0, y1 - y0, SUN, OUTLINE, LINE, 22)
    body += rect(x0 + 4, y0 + 4, x1 - x0 - 8, 6, light(SUN, 0.45), None, 0, 3)
    sx0, sy0, sx1, sy1 = SCREEN
    body += rect(sx0, sy0, sx1 - sx0, sy1 - sy0, "url(#scr)", OUTLINE, LINE, 14)
    for i in range(24):
        bx = x0 + 26 + i * (x1 - x0 - 52) / 23.0
        col = (BERRY, WHITE, TEAL)[i % 3]
        body += circle(bx, y0 + 5, 3.2, col, OUTLINE, 1.5)
    # bolts on the frame's corners
    for bx, by in ((x0 + 10, y1 - 9), (x1 - 10, y1 - 9)):
        body += circle(bx, by, 3, shade(SUN, 0.75), None)
    # little flags along the screen's bottom edge (they end by y 207,
    # above anything of the far row)
    body += bunting(40, 196, 760, 196, 0, 30, 10)
    return document(W, H, body, None, defs)


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
MAKERS = {
    "00_arbol": near_tree,
    "01_fondo": background,
    "02_meta": finish_line,
    "03_fila_media": middle_row,
    "04_fila_lejana": far_row,
    "05_suelo": ground_strip,
    "06_abeja": lambda: bee(False),
    "07_abeja_susto": lambda: bee(True),
    "08_arbol_pino": pine_tree,
    "09_casita": cottage,
    "10_arbusto": front_bush,
}


def main():
    write_pictures(__doc__, MAKERS)


if __name__ == "__main__":
    main()
