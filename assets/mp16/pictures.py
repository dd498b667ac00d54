#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp16.dat, Mom's kitchen
for the full game: the evening rush (game type 2) and the bill with extras
(game type 3), each with its own kitchen and time bar, and the closing
screen of a completed kitchen game.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.

Both kitchens are the type 1 kitchen of datos/mp00.dat (drawn by
assets/mp00/pictures.py, imported here) with other things around the
places the game draws over. Mom's hatch and the wall just below it are
left exactly as they are there, so that the type 1 faces of mp00 drawn at
(450, 200) still line up with her.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import characters  # noqa: E402
import props  # noqa: E402
from svgkit import (load_pictures, write_pictures,  # noqa: E402
                    OUTLINE, WHITE, PAPER, SKY_DEEP, SUN, ORANGE, BERRY, GRAPE, TEAL,
                    MINT, GRASS_DEEP, LINE, LINE_SMALL, f1, shade, light, mix, circle, ellipse, path,
                    rect, line, limb, group, text, document, polygon, sparkle_d, heart_d, star_d)


K = load_pictures("mp00")
W, H = K.W, K.H
BAR = K.BAR
WOOD = K.WOOD
WALL = K.WALL

# The face pictures of mp00 are drawn at FACE_AT, FACE_W x FACE_H: inside
# this box both kitchens keep the type 1 kitchen's own pixels.
FACE_BOX = (K.FACE_AT[0], K.FACE_AT[1], K.FACE_AT[0] + K.FACE_W, K.FACE_AT[1] + K.FACE_H)

# Type 3's bill: one dish at y 220, the extras at 259 and 298, the total
# right-aligned at x 320 from y 454 under a ruled line.
TOTAL_RULE_Y = 440

# The closing screen's panel, where the game writes the total and the
# words: the paper inside the frame (x0, y0, x1, y1), plain.
PANEL = (196, 70, 604, 318)
# Where the game writes on it: plain paper, clear of the bow's tails.
TEXT_PANEL = (K.L.KITCHEN_SIGN_X0, K.L.KITCHEN_SIGN_Y0, K.L.KITCHEN_SIGN_X1, K.L.KITCHEN_SIGN_Y1)


# ------------------------------------------------------------ shared pieces

def counter_top():
    """The wooden counter under the hatch, as in the type 1 kitchen but
    with nothing on it: each kitchen puts its own things there."""
    out = rect(386, 352, 414, 248, light(WOOD, 0.1), OUTLINE, LINE)
    for x in (470, 570, 670):
        out += line([(x, 372), (x, 600)], shade(light(WOOD, 0.1), 0.88), 3)
    out += rect(380, 338, 420, 20, shade(WOOD, 0.92), OUTLINE, LINE, 6)
    return out


