#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp14.dat, the
character-selection screen: the twelve runners' thumbnails (highlighted and
plain), the two titles, the background with its world map, and each
runner's large picture and "chosen" picture, from the character model in
tools/art.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.
"""
import os
import sys

from PIL import ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import layout  # noqa: E402
import props  # noqa: E402
import worldmap  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, PAPER, SKY, SKY_DEEP, GRASS_DEEP, SUN, ORANGE, BERRY,  # noqa: E402
                    GRAPE, TEAL, MINT, LINE, LINE_SMALL, f1, shade, light, mix, circle, ellipse,
                    path, rect, polygon, line, group, shaded, text, document, new_id, reset_ids,
                    check_fonts, star_d)

# Roster index -> the model's name.
ROSTER = ["alienin", "pablo", "calvin", "gustav", "nino", "monique", "boni", "eric", "sofia",
          "hadji", "khafu", "nessy"]
# Each character's colour: the same as the badges of their race portraits.
BADGE = {"pablo": SUN, "calvin": SKY_DEEP, "gustav": SKY, "nino": TEAL, "alienin": GRAPE,
         "boni": SUN, "eric": SUN, "sofia": BERRY, "hadji": MINT, "khafu": GRASS_DEEP,
         "nessy": SKY_DEEP, "monique": SKY_DEEP}

# Screen places (the selection screen draws at these).
L = layout.read("race/select_layout.h")
THUMB_W, THUMB_H = 100, 105
THUMB_X = L.SELECT_THUMB_X
THUMB_Y = L.SELECT_THUMB_Y
BIG_AT = (L.SELECT_BIG_X, L.SELECT_BIG_Y)  # the large pictures' top-left corner
BIG_W, BIG_H = 300, 264          # the character stands on the podium at y 400
PODIUM_TOP = 400
NAME_AT = (L.SELECT_NAME_X, L.SELECT_NAME_Y)  # the name, centred, 25 px
MAP = (212, 140, 792, 360)       # the world map's panel
TRAY = (150, 362, 792, 594)      # the thumbnails' tray
PLATE = (24, 404, 166, 452)      # the name's plate, in front of the podium and the tray

FONT_DIR = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf"

OCEAN = "#A9DDF6"
LAND = "#A6DB7C"
ICE = "#F3FAFF"
COAST = mix(OUTLINE, GRASS_DEEP, 0.35)
STAGE = light(GRAPE, 0.82)


def thumb_place(i):
    return THUMB_X[i % 6], THUMB_Y[i // 6]


# ------------------------------------------------------------ thumbnails

def portrait_figure(name, pose, cx, cy, r_child, r_creature):
    """The character drawn so that its head (radius r) is centred at
    (cx, cy); Nessy shows her head on its long neck, to the right."""
    creature = characters.CHARACTERS[name]["body"] == "creature"
    r = r_creature if creature else r_child
    if creature:
        cx, cy = cx + r * 0.9, cy - r * 1.0
    ref = characters.figure(name, pose, 0, 0, 100)
    s = r / ref["head"][2]
    return characters.figure(name, pose, cx - ref["head"][0] * s, cy - ref["head"][1] * s, 100 * s)


def thumbnail(name, highlighted):
    """2i (highlighted) and 2i+1 (plain): a rounded card with the runner's
    head and shoulders. Both cards have the same shape and are opaque inside
    it, so the highlighted card covers the plain one it is drawn over."""
    w, h = THUMB_W, THUMB_H
    color = BADGE[name]
    outer = (1.5, 1.5, w - 3, h - 3)
    body = ""
    if highlighted:
        body += rect(*outer, SUN, OUTLINE, LINE, 15)
        inner = (7, 7, w - 14, h - 14)
        bg = light(color, 0.35)
    else:
        inner = outer
        bg = light(color, 0.62)
    clip = new_id("t")
    body += '<defs><clipPath id="%s">%s</clipPath></defs>' % (clip, rect(*inner, "#000", None, 0, 12))
    scene = rect(*inner, bg, None, 0, 12)
    # soft rays behind the head
    cx, cy = w / 2, h * 0.48
    for k in range(0, 12, 2):
        scene += group(path("M%s,%s L%s,%s L%s,%s Z" % (f1(cx), f1(cy), f1(cx - 14), f1(cy - 80),
                                                        f1(cx + 14), f1(cy - 80)), light(bg, 0.3), None),
                       "rotate(%d,%s,%s)" % (k * 30 + 15, f1(cx), f1(cy)))
    pose = "hello" if highlighted else "stand"
    scene += portrait_figure(name, pose, cx - 2, cy + 2, 24 if highlighted else 23, 14)["svg"]
    body += group(scene, None, 'clip-path="url(#%s)"' % clip)
    if highlighted:
        body += rect(*inner, "none", OUTLINE, LINE_SMALL, 12)
        body += props.sparkle(12, 12, 9, WHITE, 0)
        body += props.sparkle(w - 11, h - 12, 8, WHITE, 10)
    else:
        body += rect(*outer, "none", OUTLINE, LINE, 15)
    return document(w, h, body)


# ------------------------------------------------------------ large pictures

def stand_at(name, pose, cx, feet_y, max_w, max_h):
    """The character as large as fits max_w x max_h, centred on cx, its
    soles on feet_y."""
    ref = characters.figure(name, pose, 0, 0, 100)
    x0, y0, x1, _ = ref["box"]
    s = min(max_w / (x1 - x0), max_h / (ref["feet"] - y0))
    return characters.figure(name, pose, cx - (x0 + x1) / 2 * s, feet_y - ref["feet"] * s, 100 * s)


def big(name, chosen):
    """27 + 2i and 28 + 2i, drawn at (-50, 140): the runner standing on the
    podium (feet at y 400 on the screen, centred over the name) saying hello,
    or cheering with twinkles around when chosen. The left 50 columns are
    off the screen and stay empty; nothing reaches the tray of thumbnails."""
    w, h = BIG_W, BIG_H
    ox, oy = BIG_AT
    cx = NAME_AT[0] - ox
    feet = PODIUM_TOP - oy
    body = ""
    if chosen:
        for x, y, s, col, rot in ((78, 40, 15, SUN, 10), (232, 30, 12, BERRY, 0), (70, 150, 11, TEAL, -8),
                                  (236, 128, 14, SUN, 6), (196, 8, 9, MINT, 0), (98, 96, 8, GRAPE, 12)):
            body += props.sparkle(x, y, s, col, rot)
        for x, y, r, col in ((120, 14, 4, BERRY), (226, 76, 3.5, MINT), (62, 96, 3.5, GRAPE),
                             (240, 196, 4, ORANGE), (66, 214, 3.5, SUN)):
            body += circle(x, y, r, col, OUTLINE, LINE_SMALL)
    pose = "cheer_a" if chosen else "hello"
    body += stand_at(name, pose, cx, feet, 160, 250)["svg"]
    return document(w, h, body)


# ------------------------------------------------------------ titles

TITLES = {"en": "Choose your runner", "es": "Elige a tu corredor"}
TITLE_SIZE = 50


def title(lang):
    """24 (English) and 25 (Spanish), drawn at (18, 15) and (15, 15): the
    title in Cherry Bomb, each word in its own colour with a dark rim."""
    words = TITLES[lang].split(" ")
    font = ImageFont.truetype(FONT_DIR, TITLE_SIZE)
    space = font.getlength(" ")
    cols = [BERRY, ORANGE, TEAL, GRAPE]
    x = 6.0
    body = ""
    for k, wd in enumerate(words):
        body += text(x, 56, wd, TITLE_SIZE, "Cherry Bomb", cols[k % len(cols)], anchor="start",
                     stroke=OUTLINE, width=8)
        x += font.getlength(wd) + space
    width = int(x - space + 12)
    return document(width, 76, body)


# ------------------------------------------------------------ the background

def proj_path(points):
    pts_ = [worldmap.project(lon, lat) for lon, lat in points]
    return "M" + " L".join("%s,%s" % (f1(x), f1(y)) for x, y in pts_) + " Z"


def world_map():
    x0, y0, x1, y1 = MAP
    clip = new_id("m")
    out = '<defs><clipPath id="%s">%s</clipPath></defs>' % (clip, rect(x0, y0, x1 - x0, y1 - y0, "#000",
                                                                        None, 0, 16))
    inner = rect(x0, y0, x1 - x0, y1 - y0, OCEAN, None)
    grid = light(OCEAN, 0.35)
    for lon in range(-180, 181, 30):
        gx, _ = worldmap.project(lon, 0)
        inner += line([(gx, y0), (gx, y1)], grid, 1.2)
    for lat in (-30, 0, 30, 60):
        _, gy = worldmap.project(0, lat)
        inner += line([(x0, gy), (x1, gy)], grid, 1.2)
    for name_, kind, points in worldmap.LAND:
        d = proj_path(points)
        fill = LAND if kind == "land" else ICE
        inner += path(d, fill, COAST, 1.6)
    for name_, points in worldmap.SEAS:
        inner += path(proj_path(points), OCEAN, COAST, 1.4)
    # little waves in open water
    for lon, lat in ((-40, 35), (-150, 30), (160, 25), (65, 5), (-30, 5), (-140, 5), (175, 45)):
        wx, wy = worldmap.project(lon, lat)
        inner += path("M%s,%s q4,-4 8,0 q4,4 8,0" % (f1(wx - 8), f1(wy)), None, light(OCEAN, 0.55), 2)
    out += group(inner, None, 'clip-path="url(#%s)"' % clip)
    out += rect(x0, y0, x1 - x0, y1 - y0, "none", OUTLINE, LINE, 16)
    return out


def trophy(cx, base, s):
    """A golden cup for the championship, standing on base."""
    gold = SUN
    out = rect(cx - s * 0.45, base - s * 0.22, s * 0.9, s * 0.22, "#8A5A3C", OUTLINE, LINE, 4)
    out += rect(cx - s * 0.3, base - s * 0.34, s * 0.6, s * 0.13, shade(gold), OUTLINE, LINE, 3)
    out += rect(cx - s * 0.08, base - s * 0.55, s * 0.16, s * 0.22, gold, OUTLINE, LINE)
    for side in (-1, 1):
        out += path("M%s,%s C%s,%s %s,%s %s,%s" % (
            f1(cx + side * s * 0.32), f1(base - s * 1.05), f1(cx + side * s * 0.72), f1(base - s * 1.1),
            f1(cx + side * s * 0.66), f1(base - s * 0.7), f1(cx + side * s * 0.2), f1(base - s * 0.7)),
            None, OUTLINE, s * 0.1 + 2 * LINE) + path("M%s,%s C%s,%s %s,%s %s,%s" % (
                f1(cx + side * s * 0.32), f1(base - s * 1.05), f1(cx + side * s * 0.72), f1(base - s * 1.1),
                f1(cx + side * s * 0.66), f1(base - s * 0.7), f1(cx + side * s * 0.2), f1(base - s * 0.7)),
            None, gold, s * 0.1)
    cup = "M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f1(cx - s * 0.42), f1(base - s * 1.2), f1(cx + s * 0.42), f1(base - s * 1.2),
        f1(cx + s * 0.42), f1(base - s * 0.62), f1(cx), f1(base - s * 0.55),
        f1(cx - s * 0.42), f1(base - s * 0.62), f1(cx - s * 0.42), f1(base - s * 1.2))
    out += shaded(lambda fi, st, wd, ex: path(cup, fi, st, wd, ex), gold, s * 0.12, 0)
    out += path(star_d(cx, base - s * 0.92, s * 0.15, 0.45), WHITE, None)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - s * 0.3), f1(base - s * 1.08), f1(cx - s * 0.32),
                                         f1(base - s * 0.8), f1(cx - s * 0.16), f1(base - s * 0.68)),
                None, light(gold, 0.6), 3)
    return out


def globe(cx, cy, r):
    """A small globe beside the country lines."""
    out = circle(cx, cy, r, OCEAN, OUTLINE, LINE_SMALL)
    out += path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (
        f1(cx - r * 0.6), f1(cy - r * 0.5), f1(r * 0.4), f1(-r * 0.3), f1(r * 0.7), f1(0),
        f1(r * 0.1), f1(r * 0.5), f1(-r * 0.3), f1(r * 0.8), f1(-r * 0.4), f1(-r * 0.1), f1(-r * 0.4),
        f1(-r * 0.5)), LAND, OUTLINE, 1.4)
    out += path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s Z" % (
        f1(cx + r * 0.25), f1(cy + r * 0.05), f1(r * 0.45), f1(-r * 0.2), f1(r * 0.5), f1(r * 0.3),
        f1(-r * 0.1), f1(r * 0.45), f1(-r * 0.45), f1(r * 0.3)), LAND, OUTLINE, 1.4)
    out += circle(cx - r * 0.4, cy - r * 0.45, r * 0.15, WHITE, None)
    return out


def background():
    """26: the screen behind everything: a warm paper sky, the world map
    with the pointers' countries, the tray of thumbnail slots, and the
    podium whose plate carries the name. Calm where the game writes: the
    title's corner, the country lines, the name's plate."""
    w, h = 800, 600
    defs = ('<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFF8E6"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (light(SKY, 0.55), light(SUN, 0.55), light(SUN, 0.8)))
    body = rect(0, 0, w, h, "url(#paper)", None)
    # the spotlight on the podium
    body += polygon([(60, 136), (130, 136), (176, PODIUM_TOP), (14, PODIUM_TOP)], "url(#beam)", None, 0)
    body += world_map()
    # the podium: its top (the runner stands at y 400) and its body; the
    # tray stands in front of its right edge
    body += rect(14, PODIUM_TOP + 2, 162, h - PODIUM_TOP + 10, ORANGE, OUTLINE, LINE, 0)
    body += rect(14, PODIUM_TOP + 2, 30, h - PODIUM_TOP + 10, light(ORANGE, 0.25), None)
    body += rect(14, PODIUM_TOP + 2, 162, h - PODIUM_TOP + 10, "none", OUTLINE, LINE, 0)
    body += ellipse(95, PODIUM_TOP + 2, 81, 12, light(ORANGE, 0.35), OUTLINE, LINE)
    body += path(star_d(95, 520, 34, 0.48), SUN, OUTLINE, LINE)
    body += path(star_d(91, 516, 12, 0.48), light(SUN, 0.6), None)
    # tray and slots
    tx0, ty0, tx1, ty1 = TRAY
    tray = light(TEAL, 0.72)
    body += rect(tx0, ty0, tx1 - tx0, ty1 - ty0, tray, OUTLINE, LINE, 18)
    for i in range(12):
        sx, sy = thumb_place(i)
        body += rect(sx + 1.5, sy + 1.5, THUMB_W - 3, THUMB_H - 3, shade(tray, 0.92), None, 0, 15)
        body += rect(sx + 4, sy + 4, THUMB_W - 8, THUMB_H - 8, "none", shade(tray, 0.75), 2.5, 13,
                     'stroke-dasharray="8 6"')
        body += text(sx + THUMB_W / 2, sy + 70, "?", 44, "Cherry Bomb", light(tray, 0.5),
                     stroke=shade(tray, 0.75), width=4)
    # the name's plate hangs in front of the tray's edge: the longest names
    # (about 130 wide, centred at x 95) reach x 160
    px0, py0, px1, py1 = PLATE
    body += rect(px0, py0, px1 - px0, py1 - py0, PAPER, OUTLINE, LINE, 12)
    # the championship's cup, top right, and a globe by the country lines
    body += trophy(744, 128, 92)
    body += props.sparkle(690, 40, 11, SUN, 0) + props.sparkle(790, 70, 8, TEAL, 10)
    body += globe(124, 116, 16)
    return document(w, h, body, None, defs)


# ------------------------------------------------------------ the manifest

def makers():
    table = {}
    for i, name in enumerate(ROSTER):
        table["%02d_mini_luz_%s" % (2 * i, name)] = (lambda n=name: thumbnail(n, True))
        table["%02d_mini_%s" % (2 * i + 1, name)] = (lambda n=name: thumbnail(n, False))
        table["%02d_grande_%s" % (27 + 2 * i, name)] = (lambda n=name: big(n, False))
        table["%02d_elegido_%s" % (28 + 2 * i, name)] = (lambda n=name: big(n, True))
    table["24_titulo_en"] = lambda: title("en")
    table["25_titulo_es"] = lambda: title("es")
    table["26_fondo"] = background
    return table


def main():
    write_pictures(__doc__, makers(), ["Cherry Bomb"])


if __name__ == "__main__":
    main()
