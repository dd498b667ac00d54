#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp18.dat, the typing
tutorial: the lesson's backdrop, two hands in typing position whose fingers
wear one colour each and an overlay of each finger pressing, the keycaps the
game builds its on-screen keyboard from, the track the runner jogs along,
and the result's stars.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import layout  # noqa: E402
import props  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, PAPER, SKY, SKY_DEEP, GRASS, GRASS_DEEP, EARTH,  # noqa: E402
                    TRACK, SUN, ORANGE, BERRY, GRAPE, TEAL, MINT, LINE, LINE_SMALL, f1, shade, light,
                    mix, ellipse, path, rect, line, limb, group, document, star_d)

W, H = 800, 600
# Where the lesson draws its pieces (screen pixels).
L = layout.read("tutorial/tutorial_layout.h")

# The fingers, left to right across both hands: DEDO_k is finger k.
# (name, colour); the thumbs share one colour.
FINGERS = [
    ("left little", BERRY),
    ("left ring", ORANGE),
    ("left middle", SUN),
    ("left index", GRASS),
    ("left thumb", EARTH),
    ("right thumb", EARTH),
    ("right index", TEAL),
    ("right middle", GRAPE),
    ("right ring", MINT),
    ("right little", SKY_DEEP),
]

# ------------------------------------------------------------ the hands

HANDS_W, HANDS_H = 560, 150
GLOVE = PAPER               # the back of the hands: white gloves
CUFF = SKY_DEEP
PRESS = 6                   # how far a pressed fingertip comes down

# The left hand's fingers: the knuckle (hidden under the back of the
# hand), a middle point and the tip's centre, and the finger's width. The
# right hand is the left one mirrored about x = 280.
LEFT = [
    ((106, 100), (97, 77), (88, 54), 24),     # little
    ((132, 92), (127, 64), (122, 36), 25),    # ring
    ((159, 90), (158, 58), (156, 26), 26),    # middle
    ((186, 94), (190, 66), (194, 38), 25),    # index
    ((196, 122), (222, 114), (244, 96), 26),  # thumb
]


def mirror(p):
    return (HANDS_W - p[0], p[1])


def finger_points(k):
    """Knuckle, middle and tip of finger k (0..9, left to right), and its
    width."""
    if k < 5:
        a, b, c, w = LEFT[k]
    else:
        a, b, c, w = LEFT[9 - k]
        a, b, c = mirror(a), mirror(b), mirror(c)
    return a, b, c, w


def tip_radius(k):
    return finger_points(k)[3] / 2.0


def tip_point(k, pressed=False):
    """The centre of finger k's fingertip (where a line to its key starts):
    the round end of the finger, half a width below its outer edge."""
    a, b, c, w = finger_points(k)
    if not pressed:
        return c
    d = math.dist(b, c)
    return (c[0] + (b[0] - c[0]) * PRESS / d, c[1] + (b[1] - c[1]) * PRESS / d + 1)


def back_of_hand(right):
    """The back of a glove: from the knuckles down to the wrist."""
    d = ("M92,104 C90,88 100,80 116,80 L198,80 C212,82 218,92 216,104 L212,126 "
         "C208,136 198,140 188,140 L122,140 C108,140 98,134 96,124 Z")
    if right:
        d = _mirror_d(d)
    return d


def _mirror_d(d):
    """Mirrors a path written with absolute M, L, C and Z commands."""
    out = []
    for tok in d.split():
        cmd = tok[0] if tok[0].isalpha() else ""
        body = tok[len(cmd):]
        if body:
            x, y = body.split(",")
            body = "%s,%s" % (f1(HANDS_W - float(x)), y)
        out.append(cmd + body)
    return " ".join(out)