def bar_tube(full, stops, bubble):
    """The time bar's tube, 84 x 360 at (0, 0), as in the type 1 kitchen:
    empty glass in the kitchen, filled in the bar picture, from `stops`
    (four colours, calm at the top, urgent at the bottom, for the game
    shows the bar's top rows as time runs); bubble(x, y, r) draws the
    little things that float in it."""
    if not full:
        return K.bar_tube(False)
    w, h = BAR[2], BAR[3]
    x0, x1 = 10, w - 10
    defs = ('<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.4" stop-color="%s"/>'
            '<stop offset="0.72" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % stops)
    body = rect(x0, 4, x1 - x0, h - 8, "url(#fill)", OUTLINE, LINE, 22)
    body += rect(x1 - 16, 14, 10, h - 28, "#000000", None, 0, 5, 'fill-opacity="0.08"')
    body += rect(x0 + 9, 18, 9, h - 40, WHITE, None, 0, 4.5, 'fill-opacity="0.55"')
    for i in range(9):
        body += bubble(x0 + 44 - (i % 2) * 14, 30 + i * 38, 3 + (i % 3))
    for i in range(1, 8):
        ty = 4 + i * (h - 8) / 8
        body += line([(x1 - 20, ty), (x1 - 6, ty)], OUTLINE, 3)
    body += rect(x0, 4, x1 - x0, h - 8, "none", OUTLINE, LINE, 22)
    return body, defs


def star_bubble(x, y, r):
    """An evening twinkle floating in the rush's bar."""
    return path(sparkle_d(x, y, r + 2.5, 0.32), WHITE, None, 0, 'fill-opacity="0.7"')


def coin_bubble(x, y, r):
    """A little coin floating in the extras' bar."""
    return (circle(x, y, r + 1.5, light(SUN, 0.45), shade(SUN, 0.8), 1.5)
            + circle(x - r * 0.3, y - r * 0.3, r * 0.35, WHITE, None))


def bar_and_timer(bar_full, base_color, stops, bubble):
    tube, defs = bar_tube(bar_full, stops, bubble)
    out = group(tube, "translate(%d,%d)" % (BAR[0], BAR[1]))
    out += K.timer_icon()
    out += rect(BAR[0] + 4, BAR[1] + BAR[3], BAR[2] - 8, 14, base_color, OUTLINE, LINE, 5)
    return out, defs


def coin(cx, cy, r, color=SUN):
    """A gold coin seen face on, with a rim and a little star."""
    out = circle(cx, cy, r, color, OUTLINE, LINE_SMALL)
    out += circle(cx, cy, r * 0.68, None, shade(color, 0.82), max(1.2, r * 0.14))
    out += path(star_d(cx, cy + r * 0.04, r * 0.38, 0.48), light(color, 0.55), None)
    return out


def coin_edge(cx, cy, r, color=SUN):
    """A coin lying flat: an ellipse with its edge showing."""
    out = ellipse(cx, cy + r * 0.22, r, r * 0.42, shade(color, 0.8), OUTLINE, LINE_SMALL)
    out += ellipse(cx, cy, r, r * 0.42, color, OUTLINE, LINE_SMALL)
    out += ellipse(cx - r * 0.2, cy - r * 0.08, r * 0.4, r * 0.14, light(color, 0.5), None)
    return out


def ticket(cx, top, w, h, rot, seed, pin=None):
    """An order ticket: a slip of paper with scribbled lines and a little
    dish drawn on it, hanging from top; pin: a pushpin colour."""
    rnd = random.Random(seed)
    body = path("M%s,%s L%s,%s L%s,%s %s Z" % (
        f1(-w / 2), f1(0), f1(w / 2), f1(0), f1(w / 2), f1(h),
        " ".join("L%s,%s" % (f1(w / 2 - (k + 0.5) * w / 5), f1(h - (3 if k % 2 == 0 else 0)))
                 for k in range(5))), PAPER, OUTLINE, LINE_SMALL)
    body += rect(-w / 2 + 1, 1, w - 2, 5, light(rnd.choice([BERRY, TEAL, MINT, ORANGE]), 0.35), None)
    y = 13
    while y < h - 8:
        ln = rnd.uniform(0.4, 0.75) * w
        body += line([(-w / 2 + 5, y), (-w / 2 + 5 + ln, y)], "#B9AFA6", 2)
        y += 7
    body += circle(w / 2 - 7, h - 12, 4, rnd.choice([SUN, BERRY, MINT, TEAL]), OUTLINE, 1.5)
    if pin:
        body += circle(0, 3, 4, pin, OUTLINE, 1.5)
        body += circle(-1.2, 1.8, 1.3, light(pin, 0.6), None)
    return group(body, "translate(%s,%s) rotate(%s)" % (f1(cx), f1(top), f1(rot)))


# ------------------------------------------------------------ the evening rush

EVENING = "#FFB774"      # the sunset's warm light on the wall
DUSK = mix(GRAPE, SKY_DEEP, 0.35)
DUSK_WALL = "#F49A7A"    # the top of the wall, where the evening is deepest


def evening_light():
    """The sunset's light on the wall: 2-pixel bands from a deep warm tint
    at the top to nothing at y 300, then rings of glow round the window
    (centred on it, out to 200 pixels: never below the hatch's sill)."""
    out = ""
    steps = 150
    for k in range(steps):
        t = k / float(steps)
        a = 0.6 * (1 - t) ** 1.6
        out += rect(0, 2 * k, W, 2, mix(DUSK_WALL, EVENING, min(1.0, t * 1.6)), None, 0, 0,
                    'fill-opacity="%.3f"' % a)
    for k in range(28):
        out += circle(628, 98, 200 - 7 * k, EVENING, None, 0, 'fill-opacity="0.024"')
    return out


def string_lights(x0, x1, y, sag):
    """A string of round bulbs glowing warm across the top of the wall."""
    n = 15
    pts_ = []
    for i in range(n + 1):
        t = i / n
        pts_.append((x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)))
    out = line(pts_, OUTLINE, 2)
    cols = [SUN, BERRY, TEAL, ORANGE, MINT, GRAPE]
    for i in range(1, n):
        bx, by = pts_[i]
        c = cols[i % len(cols)]
        out += circle(bx, by + 15, 13, light(c, 0.55), None, 0, 'fill-opacity="0.35"')
        out += rect(bx - 3.5, by - 1, 7, 7, "#8D99AE", OUTLINE, 1.5, 1.5)
        out += ellipse(bx, by + 14, 6.5, 8.5, c, OUTLINE, LINE_SMALL)
        out += ellipse(bx - 2, by + 11, 2, 3, light(c, 0.7), None)
    return out


