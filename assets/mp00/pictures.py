#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp00.dat, Mom's kitchen:
the time bar, the register's digits, the cook's faces, the kitchen, the
sweat drop, the tick and the cross, the steam puff.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.

The faces are cut out of the kitchen itself, drawn again with another
expression, so that a face put over the kitchen lines up with it exactly.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import characters  # noqa: E402
import layout  # noqa: E402
import props  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, PAPER, SKY, SKY_DEEP, SUN, ORANGE, BERRY, GRAPE, TEAL,  # noqa: E402
                    MINT, GRASS_DEEP, EARTH, LINE, LINE_SMALL, f1, shade, light, mix, circle,
                    ellipse, path, rect, line, limb, group, text, document, reset_ids, check_fonts,
                    sparkle_d, heart_d)

W, H = 800, 600

# Where the kitchen draws over its background (screen pixels), as the
# kitchen's own layout says.
L = layout.read("kitchen/kitchen_layout.h", "kitchen/kitchen.h")
BILL = (L.KITCHEN_BILL_X, L.KITCHEN_BILL_Y, L.KITCHEN_BILL_W, L.KITCHEN_BILL_H)  # plain paper
FACE_AREA = (L.KITCHEN_FACE_AREA_X, L.KITCHEN_FACE_AREA_Y, L.KITCHEN_FACE_AREA_W, L.KITCHEN_FACE_AREA_H)
FACE_W, FACE_H = 200, 120
FACE_AT = (L.KITCHEN_FACE_CX - FACE_W // 2, L.KITCHEN_FACE_CY - FACE_H // 2)
AMBIENT_AT = (L.KITCHEN_AMBIENT_X, L.KITCHEN_AMBIENT_Y)
REGISTER = (L.KITCHEN_REGISTER_X, L.KITCHEN_REGISTER_Y, L.KITCHEN_REGISTER_W, L.KITCHEN_REGISTER_H)
DIGIT_W, DIGIT_H = L.KITCHEN_DIGIT_W, L.KITCHEN_DIGIT_H
UNITS_AT = (L.KITCHEN_UNITS_X, L.KITCHEN_DIGIT_Y)  # each further digit DIGIT_STEP to the left
BAR = (L.KITCHEN_BAR_X, L.KITCHEN_BAR_Y, L.KITCHEN_BAR_W, L.KITCHEN_BAR_H)
DROP_AT = (L.KITCHEN_DROP_X, L.KITCHEN_DROP_Y)  # slides 31 pixels down while it fades

WALL = "#FFF1DD"
WALL_LINE = "#F3E0C6"
WOOD = "#C98A55"
HATCH_IN = "#FBE3C4"
LCD = "#D4F2DC"
LCD_GHOST = "#C5E6CE"
LCD_INK = "#1F4A3A"
GLASS = "#EEF6FB"

# Mom in the serving hatch: the hip of her figure and its height, chosen so
# that her head is centred at about (550, 236) with a radius of 40.
MOM_HIP = (546.0, 342.0)
MOM_HEIGHT = 267.0


def face_pose(face):
    """A standing pose with a straight head, so that every face of Mom sits
    on the same head outline."""
    name = "kitchen_" + face
    characters.POSES[name] = dict(characters.POSES["stand"], head=0, face=face)
    return name


# ------------------------------------------------------------ the kitchen

def tiles(x0, y0, x1, y1, size):
    out = rect(x0, y0, x1 - x0, y1 - y0, WALL, None)
    x = x0 + size
    while x < x1:
        out += line([(x, y0), (x, y1)], WALL_LINE, 2)
        x += size
    y = y0 + size
    while y < y1:
        out += line([(x0, y), (x1, y)], WALL_LINE, 2)
        y += size
    return out


def bunting(x0, x1, y, sag):
    """A string of little flags across the top of the wall."""
    cols = [BERRY, SUN, TEAL, MINT, ORANGE, GRAPE]
    n = 13
    out = ""
    pts_ = []
    for i in range(n + 1):
        t = i / n
        pts_.append((x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)))
    out += line(pts_, OUTLINE, 2)
    for i in range(n):
        (ax, ay), (bx, by) = pts_[i], pts_[i + 1]
        mx, my = (ax + bx) / 2, (ay + by) / 2 + 26
        out += path("M%s,%s L%s,%s L%s,%s Z" % (f1(ax + 4), f1(ay + 1), f1(bx - 4), f1(by + 1), f1(mx), f1(my)),
                    cols[i % len(cols)], OUTLINE, LINE_SMALL)
    return out