def finger(k, color, pressed=False):
    """One finger of the gloves: an outlined rounded stroke in its colour,
    a crease, and a shine on the side towards the light."""
    a, b, c, w = finger_points(k)
    if pressed:
        c = tip_point(k, True)
        b = (b[0], b[1] + 2)
    pts_ = [a, b, c]
    out = limb(pts_, w, color)
    # the crease of the middle joint, across the finger
    dx, dy = c[0] - b[0], c[1] - b[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    jx, jy = b[0] + ux * 6, b[1] + uy * 6
    out += path("M%s,%s Q%s,%s %s,%s" % (
        f1(jx - px * w * 0.3), f1(jy - py * w * 0.3), f1(jx + ux * 3), f1(jy + uy * 3),
        f1(jx + px * w * 0.3), f1(jy + py * w * 0.3)), None, shade(color, 0.72), 2)
    # shine: a short light stroke on the left side of the finger
    side = -1 if px > 0 else 1
    sx, sy = px * side * w * 0.22, py * side * w * 0.22
    out += line([(c[0] + sx - ux * 2, c[1] + sy - uy * 2), (c[0] + sx - ux * 12, c[1] + sy - uy * 12)],
                light(color, 0.6), 3.5)
    return out


def hand(right, colors):
    """One glove: the thumb and fingers first, the back of the hand over
    their roots (its edge is the knuckle line), then the ribbed cuff."""
    ks = range(5, 10) if right else range(5)
    out = ""
    for k in ks:
        out += finger(k, colors[k])
    d = back_of_hand(right)
    out += path(d, shade(GLOVE, 0.9), OUTLINE, LINE)
    # the lit part of the back, up and towards the light
    cx = HANDS_W - 154 if right else 154
    out += ellipse(cx - 6, 104, 50, 20, GLOVE, None)
    out += path(d, None, OUTLINE, LINE)
    # the knuckles: a small arc under each finger's root
    for k in (0, 1, 2, 3) if not right else (9, 8, 7, 6):
        a, _, _, _ = finger_points(k)
        x, y = a[0] + (3 if k in (0, 9) else 0) * (1 if not right else -1), max(a[1], 86) + 2
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(x - 6), f1(y), f1(x), f1(y + 5), f1(x + 6), f1(y)),
                    None, shade(GLOVE, 0.8), 2)
    # the cuff at the wrist
    x0 = HANDS_W - 210 if right else 110
    out += rect(x0, 128, 100, 18, CUFF, OUTLINE, LINE, 6)
    for i in range(1, 7):
        out += line([(x0 + i * 100 / 7.0, 131), (x0 + i * 100 / 7.0, 143)], shade(CUFF, 0.8), 2)
    out += rect(x0 + 4, 130, 92, 3, light(CUFF, 0.4), None, 0, 1.5)
    return out


def hands():
    """MANOS: both gloves resting in typing position, seen from above."""
    colors = [c for _, c in FINGERS]
    body = hand(False, colors) + hand(True, colors)
    return document(HANDS_W, HANDS_H, body)


def pressing(k):
    """DEDO_k: finger k pressing a key, to draw over MANOS at the same
    origin: a glow round the finger, and the finger itself a little lower
    (its tip comes down as it presses) and brighter, with two small marks
    of the press beside the tip. Nothing of it falls on the back of the
    hand, so the hand's own drawing stays under it."""
    _, color = FINGERS[k]
    a, b, c, w = finger_points(k)
    cid = "notback"
    right = k >= 5
    x0 = HANDS_W - 210 if right else 110
    cuff = "M%d,126 L%d,126 L%d,150 L%d,150 Z" % (x0 - 2, x0 + 102, x0 + 102, x0 - 2)
    clip = ('<clipPath id="%s"><path d="M-10,-10 L%d,-10 L%d,%d L-10,%d Z %s %s" clip-rule="evenodd"/></clipPath>'
            % (cid, HANDS_W + 10, HANDS_W + 10, HANDS_H + 10, HANDS_H + 10, back_of_hand(right), cuff))
    # the glow runs from the finger's middle joint up: round its root there
    # is only the back of the hand, or the thumb's own root
    g0 = (a[0] + (b[0] - a[0]) * 0.6, a[1] + (b[1] - a[1]) * 0.6)
    glow = line([g0, b, c], light(color, 0.55), w + 2 * LINE + 12)
    glow += line([g0, b, c], WHITE, w + 2 * LINE + 6)
    body = glow + finger(k, light(color, 0.18), True)
    # press marks beside the tip
    t = tip_point(k, True)
    r = w / 2.0 + 8
    for ang in (-150, -30) if k not in (4, 5) else ((-110, 10) if k == 4 else (-170, -70)):
        ra = math.radians(ang)
        p0 = (t[0] + math.cos(ra) * r, t[1] + math.sin(ra) * r)
        p1 = (t[0] + math.cos(ra) * (r + 7), t[1] + math.sin(ra) * (r + 7))
        body += line([p0, p1], OUTLINE, 2.5)
    out = "<defs>%s</defs>%s" % (clip, group(body, None, 'clip-path="url(#%s)"' % cid))
    return document(HANDS_W, HANDS_H, out)