def sunset_window(x0, y0, x1, y1):
    """A window on the wall: the sun going down behind the town's roofs,
    curtains tied back at the sides."""
    w, h = x1 - x0, y1 - y0
    defs = ('<linearGradient id="dusk" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
            '<stop offset="0.8" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (DUSK, BERRY, ORANGE, SUN))
    out = ""
    # the glass: sky, sun, roofs; clipped to the opening
    gx0, gy0, gx1, gy1 = x0 + 9, y0 + 9, x1 - 9, y1 - 9
    clip = '<clipPath id="glass"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>' % (
        f1(gx0), f1(gy0), f1(gx1 - gx0), f1(gy1 - gy0))
    sky = rect(gx0, gy0, gx1 - gx0, gy1 - gy0, "url(#dusk)", None)
    sx, sy = gx0 + (gx1 - gx0) * 0.62, gy1 - 14
    sky += circle(sx, sy, 20, light(SUN, 0.3), None)
    sky += circle(sx, sy, 14, light(SUN, 0.6), None)
    for k in range(3):
        yy = gy0 + 12 + k * 9
        xx = gx0 + 12 + k * 22
        sky += path("M%s,%s q6,-4 12,0 q6,-4 12,0" % (f1(xx), f1(yy)), None, light(BERRY, 0.5), 2)
    roofs = mix(GRAPE, OUTLINE, 0.45)
    d = "M%s,%s" % (f1(gx0 - 2), f1(gy1 + 2))
    xs = [(0, 18), (14, 18), (14, 8), (24, 2), (34, 8), (34, 20), (52, 20), (52, 12), (74, 12), (74, 24),
          (92, 24), (92, 6), (100, 0), (108, 6), (108, 22), (130, 22), (130, 14), (150, 14), (150, 26)]
    for dx, dy in xs:
        d += " L%s,%s" % (f1(gx0 + dx * (gx1 - gx0) / 150.0), f1(gy1 - 34 + dy))
    d += " L%s,%s Z" % (f1(gx1 + 2), f1(gy1 + 2))
    sky += path(d, roofs, None)
    for wx, wy in ((20, 14), (100, 12), (62, 18), (138, 20)):
        sky += rect(gx0 + wx * (gx1 - gx0) / 150.0 - 2.5, gy1 - 34 + wy + 2, 5, 5, SUN, None, 0, 1)
    out += "<defs>%s</defs>" % clip + group(sky, None, 'clip-path="url(#glass)"')
    # the frame and its cross bars
    frame = path("M%s,%s h%s v%s h%s Z M%s,%s v%s h%s v%s Z" % (
        f1(x0), f1(y0), f1(w), f1(h), f1(-w), f1(gx0), f1(gy0), f1(gy1 - gy0), f1(gx1 - gx0),
        f1(-(gy1 - gy0))), WOOD, None, 0, 'fill-rule="evenodd"')
    out += frame
    out += rect(x0, y0, w, h, "none", OUTLINE, LINE, 6)
    out += rect(gx0, gy0, gx1 - gx0, gy1 - gy0, "none", OUTLINE, LINE_SMALL)
    mx = (gx0 + gx1) / 2
    out += rect(mx - 3, gy0, 6, gy1 - gy0, WOOD, OUTLINE, LINE_SMALL)
    out += rect(x0 - 8, y1 - 4, w + 16, 10, light(WOOD, 0.15), OUTLINE, LINE, 4)
    # curtains tied back on both sides
    for side in (-1, 1):
        cx = x0 - 2 if side < 0 else x1 + 2
        d = ("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(cx - side * 4), f1(y0 - 8), f1(cx + side * 24), f1(y0 - 8),
            f1(cx + side * 10), f1(y0 + 34), f1(cx + side * 4), f1(y0 + 52),
            f1(cx + side * 14), f1(y1 - 12), f1(cx + side * 8), f1(y1 - 2),
            f1(cx - side * 10), f1(y1 - 14), f1(cx - side * 4), f1(y0 - 8)))
        out += path(d, light(BERRY, 0.15), OUTLINE, LINE_SMALL)
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx + side * 6), f1(y0 - 4), f1(cx + side * 2), f1(y0 + 26),
                                             f1(cx), f1(y0 + 46)), None, shade(light(BERRY, 0.15), 0.85), 3)
        out += ellipse(cx + side * 5, y0 + 52, 6, 4, SUN, OUTLINE, 1.5)
    # the curtain rod
    out += limb([(x0 - 16, y0 - 10), (x1 + 16, y0 - 10)], 4, "#8D99AE", LINE_SMALL)
    for ex in (x0 - 18, x1 + 18):
        out += circle(ex, y0 - 10, 4.5, SUN, OUTLINE, 1.5)
    return out, defs