def clipboard():
    """The board that holds the bill, and the long paper of the bill itself:
    plain paper from the bill area down past the bottom of the screen."""
    out = rect(10, 96, 380, 530, WOOD, OUTLINE, LINE, 16)
    out += rect(18, 104, 364, 520, light(WOOD, 0.18), None, 0, 12)
    # the paper, with a soft shadow on the right
    out += rect(22, 122, 360, 500, shade(WOOD, 0.8), None, 0, 4)
    out += rect(18, 116, 358, 500, PAPER, OUTLINE, LINE_SMALL, 3)
    # the bill's header: a chef's hat with a heart, and a dashed rule
    hx, hy = 197, 136
    out += path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f1(hx - 15), f1(hy + 10), f1(hx - 26), f1(hy + 2), f1(hx - 18), f1(hy - 14), f1(hx - 6), f1(hy - 9),
        f1(hx - 2), f1(hy - 20), f1(hx + 14), f1(hy - 18), f1(hx + 9), f1(hy - 7),
        f1(hx + 24), f1(hy - 10), f1(hx + 24), f1(hy + 8), f1(hx + 15), f1(hy + 10)), WHITE, OUTLINE, LINE_SMALL)
    out += rect(hx - 15, hy + 9, 30, 11, WHITE, OUTLINE, LINE_SMALL, 2)
    out += path(heart_d(hx, hy + 14, 4), BERRY, None)
    for side in (-1, 1):
        for k in range(3):
            cx = hx + side * (50 + 24 * k)
            out += circle(cx, hy + 6, 3.2, [SUN, TEAL, BERRY][k], None)
    for x in range(36, 360, 14):
        out += line([(x, 158), (x + 7, 158)], "#D8CFC4", 2)
    # the clip
    out += rect(140, 82, 120, 34, "#B8C4CE", OUTLINE, LINE, 8)
    out += rect(150, 88, 100, 10, light("#B8C4CE", 0.5), None, 0, 4)
    out += circle(200, 80, 9, "#B8C4CE", OUTLINE, LINE)
    out += circle(200, 80, 3.5, OUTLINE, None)
    return out


def utensils():
    """Ladle, spatula and whisk on a rail between the bill and the hatch."""
    out = rect(388, 168, 40, 8, shade(WOOD, 0.9), OUTLINE, LINE_SMALL, 4)
    steel = "#C9D3DC"
    # ladle
    out += line([(396, 176), (396, 182)], OUTLINE, 2)
    out += limb([(396, 182), (396, 244)], 4, steel, LINE_SMALL)
    out += path("M386,244 Q386,262 396,262 Q406,262 406,244 Z", steel, OUTLINE, LINE_SMALL)
    # spatula
    out += line([(418, 176), (418, 182)], OUTLINE, 2)
    out += limb([(418, 182), (418, 226)], 4, "#E07A5F", LINE_SMALL)
    out += rect(410, 226, 16, 26, steel, OUTLINE, LINE_SMALL, 4)
    out += line([(415, 232), (415, 246)], shade(steel, 0.8), 2)
    out += line([(421, 232), (421, 246)], shade(steel, 0.8), 2)
    return out