# ------------------------------------------------------------ the keys

KEY = L.TUTORIAL_KEY               # a key is square; the game lays them a pitch apart
WIDE_W = 72                 # the wide key: three 24-pixel slices
SLICE = 24
KEY_FACE = PAPER            # the key's top, where the game writes its label
KEY_SKIRT = "#D6D0C6"       # its sides
KEY_RIM = "#C4BDB2"         # the thin line round its top


def keycap(w, h, bump=False):
    """A neutral keycap, w x h at (0, 0), in the style of the title's keys:
    a darker skirt, the flat top where the label goes (plain paper, no
    shine: the game tints it), and for a home key its little bump. The
    rounded corners stay inside the first and last 12 pixels, so the wide
    key's middle is the same in every column."""
    r = 8
    out = rect(1.5, 1.5, w - 3, h - 3, KEY_SKIRT, OUTLINE, LINE, r)
    # the top: inset, lifted towards the top of the key
    tx, ty, tw, th = 4.5, 3.5, w - 9, h - 12
    out += rect(tx, ty, tw, th, KEY_FACE, KEY_RIM, 1.5, r - 2)
    if bump:
        cx = w / 2.0
        out += rect(cx - 7, ty + th - 6, 14, 4, KEY_SKIRT, mix(OUTLINE, KEY_SKIRT, 0.45), 1.5, 2)
    return out


def key():
    """TECLA: a plain key."""
    return document(KEY, KEY, keycap(KEY, KEY))


def home_key():
    """TECLA_GUIA: a home-row key (F and J) with its bump."""
    return document(KEY, KEY, keycap(KEY, KEY, True))


def wide_key():
    """TECLA_ANCHA: the wide key in three slices of 24: its left end, a
    middle whose every column is the same (repeat it to any width) and its
    right end."""
    return document(WIDE_W, KEY, keycap(WIDE_W, KEY))


# ------------------------------------------------------------ the track

TRACK_W, TRACK_H = 800, 110
LANE_TOP, LANE_BOTTOM = 40, 96       # the red lane, between its white lines
FEET = 84                            # where a runner's soles go down


def grass_tuft(x, y, s, color):
    d = "M%s,%s" % (f1(x - s), f1(y))
    for dx, hh in ((-0.6, 0.9), (-0.15, 1.3), (0.3, 1.0), (0.75, 0.7)):
        d += " L%s,%s L%s,%s" % (f1(x + dx * s), f1(y - hh * s), f1(x + (dx + 0.25) * s), f1(y - 0.1 * s))
    d += " L%s,%s Z" % (f1(x + s), f1(y))
    return path(d, color, mix(OUTLINE, GRASS_DEEP, 0.45), 1.5)