def ticket_rail(x0, x1, y):
    """A steel rail with the evening's orders clipped to it."""
    steel = "#C9D3DC"
    out = ""
    rnd = random.Random(5)
    n = 4
    for i in range(n):
        cx = x0 + 22 + i * (x1 - x0 - 44) / (n - 1)
        out += ticket(cx, y + 2, 32, rnd.uniform(44, 58), rnd.uniform(-6, 6), 20 + i)
    out += rect(x0, y - 4, x1 - x0, 9, steel, OUTLINE, LINE_SMALL, 4)
    out += rect(x0 + 4, y - 2.5, x1 - x0 - 8, 2.5, light(steel, 0.6), None, 0, 1)
    for x in (x0 + 6, x1 - 6):
        out += circle(x, y, 2.5, shade(steel, 0.7), None)
    return out


def plate_stack(cx, base):
    """A stack of clean plates with a steaming bowl on top."""
    out = ""
    for k in range(4):
        y = base - 5 - k * 6
        out += ellipse(cx, y, 26, 6, WHITE, OUTLINE, LINE_SMALL)
        out += ellipse(cx, y - 1, 18, 3, "#E8F4FF", None)
    by = base - 30
    bowl = "M%s,%s Q%s,%s %s,%s Z" % (f1(cx - 18), f1(by), f1(cx), f1(by + 26), f1(cx + 18), f1(by))
    out += path(bowl, TEAL, OUTLINE, LINE)
    out += ellipse(cx, by, 18, 4.5, "#F4B860", OUTLINE, LINE_SMALL)
    out += circle(cx - 6, by - 0.5, 2.5, GRASS_DEEP, None) + circle(cx + 5, by, 2.2, BERRY, None)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - 11), f1(by + 5), f1(cx - 10), f1(by + 14), f1(cx - 2),
                                         f1(by + 16)), None, light(TEAL, 0.5), 2.5)
    for sx in (-7, 5):
        d = "M%s,%s q-5,-7 0,-13 q5,-6 0,-13" % (f1(cx + sx), f1(by - 6))
        out += path(d, None, "#C9D3DC", 3.5 + 2) + path(d, None, WHITE, 3.5)
    return out


def sill_plate(cx, y):
    """A plate with a slice of pie waiting on the hatch's sill."""
    out = ellipse(cx, y, 14, 4, WHITE, OUTLINE, LINE_SMALL)
    out += path("M%s,%s L%s,%s L%s,%s Z" % (f1(cx - 9), f1(y - 2), f1(cx + 9), f1(y - 2), f1(cx + 6), f1(y - 11)),
                "#F4B860", OUTLINE, LINE_SMALL)
    out += circle(cx + 5, y - 12, 2.6, BERRY, OUTLINE, 1.2)
    return out


