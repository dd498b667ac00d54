#!/usr/bin/python3
"""pictures.py -- writes the SVG sources of datos/mp11.dat, the race's
runners, their portraits and the arrow, from the character model and props
in tools/art.

Usage: pictures.py MANIFEST OUTDIR
Writes OUTDIR/<file>.svg for every picture of the manifest (its file name
with .svg); the build renders them and packs them in the manifest's order.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import characters  # noqa: E402
import layout  # noqa: E402
import props  # noqa: E402
from svgkit import (write_pictures, OUTLINE, WHITE, SKY, SKY_DEEP, GRASS_DEEP, TRACK, SUN, ORANGE, BERRY,  # noqa: E402
                    GRAPE, TEAL, MINT, ALIEN, LINE, f1, shade, light, circle, path, group,
                    document, new_id, check_fonts)

# The roster's object numbers n and the model's name of each character.
RUNNERS = {0: "pablo", 1: "calvin", 2: "gustav", 3: "nino", 4: "alienin", 5: "boni",
           6: "eric", 7: "sofia", 8: "hadji", 9: "khafu", 10: "nessy", 11: "monique"}

# Running pictures: the pose of each picture digit, and where the feet
# stand below the sprite's top. The race draws pictures 0, 1 and 4 lower
# than 2 and 3 (the race's layout says by how much), so their ground line
# is as much higher.
RUN_W, RUN_H = 150, 176
RUN_POSES = ["cheer_a", "cheer_b", "run_a", "run_b", "stumble"]
_LOWERED = layout.read("race/race_layout.h").RACE_LOWERED
GROUND = [175.0 - _LOWERED, 175.0 - _LOWERED, 175.0, 175.0, 175.0 - _LOWERED]
# The largest standing height of a runner, in pixels; every child runs at
# the same size unless a pose would not fit the sprite.
MAX_HEIGHT = 158.0

# Portraits: a round badge in the character's signature colour.
AVATAR = 190
AVATAR_POSES = ["confident", "delighted", "kind"]
BADGE = {"pablo": SUN, "calvin": SKY_DEEP, "gustav": SKY, "nino": TEAL, "alienin": GRAPE,
         "boni": SUN, "eric": ORANGE, "sofia": BERRY, "hadji": MINT, "khafu": GRASS_DEEP,
         "nessy": SKY_DEEP, "monique": SKY_DEEP}


# ------------------------------------------------------------ the runners

def runner_layout(name):
    """One size and one hip position for all five pictures of a runner, so
    the character does not grow, shrink or jump between its pictures.
    Returns (height, hip x, [hip y per picture])."""
    boxes = [characters.figure(name, p, 0, 0, 100) for p in RUN_POSES]
    s = MAX_HEIGHT / 100.0
    for f, g in zip(boxes, GROUND):
        x0, y0, x1, y1 = f["box"]
        s = min(s, (g - 2) / (f["feet"] - y0), (RUN_W - 4) / (x1 - x0))
    # the two running pictures centred together; the others keep that hip
    # unless they would leave the sprite
    rx0 = min(boxes[2]["box"][0], boxes[3]["box"][0]) * s
    rx1 = max(boxes[2]["box"][2], boxes[3]["box"][2]) * s
    hx = RUN_W / 2 - (rx0 + rx1) / 2
    # outlines keep their width at any size, so measure the feet at the
    # final size
    hips = []
    for p, g in zip(RUN_POSES, GROUND):
        hips.append(g - characters.figure(name, p, 0, 0, 100 * s)["feet"])
    return 100 * s, hx, hips


def runner(name, digit):
    height, hx, hips = runner_layout(name)
    pose = RUN_POSES[digit]
    f = characters.figure(name, pose, 0, 0, height)
    x0, _, x1, _ = f["box"]
    x = min(max(hx, 2 - x0), RUN_W - 2 - x1)
    drawn = characters.figure(name, pose, x, hips[digit], height)
    return document(RUN_W, RUN_H, drawn["svg"])


# ------------------------------------------------------------ the portraits

def confetti(cx, cy, rad, color):
    """Twinkles and dots around a delighted portrait, inside the badge."""
    out = ""
    for x, y, s, col, rot in ((-62, -50, 15, SUN, 10), (64, -58, 11, WHITE, 0), (-70, 18, 9, TEAL, -8),
                              (70, 10, 12, BERRY, 6)):
        out += props.sparkle(cx + x, cy + y, s, col if col != color else ORANGE, rot)
    for x, y, r, col in ((-40, -72, 4, BERRY), (36, -74, 3.5, MINT), (-78, -16, 3.5, GRAPE), (80, -28, 4, SUN)):
        out += circle(cx + x, cy + y, r, col, OUTLINE, 2)
    return out


def avatar(name, digit):
    """A head-and-shoulders portrait on a round badge; the dialog band is
    dark, so the badge carries a bright rim."""
    w = h = AVATAR
    cx, cy, rad = w / 2, h / 2, w / 2 - 6
    pose = AVATAR_POSES[digit]
    color = BADGE[name]
    creature = characters.CHARACTERS[name]["body"] == "creature"
    # the head's place and size in the badge
    # Nessy shows her head, her long neck and the top of her body
    head_r = 25.0 if creature else 44.0
    hcx, hcy = (cx + 2, cy - 16) if not creature else (cx + 32, cy - 40)
    ref = characters.figure(name, pose, 0, 0, 100)
    s = head_r / ref["head"][2]
    hx, hy = hcx - ref["head"][0] * s, hcy - ref["head"][1] * s
    drawn = characters.figure(name, pose, hx, hy, 100 * s)
    clip = new_id("b")
    body = "<defs><clipPath id=\"%s\">%s</clipPath></defs>" % (clip, circle(cx, cy, rad, "#000", None))
    body += circle(cx, cy, rad + 4, WHITE, OUTLINE, LINE)
    inner = circle(cx, cy, rad, light(color, 0.55), None)
    # soft rays behind the character
    for k in range(12):
        if k % 2 == 0:
            continue
        inner += group(path("M%s,%s L%s,%s L%s,%s Z" % (f1(cx), f1(cy), f1(cx - 30), f1(cy - 120),
                                                        f1(cx + 30), f1(cy - 120)), light(color, 0.7), None),
                       "rotate(%d,%s,%s)" % (k * 30, f1(cx), f1(cy)))
    if pose == "delighted":
        inner += confetti(cx, cy, rad, color)
    inner += drawn["svg"]
    if pose == "kind":
        # a little heart: a good sport, even after losing
        hx_ = cx - 48 if creature else cx + 62
        inner += props.heart(hx_, cy - 52, 11, BERRY if color != BERRY else TRACK)
    body += group(inner, None, 'clip-path="url(#%s)"' % clip)
    body += circle(cx, cy, rad, None, OUTLINE, LINE)
    return document(w, h, body)


# ------------------------------------------------------------ the arrow

def arrow():
    """FLECHA: points right at a contender beyond the right edge; the race
    mirrors it for the left. Drawn at x 700 +- 25, so 70 pixels wide."""
    w, h = 70, 56
    d = ("M5,19 L34,19 L34,7 Q34,3 38,6 L64,25 Q67,28 64,31 L38,50 Q34,53 34,49 "
         "L34,37 L5,37 Q3,37 3,35 L3,21 Q3,19 5,19 Z")
    body = path(d, ORANGE, OUTLINE, LINE)
    body += path("M6,22 L36,22 L36,12 L58,27", None, light(ORANGE, 0.55), 3)
    body += path("M6,34 L37,34 L37,44", None, shade(ORANGE), 3)
    return document(w, h, body)


# SVG file (the manifest's file name, .svg for .bmp) -> maker.
def makers():
    table = {"flecha": arrow}
    for n, name in RUNNERS.items():
        for d in range(5):
            table["corredor_%02d_%d_%s" % (n, d, name)] = (lambda a=name, b=d: runner(a, b))
        for d in range(3):
            table["avatar_%02d_%d_%s" % (n, d, name)] = (lambda a=name, b=d: avatar(a, b))
    return table


def main():
    write_pictures(__doc__, makers(), ["Cherry Bomb"])


if __name__ == "__main__":
    main()