def hatch(face):
    """The serving hatch where Mom looks out: the face area is its inside."""
    x, y, w, h = FACE_AREA
    body = rect(x, y, w, h, HATCH_IN, None)
    # a shelf and two jars in the back of her kitchen
    body += rect(x, y + 50, w, 6, light(WOOD, 0.35), None)
    body += rect(x + 12, y + 24, 18, 26, light(TEAL, 0.5), OUTLINE, LINE_SMALL, 4)
    body += rect(x + 10, y + 20, 22, 7, BERRY, OUTLINE, LINE_SMALL, 3)
    body += rect(x + 36, y + 30, 16, 20, light(SUN, 0.4), OUTLINE, LINE_SMALL, 4)
    body += rect(x + 34, y + 26, 20, 6, GRASS_DEEP, OUTLINE, LINE_SMALL, 3)
    mom = characters.figure("mama", face_pose(face), MOM_HIP[0], MOM_HIP[1], MOM_HEIGHT)
    body += mom["svg"]
    # the pot on the stove at her side, its steam comes out now and then
    px, py = 484, 286
    body += rect(px - 30, py - 6, 60, 8, "#6D6875", OUTLINE, LINE_SMALL, 3)
    body += path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f1(px - 24), f1(py - 36), f1(px - 22), f1(py - 10), f1(px), f1(py - 4), f1(px + 22), f1(py - 10),
        f1(px + 24), f1(py - 36)), TEAL, OUTLINE, LINE)
    body += rect(px - 27, py - 40, 54, 7, light(TEAL, 0.3), OUTLINE, LINE_SMALL, 3)
    body += path("M%s,%s l-8,0" % (f1(px - 26), f1(py - 28)), None, OUTLINE, 4)
    body += path("M%s,%s l8,0" % (f1(px + 26), f1(py - 28)), None, OUTLINE, 4)
    body += path("M%s,%s Q%s,%s %s,%s" % (f1(px - 16), f1(py - 30), f1(px - 16), f1(py - 16),
                                         f1(px - 8), f1(py - 12)), None, light(TEAL, 0.5), 3)
    clip = '<clipPath id="hatch"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (x, y, w, h)
    out = "<defs>%s</defs>%s" % (clip, group(body, None, 'clip-path="url(#hatch)"'))
    # the frame around the opening: outside the face area only
    out += path("M%s,%s h%s v%s h%s Z M%s,%s v%s h%s v%s Z" % (
        f1(x - 12), f1(y - 12), f1(w + 24), f1(h + 12), f1(-(w + 24)),
        f1(x), f1(y), f1(h), f1(w), f1(-h)), WOOD, None, 0, 'fill-rule="evenodd"')
    out += rect(x - 12, y - 12, w + 24, h + 12, "none", OUTLINE, LINE, 6)
    out += rect(x - 1.5, y - 1.5, w + 3, h + 3, "none", shade(WOOD, 0.75), 3)
    # the sill below it, with the order bell
    out += rect(x - 22, y + h, w + 44, 16, light(WOOD, 0.2), OUTLINE, LINE, 5)
    bx, by = x + w - 4, y + h
    out += ellipse(bx, by + 1, 15, 4, "#8D99AE", OUTLINE, LINE_SMALL)
    out += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f1(bx - 12), f1(by - 1), f1(bx - 12), f1(by - 17), f1(bx), f1(by - 17), f1(bx + 12), f1(by - 17),
        f1(bx + 12), f1(by - 1)), SUN, OUTLINE, LINE_SMALL)
    out += circle(bx, by - 20, 3, SUN, OUTLINE, LINE_SMALL)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(bx - 7), f1(by - 5), f1(bx - 7), f1(by - 13), f1(bx - 1), f1(by - 14)),
                None, light(SUN, 0.6), 2.5)
    return out, mom


def seven_segments(ox, oy, digit, color, ghost=False):
    """One register digit in a 40 x 48 cell at (ox, oy), drawn as seven
    rounded bars, slanted a little like a real display."""
    segs = {
        "a": [(15, 6), (27, 6)], "b": [(29, 9), (29, 21)], "c": [(29, 27), (29, 39)],
        "d": [(15, 42), (27, 42)], "e": [(13, 27), (13, 39)], "f": [(13, 9), (13, 21)],
        "g": [(15, 24), (27, 24)],
    }
    lit = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc",
           7: "abc", 8: "abcdefg", 9: "abcdfg"}
    on = "abcdefg" if ghost else lit[digit]
    out = ""
    for s in on:
        (ax, ay), (bx, by) = segs[s]
        out += line([(ax, ay), (bx, by)], color, 5.5)
    return group(out, "translate(%s,%s) skewX(-5) translate(2,0)" % (f1(ox), f1(oy)))