def kitchen_rush(bar_full=False):
    """The kitchen at the evening rush, 800 x 600: the sun goes down in the
    window, warm lights glow across the wall, orders hang on a rail and
    are pinned above the bill, plates and bowls wait on the counter."""
    body = K.tiles(0, 0, W, H, 40)
    body += rect(0, 330, W, 270, "#FCE6CC", None)
    # evening light: warm at the top of the wall, nothing left by y 300,
    # and a glow round the window. Drawn as flat steps rather than
    # gradients, which render a shade differently in the bar's own picture.
    body += evening_light()
    win, defs = sunset_window(566, 58, 690, 138)
    body += win
    body += ticket_rail(398, 534, 64)
    body += counter_top()
    body += K.clipboard()
    # orders pinned above the bill, on the wall and the board's edge
    body += ticket(52, 40, 40, 62, -7, 1, BERRY) + ticket(98, 46, 36, 54, 5, 2, TEAL)
    body += ticket(300, 42, 38, 60, 6, 3, SUN) + ticket(346, 48, 34, 52, -4, 4, MINT)
    body += K.utensils()
    hatch_svg, _ = K.hatch("happy")
    body += hatch_svg
    body += sill_plate(432, 290)
    body += plate_stack(418, 340)
    body += K.register()
    bar, bdefs = bar_and_timer(bar_full, ORANGE, (SUN, ORANGE, BERRY, GRAPE), star_bubble)
    body += bar
    body += string_lights(-10, 704, 2, 20)
    return body, defs + bdefs


def background_rush():
    """FONDO_PRISA: the kitchen at the evening rush."""
    body, defs = kitchen_rush()
    return document(W, H, body, WALL, defs)


def bar_rush():
    """BARRA_PRISA: the rush's bar full, cut out of its kitchen."""
    body, defs = kitchen_rush(True)
    return K.crop(body, defs, BAR[0], BAR[1], BAR[2], BAR[3])


# ------------------------------------------------------------ the bill with extras

def percent_flags(x0, x1, y, sag):
    """The bunting of the type 1 kitchen, with a coin, a percent sign or a
    heart on every flag: tips, taxes and discounts."""
    cols = [BERRY, SUN, TEAL, MINT, ORANGE, GRAPE]
    n = 13
    pts_ = []
    for i in range(n + 1):
        t = i / n
        pts_.append((x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)))
    out = line(pts_, OUTLINE, 2)
    for i in range(n):
        (ax, ay), (bx, by) = pts_[i], pts_[i + 1]
        mx, my = (ax + bx) / 2, (ay + by) / 2 + 26
        c = cols[i % len(cols)]
        out += path("M%s,%s L%s,%s L%s,%s Z" % (f1(ax + 4), f1(ay + 1), f1(bx - 4), f1(by + 1), f1(mx), f1(my)),
                    c, OUTLINE, LINE_SMALL)
        cx, cy = mx, (ay + by) / 2 + 9
        mark = i % 3
        if mark == 0:
            out += text(cx, cy + 5, "%", 14, "Cherry Bomb", WHITE, stroke=OUTLINE, width=3)
        elif mark == 1:
            out += coin(cx, cy, 5.5, SUN if c != SUN else ORANGE)
        else:
            out += path(heart_d(cx, cy, 4.2), WHITE, OUTLINE, 1.5)
    return out


def percent_tag(x, y, rot):
    """A price tag with a percent sign, tied to the clip by a string."""
    body = path("M0,0 L30,0 Q36,0 36,6 L36,34 Q36,40 30,40 L0,40 L-14,20 Z", ORANGE, OUTLINE, LINE_SMALL)
    body += path("M2,4 L28,4", None, light(ORANGE, 0.5), 2.5)
    body += circle(-5, 20, 3.5, PAPER, OUTLINE, 1.5)
    body += text(17, 31, "%", 25, "Cherry Bomb", WHITE, stroke=OUTLINE, width=4)
    return group(body, "translate(%s,%s) rotate(%s)" % (f1(x), f1(y), f1(rot)))


def extras_header():
    """The bill's header with coins and a percent tag in place of the type 1
    kitchen's dots: painted over them, outside the bill area."""
    out = rect(30, 136, 130, 12, PAPER, None)
    out += rect(234, 136, 130, 12, PAPER, None)
    for k, cx in enumerate((150, 128, 106)):
        out += coin_edge(cx, 146 - 0 * k, 8)
    out += coin_edge(128, 139, 8)
    out += coin(84, 140, 8)
    out += path(heart_d(60, 141, 5), BERRY, OUTLINE, 1.5)
    out += coin(338, 141, 7) + path(heart_d(358, 141, 5), BERRY, OUTLINE, 1.5)
    return out


def total_rule():
    """The sum line above the bill's total: two thin rules on the paper,
    light enough that a mark drawn over them still reads."""
    out = line([(44, TOTAL_RULE_Y), (332, TOTAL_RULE_Y)], "#E2D8CC", 2)
    out += line([(44, TOTAL_RULE_Y + 5), (332, TOTAL_RULE_Y + 5)], "#E2D8CC", 2)
    return out