def track_strip():
    """PISTA: meadow at the top, the red lane with its white lines, a
    border of grass below; it wraps seamlessly (what leaves the right edge
    comes back on the left), so the game may scroll it."""
    rnd = random.Random(22)
    w, h = TRACK_W, TRACK_H
    body = rect(0, 0, w, LANE_TOP, GRASS, None)
    cols = [BERRY, SUN, GRAPE, WHITE, TEAL, ORANGE, BERRY, SUN]
    for i in range(8):
        x0 = i * 100
        for dx in (-w, 0, w):
            body += grass_tuft(x0 + 20 + dx, 26, 7, light(GRASS, 0.1))
            body += grass_tuft(x0 + 70 + dx, 30, 6, light(GRASS, 0.1))
            body += props.flower(x0 + 45 + dx, 16 + (i % 3) * 4, 4.5, cols[i])
    body += rect(0, LANE_TOP - 8, w, 8, shade(GRASS), None)
    body += rect(0, LANE_TOP, w, LANE_BOTTOM - LANE_TOP, TRACK, None)
    for _ in range(110):
        x, y = rnd.uniform(0, w), rnd.uniform(LANE_TOP + 8, LANE_BOTTOM - 6)
        col = shade(TRACK, 0.88) if rnd.random() < 0.6 else light(TRACK, 0.18)
        rx = rnd.uniform(2, 4)
        for dx in (-w, 0, w):
            body += ellipse(x + dx, y, rx, rx * 0.55, col, None)
    body += rect(0, LANE_TOP, w, 5, WHITE, None)
    body += line([(-5, LANE_TOP - 0.5), (w + 5, LANE_TOP - 0.5)], OUTLINE, 3)
    body += rect(0, LANE_TOP + 5, w, 5, shade(TRACK, 0.85), None)
    body += rect(0, LANE_BOTTOM - 5, w, 5, WHITE, None)
    body += line([(-5, LANE_BOTTOM + 0.5), (w + 5, LANE_BOTTOM + 0.5)], OUTLINE, 2)
    body += rect(0, LANE_BOTTOM + 1.5, w, h - LANE_BOTTOM, GRASS_DEEP, None)
    for i in range(16):
        for dx in (-w, 0, w):
            body += grass_tuft(i * 50 + 25 + dx, h + 1, 6, light(GRASS_DEEP, 0.15))
    # distance marks every 100 pixels: the runner sees its steps go by
    for i in range(8):
        for dx in (-w, 0, w):
            body += rect(i * 100 + 48 + dx, LANE_BOTTOM - 12, 4, 7, WHITE, None, 0, 1)
    return document(w, h, body, TRACK)


# ------------------------------------------------------------ the stars

STAR = 64


def star(filled):
    """ESTRELLA / ESTRELLA_VACIA: a star won (gold, shaded, with a shine and
    a smile) or not yet won (pale, the same outline)."""
    cx, cy, r = STAR / 2.0, STAR / 2.0 + 2.5, 28.5
    d = star_d(cx, cy, r, 0.52)
    if filled:
        out = path(d, shade(SUN, 0.88), OUTLINE, LINE)
        out += group(path(d, SUN, None), "translate(-2.5,-2.5)", 'clip-path="url(#s)"')
        defs = '<clipPath id="s"><path d="%s"/></clipPath>' % d
        out = "<defs>%s</defs>" % defs + out
        out += path(d, None, OUTLINE, LINE)
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - 14), f1(cy - 4), f1(cx - 8), f1(cy - 10), f1(cx - 4),
                                             f1(cy - 18)), None, light(SUN, 0.7), 4)
        # a little smile
        for ex in (cx - 6, cx + 6):
            out += ellipse(ex, cy + 1, 2.2, 3, OUTLINE, None)
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - 5), f1(cy + 7), f1(cx), f1(cy + 11), f1(cx + 5),
                                             f1(cy + 7)), None, OUTLINE, 2.2)
        out += ellipse(cx - 11, cy + 7, 3, 1.8, mix(SUN, BERRY, 0.45), None)
        out += ellipse(cx + 11, cy + 7, 3, 1.8, mix(SUN, BERRY, 0.45), None)
    else:
        pale = "#EAE4DA"
        out = path(d, pale, mix(OUTLINE, pale, 0.35), LINE)
        out += path(star_d(cx, cy + 1, r * 0.55, 0.52), shade(pale, 0.93), None)
    return document(STAR, STAR, out)