def register():
    """The till on the counter; its display shows the number being typed."""
    out = ""
    # body
    out += path("M446,600 L458,452 Q460,440 472,440 L664,440 Q676,440 678,452 L690,600 Z",
                GRAPE, OUTLINE, LINE)
    out += path("M452,600 L462,456 Q463,446 474,446 L560,446 L540,600 Z", light(GRAPE, 0.15), None)
    # the display window
    x, y, w, h = REGISTER
    out += rect(x - 8, y - 8, w + 16, h + 16, OUTLINE, None, 0, 8)
    out += rect(x, y, w, h, LCD, None)
    for k in range(6):
        out += seven_segments(UNITS_AT[0] - L.KITCHEN_DIGIT_STEP * k, UNITS_AT[1], 8, LCD_GHOST, ghost=True)
    # keys under the display
    cols = [WHITE, WHITE, WHITE, SUN]
    for r in range(2):
        for c in range(4):
            kx, ky = 488 + c * 40, 532 + r * 34
            out += props.keycap(kx, ky, 32, 28, cols[c] if r == 0 else (MINT if c == 3 else WHITE))
    # a receipt curling out of the top
    out += path("M640,440 L640,418 Q640,410 648,410 L668,410 Q676,410 676,418 L676,440 Z", PAPER,
                OUTLINE, LINE_SMALL)
    out += line([(646, 420), (668, 420)], "#D8CFC4", 2)
    out += line([(646, 428), (662, 428)], "#D8CFC4", 2)
    return out