def tip_jar(cx, base, w):
    """A glass jar of coins, w wide, standing on base, with a heart on its
    label and a coin dropping in: the tips."""
    k = w / 44.0
    glass = "#DDF1FA"
    hw, top = 22 * k, base - 50 * k
    body = ("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f1(cx - hw), f1(top), f1(cx - hw), f1(base - 6 * k), f1(cx - hw), f1(base), f1(cx - hw + 7 * k), f1(base),
        f1(cx + hw - 7 * k), f1(base), f1(cx + hw), f1(base), f1(cx + hw), f1(base - 6 * k), f1(cx + hw), f1(top)))
    out = path(body, glass, OUTLINE, LINE)
    # coins heaped up inside
    for n, (dx, dy) in enumerate(((-11, -8), (3, -7), (13, -9), (-6, -15), (8, -17), (-13, -21), (1, -23),
                                  (11, -27))):
        out += coin_edge(cx + dx * k, base + dy * k, 7 * k, SUN if n % 3 else light(SUN, 0.2))
    out += path(body, "none", OUTLINE, LINE)
    out += path("M%s,%s L%s,%s" % (f1(cx - hw + 7 * k), f1(top + 6 * k), f1(cx - hw + 7 * k), f1(base - 12 * k)),
                None, WHITE, 3)
    # the lid band and a label with a heart
    out += rect(cx - hw - 3 * k, top - 8 * k, 2 * hw + 6 * k, 10 * k, GRASS_DEEP, OUTLINE, LINE_SMALL, 4 * k)
    out += rect(cx - 12 * k, top + 10 * k, 24 * k, 16 * k, PAPER, OUTLINE, LINE_SMALL, 3 * k)
    out += path(heart_d(cx, top + 18 * k, 4.5 * k), BERRY, OUTLINE, 1.2)
    # a coin on its way in
    out += coin(cx + 9 * k, top - 15 * k, 6.5 * k)
    return out


def offer_board(x0, y0, x1, y1):
    """A little board on the wall: a big percent sign in a starburst, the
    day's discount."""
    w, h = x1 - x0, y1 - y0
    out = rect(x0, y0, w, h, WOOD, OUTLINE, LINE, 8)
    out += rect(x0 + 7, y0 + 7, w - 14, h - 14, "#3E5C55", OUTLINE, LINE_SMALL, 4)
    cx, cy = x0 + w * 0.36, y0 + h / 2
    out += path(star_d(cx, cy, 26, 0.72, 12, 0), BERRY, OUTLINE, LINE_SMALL)
    out += text(cx, cy + 10, "%", 28, "Cherry Bomb", WHITE, stroke=OUTLINE, width=4)
    # chalk lines and a chalk coin beside it
    for k in range(3):
        yy = y0 + 22 + k * 13
        out += line([(x0 + w * 0.62, yy), (x0 + w * 0.62 + (30 - 8 * k), yy)], "#E6EFE9", 2.5)
    out += circle(x1 - 22, y1 - 19, 6, None, "#E6EFE9", 2)
    out += path("M%s,%s l%s,%s" % (f1(x0 + w / 2 - 6), f1(y0 - 2), f1(6), f1(-12)), None, OUTLINE, 2)
    out += path("M%s,%s l%s,%s" % (f1(x0 + w / 2 + 6), f1(y0 - 2), f1(-6), f1(-12)), None, OUTLINE, 2)
    out += circle(x0 + w / 2, y0 - 14, 3, "#8D99AE", OUTLINE, 1.5)
    return out


def kitchen_extras(bar_full=False):
    """The type 1 kitchen dressed for tips, taxes and discounts: percent
    flags, a board with the day's discount, coins and a percent tag on the
    bill's header, a tip jar on the counter, a sum line above the total."""
    body = K.tiles(0, 0, W, H, 40)
    body += rect(0, 330, W, 270, "#FCE6CC", None)
    body += percent_flags(0, 700, 6, 18)
    body += offer_board(520, 58, 662, 136)
    body += counter_top()
    body += K.clipboard()
    body += extras_header()
    body += total_rule()
    body += K.utensils()
    hatch_svg, _ = K.hatch("happy")
    body += hatch_svg
    body += tip_jar(418, 340, 46)
    body += K.register()
    body += line([(238, 84), (268, 98)], OUTLINE, 2)
    body += percent_tag(282, 92, 24)
    bar, defs = bar_and_timer(bar_full, MINT, (MINT, SUN, ORANGE, BERRY), coin_bubble)
    body += bar
    return body, defs