# ------------------------------------------------------------ the backdrop

# Where the lesson screen puts things (see PICTURES.md): the card for the
# text to type, the keyboard's tray with the first key's place and the key
# pitch, the hands and the track.
TEXT_CARD = (L.TUTORIAL_CARD_X0, L.TUTORIAL_CARD_Y0, L.TUTORIAL_CARD_X1, L.TUTORIAL_CARD_Y1)
TRAY = (L.TUTORIAL_TRAY_X0, L.TUTORIAL_TRAY_Y0, L.TUTORIAL_TRAY_X1, L.TUTORIAL_TRAY_Y1)
KEYS_AT = (L.TUTORIAL_KEYS_X, L.TUTORIAL_KEYS_Y)
PITCH = L.TUTORIAL_PITCH
HANDS_AT = (L.TUTORIAL_HANDS_X, L.TUTORIAL_HANDS_Y)
TRACK_AT = (0, L.TUTORIAL_TRACK_Y)


def background():
    """FONDO_LECCION: a calm, friendly room for the lesson: a soft sky with
    a few clouds and hills, a paper card for the text, the keyboard's tray,
    and Teclita the little key cheering the child on beside the hands."""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="#EAF7FF"/></linearGradient>'
            % light(SKY, 0.25))
    body = rect(0, 0, W, H, "url(#sky)", None)
    for cx, cy, cw in ((64, 378, 90), (742, 400, 80), (360, 396, 60)):
        body += props.cloud(cx, cy, cw)
    # far hills behind the hands and the track
    body += path("M-10,452 C120,418 240,436 360,446 C480,456 600,420 810,440 L810,610 L-10,610 Z",
                 mix(GRASS, SKY, 0.35), mix(OUTLINE, GRASS_DEEP, 0.4), LINE_SMALL)
    body += path("M-10,478 C160,462 300,474 420,480 C560,486 680,466 810,472 L810,610 L-10,610 Z",
                 GRASS, OUTLINE, LINE_SMALL)
    # the card for the text to type: plain paper
    x0, y0, x1, y1 = TEXT_CARD
    body += rect(x0 + 4, y0 + 5, x1 - x0, y1 - y0, mix(SKY, OUTLINE, 0.25), None, 0, 14)
    body += rect(x0, y0, x1 - x0, y1 - y0, PAPER, OUTLINE, LINE, 14)
    # the keyboard's tray: a soft blue-grey casing, plain where the keys go
    x0, y0, x1, y1 = TRAY
    body += rect(x0 + 4, y0 + 6, x1 - x0, y1 - y0, mix(SKY, OUTLINE, 0.3), None, 0, 20)
    body += rect(x0, y0, x1 - x0, y1 - y0, "#C9D3E3", OUTLINE, LINE, 20)
    body += rect(x0 + 6, y0 + 4, x1 - x0 - 12, y1 - y0 - 10, "#DCE3EE", None, 0, 15)
    body += rect(x0 + 12, y0 + 3, x1 - x0 - 24, 3, WHITE, None, 0, 1.5, 'fill-opacity="0.8"')
    # Teclita beside the hands, and twinkles on the other side
    body += props.teclita(28, 396, 62, "wave", "a", ORANGE, 0)
    body += props.sparkle(716, 372, 14, SUN, 10) + props.sparkle(752, 420, 9, TEAL, 0)
    body += props.heart(700, 434, 9, BERRY)
    return document(W, H, body, None, defs)


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    table = {
        "00_fondo_leccion": background,
        "01_pista": track_strip,
        "02_manos": hands,
        "13_tecla": key,
        "14_tecla_guia": home_key,
        "15_tecla_ancha": wide_key,
        "16_estrella": lambda: star(True),
        "17_estrella_vacia": lambda: star(False),
    }
    for k in range(10):
        table["%02d_dedo_%02d" % (3 + k, k)] = (lambda a=k: pressing(a))
    return table


def main():
    write_pictures(__doc__, makers(), ["Cherry Bomb"])


if __name__ == "__main__":
    main()