def bar_tube(full):
    """The time bar's tube, 84 x 360 at (0, 0): empty glass in the kitchen,
    filled in the bar picture. The colours run from calm mint at the top to
    berry at the bottom, so a bar nearly full looks urgent."""
    w, h = BAR[2], BAR[3]
    x0, x1 = 10, w - 10
    defs = ""
    if full:
        defs = ('<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.4" stop-color="%s"/>'
                '<stop offset="0.72" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                % (MINT, SUN, ORANGE, BERRY))
    body = ""
    inner = rect(x0, 4, x1 - x0, h - 8, "url(#fill)" if full else GLASS, OUTLINE, LINE, 22)
    body += inner
    if full:
        # a soft shade on the right, the shine on the left
        body += rect(x1 - 16, 14, 10, h - 28, "#000000", None, 0, 5, 'fill-opacity="0.08"')
        body += rect(x0 + 9, 18, 9, h - 40, WHITE, None, 0, 4.5, 'fill-opacity="0.55"')
        for i in range(9):
            cy = 30 + i * 38
            body += circle(x0 + 44 - (i % 2) * 14, cy, 3 + (i % 3), WHITE, None, 0, 'fill-opacity="0.45"')
    else:
        body += rect(x0 + 9, 18, 9, h - 40, WHITE, None, 0, 4.5)
    # the scale
    for i in range(1, 8):
        ty = 4 + i * (h - 8) / 8
        body += line([(x1 - 20, ty), (x1 - 6, ty)], OUTLINE if full else "#B7C6D1", 3)
    body += rect(x0, 4, x1 - x0, h - 8, "none", OUTLINE, LINE, 22)
    return body, defs


def timer_icon():
    """A round kitchen timer above the bar."""
    cx, cy = 750, 40
    out = rect(cx - 6, cy - 34, 12, 8, shade(BERRY), OUTLINE, LINE_SMALL, 2)
    out += circle(cx, cy, 27, BERRY, OUTLINE, LINE)
    out += circle(cx, cy, 20, WHITE, OUTLINE, LINE_SMALL)
    for a in range(0, 360, 45):
        p0 = (cx + 16 * math.sin(math.radians(a)), cy - 16 * math.cos(math.radians(a)))
        p1 = (cx + 19 * math.sin(math.radians(a)), cy - 19 * math.cos(math.radians(a)))
        out += line([p0, p1], OUTLINE, 2)
    out += line([(cx, cy), (cx, cy - 13)], OUTLINE, 3)
    out += line([(cx, cy), (cx + 9, cy + 5)], OUTLINE, 3)
    out += circle(cx - 10, cy - 12, 3, light(BERRY, 0.6), None)
    return out


def counter():
    """The wooden counter under the hatch, with Mom's pie."""
    out = rect(386, 352, 414, 248, light(WOOD, 0.1), OUTLINE, LINE)
    for x in (470, 570, 670):
        out += line([(x, 372), (x, 600)], shade(light(WOOD, 0.1), 0.88), 3)
    out += rect(380, 338, 420, 20, shade(WOOD, 0.92), OUTLINE, LINE, 6)
    out += props.pie(420, 322, 48)
    return out


def kitchen(face="happy", bar_full=False):
    """The whole kitchen, 800 x 600, with Mom showing `face` and the time
    bar empty or full."""
    body = tiles(0, 0, W, H, 40)
    # a soft band low on the wall
    body += rect(0, 330, W, 270, "#FCE6CC", None)
    body += bunting(0, 700, 6, 18)
    body += counter()
    body += clipboard()
    body += utensils()
    hatch_svg, mom = hatch(face)
    body += hatch_svg
    body += register()
    tube, defs = bar_tube(bar_full)
    body += group(tube, "translate(%d,%d)" % (BAR[0], BAR[1]))
    body += timer_icon()
    # the base the bar stands on
    body += rect(BAR[0] + 4, BAR[1] + BAR[3], BAR[2] - 8, 14, shade(BERRY), OUTLINE, LINE, 5)
    return body, defs, mom


def background():
    """4: the kitchen."""
    body, defs, _ = kitchen()
    return document(W, H, body, WALL, defs)


def face(expr, extra=""):
    """3, 5, 9, 11: Mom's face, cut out of the kitchen at the place the game
    draws it, so that it lines up with her in the hatch. Only the part
    inside the face area (which the game restores every frame) differs from
    the kitchen; below it the picture is the kitchen itself."""
    body, defs, _ = kitchen(expr)
    x, y = FACE_AT
    ax, ay, aw, ah = FACE_AREA
    body += group(extra, None, 'clip-path="url(#facearea)"')
    defs += '<clipPath id="facearea"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (ax, ay, aw, ah)
    return crop(body, defs, x, y, FACE_W, FACE_H)


def proud_extras():
    out = props.sparkle(618, 216, 8, SUN, 10)
    out += props.sparkle(624, 250, 6, TEAL, 0, core=False)
    out += props.heart(612, 276, 6, BERRY)
    return out


def worried_extras():
    # three little worry lines beside her head
    out = ""
    for x0, y0, x1, y1 in ((603, 210, 613, 200), (608, 222, 624, 218), (594, 202, 597, 190)):
        out += line([(x0, y0), (x1, y1)], OUTLINE, 3)
    return out


# ---------------------------------------------------------- the time bar

def crop(body, defs, x, y, w, h):
    """An SVG of part of the kitchen, on the same pixel grid as the whole."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">'
            '<defs>%s</defs>%s%s</svg>\n' % (w, h, x, y, w, h, defs, rect(0, 0, W, H, WALL, None), body))


def time_bar():
    """0: the bar full, cut out of the kitchen so that it matches the wall
    and the counter behind it; the game shows its top rows as time runs."""
    body, defs, _ = kitchen("happy", True)
    return crop(body, defs, BAR[0], BAR[1], BAR[2], BAR[3])


def unused():
    """1: not used by the game; a small heart keeps the positions."""
    return document(24, 24, props.heart(12, 12, 8, BERRY))


def digits():
    """2: the ten digits of the register display, 0 to 9 side by side."""
    body = "".join(seven_segments(DIGIT_W * d, 0, d, LCD_INK) for d in range(10))
    return document(DIGIT_W * 10, DIGIT_H, body)


def drop():
    """6: a sweat drop that slides down beside Mom's forehead."""
    w, h = 34, 30
    d = "M24,3 Q33,15 33,20 Q33,27 25,27 Q17,27 17,20 Q17,15 24,3 Z"
    body = path(d, "#9AD8FF", OUTLINE, LINE_SMALL)
    body += path("M21,17 Q21,21 24,23", None, WHITE, 2.5)
    return document(w, h, body)


def tick_frames():
    """7: a tick drawing itself in five frames, 38 x 37 each."""
    fw, fh = L.KITCHEN_RIGHT_W, L.KITCHEN_RIGHT_H
    pts_ = [(5, 20), (14, 30), (34, 6)]
    l1 = math.dist(pts_[0], pts_[1])
    l2 = math.dist(pts_[1], pts_[2])
    body = ""
    for k in range(5):
        t = (k + 1) / 5.0 * (l1 + l2)
        seg = [pts_[0]]
        if t <= l1:
            seg.append((pts_[0][0] + (pts_[1][0] - pts_[0][0]) * t / l1,
                        pts_[0][1] + (pts_[1][1] - pts_[0][1]) * t / l1))
        else:
            u = (t - l1) / l2
            seg.append(pts_[1])
            seg.append((pts_[1][0] + (pts_[2][0] - pts_[1][0]) * u, pts_[1][1] + (pts_[2][1] - pts_[1][1]) * u))
        g = limb(seg, 6, GRASS_DEEP, LINE_SMALL)
        body += group(g, "translate(%d,0)" % (fw * k))
    return document(fw * 5, fh, body)


def cross_frames():
    """10: a cross drawing itself in five frames, 30 x 27 each."""
    fw, fh = L.KITCHEN_WRONG_W, L.KITCHEN_WRONG_H
    a = [(6, 5), (24, 22)]
    b = [(24, 5), (6, 22)]
    body = ""
    for k in range(5):
        t = (k + 1) / 5.0 * 2
        strokes = [[a[0], (a[0][0] + (a[1][0] - a[0][0]) * min(t, 1), a[0][1] + (a[1][1] - a[0][1]) * min(t, 1))]]
        if t > 1:
            u = t - 1
            strokes.append([b[0], (b[0][0] + (b[1][0] - b[0][0]) * u, b[0][1] + (b[1][1] - b[0][1]) * u)])
        # both outlines first, so the strokes cross without a line between
        g = "".join(line(s_, OUTLINE, 5 + 2 * LINE_SMALL) for s_ in strokes)
        g += "".join(line(s_, BERRY, 5) for s_ in strokes)
        body += group(g, "translate(%d,0)" % (fw * k))
    return document(fw * 5, fh, body)


def ambient():
    """8: puffs of steam rising from the pot in the hatch, drawn at
    (457, 156); everything stays inside the face area, which the game
    restores every frame."""
    w, h = 80, 96
    body = ""
    for cx, cy, r in ((26, 70, 11), (36, 56, 13), (22, 40, 10), (34, 24, 9), (26, 12, 6)):
        body += circle(cx, cy, r + LINE_SMALL, OUTLINE, None)
    for cx, cy, r in ((26, 70, 11), (36, 56, 13), (22, 40, 10), (34, 24, 9), (26, 12, 6)):
        body += circle(cx, cy, r, WHITE, None)
    body += path("M20,58 Q24,50 32,50", None, "#E3EEF5", 3)
    body += path("M18,36 Q20,32 26,31", None, "#E3EEF5", 2.5)
    body += props.sparkle(58, 30, 7, SUN, 0, core=False)
    return document(w, h, body)


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    return {
        "00_barra": time_bar,
        "01_sin_uso": unused,
        "02_digitos": digits,
        "03_cara_bien": lambda: face("grin"),
        "04_fondo": background,
        "05_cara_mal": lambda: face("surprised", worried_extras()),
        "06_gota": drop,
        "07_bien": tick_frames,
        "08_ambiente": ambient,
        "09_cara_gana": lambda: face("joy", proud_extras()),
        "10_mal": cross_frames,
        "11_cara_pierde": lambda: face("sad"),
    }


def main():
    write_pictures(__doc__, makers(), ["Leckerli One", "Cherry Bomb"])


if __name__ == "__main__":
    main()