def background_extras():
    """FONDO_EXTRAS: the kitchen of the bill with extras."""
    body, defs = kitchen_extras()
    return document(W, H, body, WALL, defs)


def bar_extras():
    """BARRA_EXTRAS: its bar full, cut out of its kitchen."""
    body, defs = kitchen_extras(True)
    return K.crop(body, defs, BAR[0], BAR[1], BAR[2], BAR[3])


# ------------------------------------------------------------ the closing screen

def streamer(x0, y0, length, color, seed):
    """A paper streamer hanging in loose curls from (x0, y0)."""
    rnd = random.Random(seed)
    pts_ = []
    phase = rnd.uniform(0, math.pi)
    for k in range(40):
        t = k / 39.0
        pts_.append((x0 + 9 * math.sin(phase + t * 11) * (0.3 + t), y0 + t * length))
    out = line(pts_, OUTLINE, 8 + 2 * LINE_SMALL) + line(pts_, color, 8)
    # the lit edge of the paper, on the left of each curl
    out += line([(x - 2, y) for x, y in pts_], light(color, 0.45), 2)
    return out


def confetti_piece(cx, cy, kind, color, rot):
    if kind == 0:
        shape = rect(-6, -3.5, 12, 7, color, OUTLINE, LINE_SMALL, 1.5)
    elif kind == 1:
        shape = circle(0, 0, 4.5, color, OUTLINE, LINE_SMALL)
    elif kind == 2:
        shape = polygon([(-5, 4), (5, 4), (0, -5)], color, OUTLINE, LINE_SMALL)
    else:
        shape = path("M-7,0 q3.5,-5 7,0 q3.5,5 7,0", None, OUTLINE, 4.5 + 2 * LINE_SMALL)
        shape += path("M-7,0 q3.5,-5 7,0 q3.5,5 7,0", None, color, 4.5)
    return group(shape, "translate(%s,%s) rotate(%s)" % (f1(cx), f1(cy), f1(rot)))


def scatter_confetti(seed, boxes, count, avoid):
    rnd = random.Random(seed)
    cols = [BERRY, SUN, TEAL, MINT, ORANGE, GRAPE, SKY_DEEP]
    out = ""
    placed = 0
    tries = 0
    while placed < count and tries < count * 50:
        tries += 1
        bx0, by0, bx1, by1 = rnd.choice(boxes)
        x, y = rnd.uniform(bx0, bx1), rnd.uniform(by0, by1)
        if any(a0 - 10 <= x <= a1 + 10 and b0 - 10 <= y <= b1 + 10 for a0, b0, a1, b1 in avoid):
            continue
        out += confetti_piece(x, y, rnd.randrange(4), rnd.choice(cols), rnd.uniform(0, 180))
        placed += 1
    return out


def closing_panel():
    """The big sign where the game writes the total and the words: a
    wooden frame with rosettes at the corners round plain paper."""
    x0, y0, x1, y1 = PANEL
    out = rect(x0 - 18, y0 - 18, x1 - x0 + 36, y1 - y0 + 36, shade(WOOD, 0.85), None, 0, 22,
               'transform="translate(5,6)"')
    out += rect(x0 - 18, y0 - 18, x1 - x0 + 36, y1 - y0 + 36, WOOD, OUTLINE, LINE, 22)
    out += rect(x0 - 12, y0 - 12, x1 - x0 + 24, 6, light(WOOD, 0.35), None, 0, 3)
    out += rect(x0, y0, x1 - x0, y1 - y0, PAPER, OUTLINE, LINE, 10)
    # a ribbon bow on top and rosettes on the corners
    cx = (x0 + x1) / 2
    for side in (-1, 1):
        out += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(cx), f1(y0 - 18), f1(cx + side * 30), f1(y0 - 50), f1(cx + side * 44), f1(y0 - 30),
            f1(cx + side * 36), f1(y0 - 6), f1(cx), f1(y0 - 18)), BERRY, OUTLINE, LINE)
        out += path("M%s,%s L%s,%s L%s,%s Z" % (f1(cx + side * 4), f1(y0 - 14), f1(cx + side * 26),
                                                  f1(y0 + 14), f1(cx + side * 12), f1(y0 + 12)),
                    shade(BERRY), OUTLINE, LINE_SMALL)
    out += circle(cx, y0 - 18, 10, light(BERRY, 0.2), OUTLINE, LINE)
    for (rx, ry, c) in ((x0 - 14, y0 - 14, SUN), (x1 + 14, y0 - 14, TEAL), (x0 - 14, y1 + 14, MINT),
                        (x1 + 14, y1 + 14, ORANGE)):
        out += path(star_d(rx, ry, 15, 0.62, 8), c, OUTLINE, LINE_SMALL)
        out += circle(rx, ry, 6, light(c, 0.5), OUTLINE, 1.5)
    return out


def table_with_cake():
    """A table in the middle with the celebration cake and Mom's pie."""
    out = ""
    for lx in (322, 478):
        out += rect(lx - 7, 470, 14, 90, shade(WOOD, 0.85), OUTLINE, LINE, 4)
    # the table cloth, its hem in waves
    d = "M296,440 L504,440 L504,476 " + " ".join(
        "Q%s,%s %s,%s" % (f1(504 - 26 * k - 13), f1(490), f1(504 - 26 * (k + 1)), f1(476)) for k in range(8)) + " Z"
    out += path(d, PAPER, OUTLINE, LINE)
    out += path("M300,468 " + " ".join(
        "Q%s,%s %s,%s" % (f1(500 - 26 * k - 13), f1(480), f1(500 - 26 * (k + 1)), f1(468)) for k in range(8)),
        None, light(BERRY, 0.35), 3, 'transform="translate(0,0)"')
    for k in range(8):
        out += path(heart_d(491 - 26 * k, 456, 4), light(BERRY, 0.3), None)
    out += props.cake(392, 438, 124, BERRY)
    out += props.pie(482, 430, 40)
    out += props.sparkle(326, 356, 12, SUN, 0) + props.sparkle(462, 350, 9, TEAL, 15)
    return out


def closing_screen():
    """FIN_COCINA: a completed kitchen game. Mom and her little helper (the
    child who plays) jump for joy on either side of a table with a cake;
    streamers, bunting and confetti, and a big plain sign in the middle for
    the total and the words, which the game writes in its own fonts."""
    body = K.tiles(0, 0, W, H, 40)
    body += rect(0, 330, W, 270, "#FCE6CC", None)
    # the floor
    body += rect(-5, 548, W + 10, 60, light(WOOD, 0.3), OUTLINE, LINE)
    for x in range(-20, 860, 64):
        body += line([(x, 550), (x - 24, 600)], shade(light(WOOD, 0.3), 0.9), 2)
    # streamers hanging from the bunting's ends
    for x, c, ln, seed in ((16, BERRY, 150, 1), (48, SUN, 112, 2), (80, TEAL, 84, 3),
                           (720, MINT, 84, 4), (752, ORANGE, 112, 5), (784, GRAPE, 150, 6)):
        body += streamer(x, 20, ln, c, seed)
    body += K.bunting(0, 800, 4, 22)
    body += closing_panel()
    body += table_with_cake()
    mom = characters.fit("mama", "cheer_a", (10, 256, 186, 586))
    kid = characters.fit("ayudante", "cheer_a", (594, 318, 792, 586))
    body += mom["svg"] + kid["svg"]
    # twinkles and hearts round the two of them
    body += props.heart(34, 262, 10, BERRY) + props.sparkle(206, 420, 12, SUN, 10)
    body += props.sparkle(606, 352, 11, TEAL, 0) + props.heart(776, 340, 9, BERRY)
    px0, py0, px1, py1 = PANEL
    avoid = [(px0 - 36, py0 - 56, px1 + 36, py1 + 36), mom["box"], kid["box"], (290, 330, 510, 600),
             (0, 0, 800, 48)]
    body += scatter_confetti(7, [(0, 40, 800, 548)], 40, avoid)
    return document(W, H, body, WALL)


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    return {
        "00_fondo_prisa": background_rush,
        "01_barra_prisa": bar_rush,
        "02_fondo_extras": background_extras,
        "03_barra_extras": bar_extras,
        "04_fin_cocina": closing_screen,
    }


def main():
    write_pictures(__doc__, makers(), ["Leckerli One", "Cherry Bomb"])


if __name__ == "__main__":
    main()
