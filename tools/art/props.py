"""props.py -- the game's recurring props, drawn with svgkit: keyboard keys
(the title's lettering), Teclita the little key (the game's mascot), sparkles,
hearts, clouds and Mom's pie. Shared by every data file's pictures so the
same things look the same everywhere.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (OUTLINE, WHITE, SUN, ORANGE, BERRY, LINE, LINE_SMALL, f1,  # noqa: E402
                    shade, light, mix, circle, ellipse, path, rect, limb, group, shaded, text,
                    sparkle_d, heart_d, star_d, line, rotate_pt)


def keycap(x, y, w, h, color, letter=None, size=None, rot=0.0, font="Cherry Bomb",
           letter_fill=WHITE, corner=None):
    """A chunky keyboard key, top-left at (x, y): the darker skirt, the
    lighter top face, a shine, and a letter (white with a dark rim)."""
    r = corner if corner is not None else min(w, h) * 0.2
    lip = h * 0.14
    body = rect(0, 0, w, h, shade(color, 0.82), OUTLINE, LINE, r)
    tw, th = w - w * 0.14, h - lip - h * 0.07
    tx, ty = w * 0.07, h * 0.04
    body += rect(tx, ty, tw, th, color, shade(color, 0.7), LINE_SMALL, r * 0.8)
    # a shine along the top-left of the face
    body += path("M%s,%s Q%s,%s %s,%s" % (f1(tx + r * 0.55), f1(ty + th * 0.55), f1(tx + r * 0.5),
                                          f1(ty + r * 0.45), f1(tx + tw * 0.42), f1(ty + th * 0.13)),
                 None, light(color, 0.55), max(2.5, w * 0.05))
    if letter:
        s = size or th * 0.78
        body += text(tx + tw / 2, ty + th / 2 + s * 0.36, letter, s, font, letter_fill,
                     stroke=OUTLINE, width=max(4.0, s * 0.14))
    return group(body, "translate(%s,%s) rotate(%s,%s,%s)" % (f1(x), f1(y), f1(rot), f1(w / 2), f1(h / 2)))


def sparkle(cx, cy, r, color=SUN, rot=0.0, core=True):
    """A twinkle star with a dark rim and, when big enough, a white core."""
    out = path(sparkle_d(cx, cy, r, 0.3, rot), color, OUTLINE, LINE_SMALL if r < 14 else LINE)
    if core and r >= 10:
        out += path(sparkle_d(cx - r * 0.06, cy - r * 0.06, r * 0.42, 0.3, rot), light(color, 0.75), None)
    return out


def heart(cx, cy, s, color=BERRY):
    out = path(heart_d(cx, cy, s), color, OUTLINE, LINE_SMALL if s < 10 else LINE)
    out += ellipse(cx - s * 0.55, cy - s * 0.35, s * 0.22, s * 0.15, light(color, 0.6), None,
                   extra='transform="rotate(-35,%s,%s)"' % (f1(cx - s * 0.55), f1(cy - s * 0.35)))
    return out


def cloud(cx, cy, w, color=WHITE, outline=True):
    """A flat cartoon cloud, w wide, its flat base at cy: the outline is
    drawn first at double width, then the fill hides its inner half."""
    bumps = [(-0.3, -0.05, 0.2), (-0.08, -0.28, 0.27), (0.2, -0.18, 0.22), (0.36, -0.02, 0.14)]
    shapes = [(cx + bx * w, cy + by * w, br * w) for bx, by, br in bumps]
    base = (cx - w * 0.48, cy - w * 0.14, w * 0.96, w * 0.14)

    def draw(fill, stroke, width):
        out = "".join(circle(px, py, pr, fill, stroke, width) for px, py, pr in shapes)
        return out + rect(base[0], base[1], base[2], base[3], fill, stroke, width, w * 0.07)
    rim = draw("none", OUTLINE, LINE * 2) if outline else ""
    return rim + draw(color, None, 0)


def teclita(x, y, s, pose="wave", letter="ñ", color="#FF9F1C", wave=0.0):
    """Teclita, the little key: a keyboard key with a face, arms and legs.
    (x, y) is the top-left of the key body; s its width. pose: wave, jump.
    wave swings the raised forearm about the elbow by that many degrees
    (positive towards the outside), for the frames of a waving hand."""
    w = s
    h = s * 0.92
    out = ""
    leg_w, arm_w = s * 0.085, s * 0.075
    hipy = y + h * 0.9
    shoe = "#4FA8E8"
    # legs and shoes behind the body
    if pose == "jump":
        legs = [((x + w * 0.34, hipy), (x + w * 0.26, hipy + s * 0.2), (x + w * 0.16, hipy + s * 0.3)),
                ((x + w * 0.66, hipy), (x + w * 0.74, hipy + s * 0.2), (x + w * 0.86, hipy + s * 0.28))]
    else:
        legs = [((x + w * 0.34, hipy), (x + w * 0.32, hipy + s * 0.16), (x + w * 0.31, hipy + s * 0.3)),
                ((x + w * 0.66, hipy), (x + w * 0.68, hipy + s * 0.16), (x + w * 0.69, hipy + s * 0.3))]
    for i, (a, b, c) in enumerate(legs):
        out += limb([a, b, c], leg_w, "#FFF4E0")
        dx = s * 0.12 if i == 1 else -s * 0.02
        out += limb([(c[0] - s * 0.06 + dx * 0.2, c[1] + s * 0.02), (c[0] + s * 0.08 + dx * 0.4, c[1] + s * 0.02)],
                    s * 0.1, shoe)
    # arms
    shl = (x + w * 0.06, y + h * 0.55)
    shr = (x + w * 0.94, y + h * 0.55)
    if pose == "jump":
        arms = [(shl, (x - w * 0.14, y + h * 0.3), (x - w * 0.2, y + h * 0.05)),
                (shr, (x + w * 1.14, y + h * 0.3), (x + w * 1.2, y + h * 0.05))]
    else:
        elbow = (x + w * 1.14, y + h * 0.38)
        hand = rotate_pt(x + w * 1.12, y + h * 0.08, wave, elbow[0], elbow[1])
        arms = [(shl, (x - w * 0.12, y + h * 0.7), (x - w * 0.1, y + h * 0.88)),
                (shr, elbow, hand)]
    for a, b, c in arms:
        out += limb([a, b, c], arm_w, "#FFF4E0")
        out += circle(c[0], c[1], s * 0.075, WHITE)
    # the key body
    out += keycap(x, y, w, h, color, None, corner=s * 0.2)
    # face on the key top
    fx, fy = x + w * 0.5, y + h * 0.5
    er = s * 0.1
    for ex in (fx - s * 0.16, fx + s * 0.16):
        out += ellipse(ex, fy - s * 0.02, er * 0.85, er, WHITE, OUTLINE, LINE_SMALL)
        out += ellipse(ex + er * 0.2, fy + er * 0.05, er * 0.5, er * 0.6, OUTLINE, None)
        out += circle(ex + er * 0.05, fy - er * 0.25, er * 0.2, WHITE, None)
    out += ellipse(fx - s * 0.3, fy + s * 0.12, s * 0.07, s * 0.045, mix(color, BERRY, 0.5), None)
    out += ellipse(fx + s * 0.3, fy + s * 0.12, s * 0.07, s * 0.045, mix(color, BERRY, 0.5), None)
    m = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f1(fx - s * 0.12), f1(fy + s * 0.1), f1(fx), f1(fy + s * 0.13), f1(fx + s * 0.12), f1(fy + s * 0.1),
        f1(fx + s * 0.08), f1(fy + s * 0.26), f1(fx - s * 0.12), f1(fy + s * 0.1))
    out += path(m, "#8E2F3F", OUTLINE, LINE_SMALL)
    if letter:
        out += text(x + w * 0.24, y + h * 0.34, letter, s * 0.27, "Cherry Bomb", WHITE,
                    stroke=OUTLINE, width=4)
    return out


def cake(cx, base, w, frosting=BERRY):
    """A round layer cake on a plate: the plate's rim sits at y = base."""
    out = ellipse(cx, base, w * 0.62, w * 0.1, WHITE, OUTLINE, LINE)
    h = w * 0.52
    top = base - h
    sponge = "#F7D08A"

    def body(fi, st, wd, ex):
        return path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
            f1(cx - w / 2), f1(top), f1(cx - w / 2), f1(base - w * 0.04),
            f1(cx), f1(base + w * 0.08), f1(cx + w / 2), f1(base - w * 0.04),
            f1(cx + w / 2), f1(top), f1(cx), f1(top + w * 0.1), f1(cx - w / 2), f1(top)), fi, st, wd, ex)
    out += shaded(body, sponge, w * 0.1, 0)
    # the cream between the layers
    mid = top + h * 0.55
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - w / 2 + 2), f1(mid), f1(cx), f1(mid + w * 0.1),
                                         f1(cx + w / 2 - 2), f1(mid)), None, WHITE, w * 0.07)
    # frosting on top, dripping down the sides
    d = ["M%s,%s" % (f1(cx - w / 2 - 2), f1(top + 2))]
    n = 5
    for i in range(n):
        x0 = cx - w / 2 + w * i / n
        x1 = x0 + w / n
        drip = h * (0.28 if i % 2 == 0 else 0.16)
        d.append("Q%s,%s %s,%s" % (f1(x0 + w / n * 0.25), f1(top + drip * 1.3 + w * 0.05 * (1 - abs(i - 2) / 2)),
                                    f1(x0 + w / n * 0.5), f1(top + drip * 0.6 + w * 0.05)))
        d.append("Q%s,%s %s,%s" % (f1(x0 + w / n * 0.75), f1(top + w * 0.02), f1(x1), f1(top + 2)))
    d.append("Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f1(cx + w / 2 + 2), f1(top - w * 0.14), f1(cx), f1(top - w * 0.15),
                                              f1(cx - w / 2 - 2), f1(top - w * 0.14), f1(cx - w / 2 - 2), f1(top + 2)))
    out += path(" ".join(d), frosting, OUTLINE, LINE)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - w * 0.32), f1(top - w * 0.06), f1(cx - w * 0.1),
                                         f1(top - w * 0.12), f1(cx + w * 0.05), f1(top - w * 0.11)),
                None, light(frosting, 0.5), w * 0.045)
    # a cherry on top
    out += path("M%s,%s q%s,%s %s,%s" % (f1(cx + w * 0.02), f1(top - w * 0.2), f1(w * 0.04), f1(-w * 0.12),
                                         f1(w * 0.12), f1(-w * 0.16)), None, OUTLINE, LINE_SMALL)
    out += circle(cx, top - w * 0.17, w * 0.09, "#D7263D", OUTLINE, LINE_SMALL)
    out += circle(cx - w * 0.03, top - w * 0.2, w * 0.025, light("#D7263D", 0.6), None)
    return out


def stall(x, y, w, h, awning=BERRY):
    """A kitchen stand: posts, a striped awning and a counter. Returns
    (back, front): draw a character between the two to put it behind the
    counter. The counter top is at y + h * 0.62."""
    wood = "#C98A55"
    back = ""
    back += rect(x + w * 0.04, y + h * 0.12, w * 0.06, h * 0.6, wood, OUTLINE, LINE)
    back += rect(x + w * 0.9, y + h * 0.12, w * 0.06, h * 0.6, wood, OUTLINE, LINE)
    back += rect(x + w * 0.1, y + h * 0.2, w * 0.8, h * 0.45, light(awning, 0.82), OUTLINE, LINE)
    # awning: stripes with a scalloped edge
    n = 7
    sw = w * 1.04 / n
    ax = x - w * 0.02
    aw_top, aw_bot = y, y + h * 0.2
    for i in range(n):
        col = awning if i % 2 == 0 else WHITE
        x0 = ax + i * sw
        back += path("M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
            f1(x0), f1(aw_top), f1(x0 + sw), f1(aw_top), f1(x0 + sw), f1(aw_bot),
            f1(x0 + sw / 2), f1(aw_bot + sw * 0.55), f1(x0), f1(aw_bot)), col, None, 0)
    scallops = "M%s,%s " % (f1(ax), f1(aw_bot)) + " ".join(
        "Q%s,%s %s,%s" % (f1(ax + i * sw + sw / 2), f1(aw_bot + sw * 0.55), f1(ax + (i + 1) * sw), f1(aw_bot))
        for i in range(n))
    back += path("M%s,%s L%s,%s L%s,%s " % (f1(ax), f1(aw_bot), f1(ax), f1(aw_top), f1(ax + n * sw), f1(aw_top))
                 + "L%s,%s" % (f1(ax + n * sw), f1(aw_bot)), None, OUTLINE, LINE)
    back += path(scallops, None, OUTLINE, LINE)
    front = ""
    ct = y + h * 0.62
    front += rect(x + w * 0.02, ct, w * 0.96, h * 0.38, light(wood, 0.25), OUTLINE, LINE, 6)
    front += rect(x - w * 0.01, ct - h * 0.03, w * 1.02, h * 0.07, shade(wood, 0.95), OUTLINE, LINE, 5)
    # planks and a heart sign on the counter
    for i in (1, 2, 3):
        px = x + w * 0.02 + w * 0.96 * i / 4
        front += line([(px, ct + h * 0.06), (px, y + h - 4)], shade(light(wood, 0.25), 0.85), 2.5)
    front += circle(x + w / 2, ct + h * 0.2, h * 0.11, WHITE, OUTLINE, LINE)
    front += heart(x + w / 2, ct + h * 0.2, h * 0.065, BERRY)
    return back, front


def pie(cx, cy, w):
    """Mom's pie on a plate, centred at (cx, cy), w wide."""
    out = ellipse(cx, cy + w * 0.12, w * 0.56, w * 0.12, WHITE, OUTLINE, LINE)
    out += ellipse(cx, cy + w * 0.11, w * 0.42, w * 0.07, "#E8F4FF", None)
    crust = "#F4B860"
    d = ("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f1(cx - w * 0.45), f1(cy + w * 0.08), f1(cx - w * 0.42), f1(cy - w * 0.08),
        f1(cx), f1(cy - w * 0.32), f1(cx + w * 0.42), f1(cy - w * 0.08),
        f1(cx + w * 0.46), f1(cy + w * 0.1), f1(cx), f1(cy + w * 0.16), f1(cx - w * 0.45), f1(cy + w * 0.08)))
    out += shaded(lambda fi, st, wd, ex: path(d, fi, st, wd, ex), crust, w * 0.06, w * 0.04)
    # lattice on top
    for i in range(-2, 3):
        x0 = cx + i * w * 0.15
        out += line([(x0 - w * 0.08, cy - w * 0.2 + abs(i) * w * 0.05), (x0 + w * 0.04, cy + w * 0.06)],
                    shade(crust, 0.78), w * 0.03)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - w * 0.3), f1(cy - w * 0.14), f1(cx - w * 0.12),
                                         f1(cy - w * 0.27), f1(cx + w * 0.05), f1(cy - w * 0.25)),
                None, light(crust, 0.5), w * 0.035)
    # a cherry on top
    out += circle(cx + w * 0.04, cy - w * 0.3, w * 0.07, BERRY, OUTLINE, LINE_SMALL)
    out += circle(cx + w * 0.02, cy - w * 0.32, w * 0.022, light(BERRY, 0.6), None)
    return out


def flower(cx, cy, r, color):
    """A small five-petal flower; all petal rims first so the petals merge."""
    petals = []
    for k in range(5):
        a = math.radians(k * 72)
        petals.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    out = "".join(circle(px, py, r * 0.8, "none", OUTLINE, LINE_SMALL * 2) for px, py in petals)
    out += "".join(circle(px, py, r * 0.8, color, None) for px, py in petals)
    out += circle(cx, cy, r * 0.62, SUN if color != SUN else ORANGE, OUTLINE, 1.5)
    return out


def tree(cx, base, r, color="#5CC04A"):
    """A round far-away tree standing on y = base."""
    out = rect(cx - r * 0.18, base - r * 1.4, r * 0.36, r * 1.4, "#A9744A", OUTLINE, LINE_SMALL)
    out += circle(cx, base - r * 1.55, r, color, OUTLINE, LINE_SMALL)
    out += circle(cx - r * 0.35, base - r * 1.85, r * 0.3, light(color, 0.35), None)
    return out


GOLD = "#FFC52E"        # the trophy's gold: sunshine a touch deeper, so it reads as metal
GOLD_RIM = "#F2A516"    # its rims and the knot of the stem: between sunshine and orange
PLINTH = "#8A5A3C"      # the wooden plinth under the cup


def trophy(cx, base, h, star=True):
    """The championship's golden cup standing on y = base, h high overall:
    a wooden plinth with a gold plate, a stem with a knot, a deep bowl
    with two loop handles and a star, its shine on the left. Returns
    (svg, handles): the centres of the left and right handle loops, where
    hands hold it. About 0.86 h wide with the handles."""
    u = h / 100.0
    out = ""
    # the plinth and its plate
    out += rect(cx - 30 * u, base - 18 * u, 60 * u, 18 * u, PLINTH, OUTLINE, LINE, 4 * u)
    out += rect(cx - 30 * u, base - 18 * u, 14 * u, 18 * u, light(PLINTH, 0.22), None, 0, 4 * u)
    out += rect(cx - 30 * u, base - 18 * u, 60 * u, 18 * u, "none", OUTLINE, LINE, 4 * u)
    out += rect(cx - 16 * u, base - 13 * u, 32 * u, 8 * u, GOLD, OUTLINE, LINE_SMALL, 2 * u)
    # the foot and the stem with its knot
    foot = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f1(cx - 22 * u), f1(base - 18 * u), f1(cx + 22 * u), f1(base - 18 * u),
        f1(cx + 20 * u), f1(base - 26 * u), f1(cx + 8 * u), f1(base - 28 * u),
        f1(cx - 8 * u), f1(base - 28 * u), f1(cx - 20 * u), f1(base - 26 * u), f1(cx - 22 * u), f1(base - 18 * u))
    out += shaded(lambda fi, st, wd, ex: path(foot, fi, st, wd, ex), GOLD_RIM, 6 * u, 0)
    out += rect(cx - 6 * u, base - 44 * u, 12 * u, 18 * u, GOLD, OUTLINE, LINE)
    out += rect(cx + 1 * u, base - 44 * u, 5 * u, 18 * u, shade(GOLD), None)
    out += rect(cx - 6 * u, base - 44 * u, 12 * u, 18 * u, "none", OUTLINE, LINE)
    out += ellipse(cx, base - 36 * u, 10 * u, 5 * u, GOLD_RIM, OUTLINE, LINE_SMALL)
    # the handles: thick gold loops behind the bowl's sides
    handles = []
    for side in (-1, 1):
        d = "M%s,%s C%s,%s %s,%s %s,%s" % (
            f1(cx + side * 27 * u), f1(base - 88 * u), f1(cx + side * 50 * u), f1(base - 92 * u),
            f1(cx + side * 48 * u), f1(base - 58 * u), f1(cx + side * 16 * u), f1(base - 52 * u))
        out += path(d, None, OUTLINE, 7 * u + 2 * LINE) + path(d, None, GOLD, 7 * u)
        out += path(d, None, light(GOLD, 0.45), 2 * u, 'transform="translate(%s,%s)"' % (f1(-side * 1 * u),
                                                                                        f1(-1.5 * u)))
        handles.append((cx + side * 41 * u, base - 76 * u))
    # the bowl
    bowl = "M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f1(cx - 32 * u), f1(base - 96 * u), f1(cx + 32 * u), f1(base - 96 * u),
        f1(cx + 32 * u), f1(base - 56 * u), f1(cx), f1(base - 44 * u),
        f1(cx - 32 * u), f1(base - 56 * u), f1(cx - 32 * u), f1(base - 96 * u))
    out += shaded(lambda fi, st, wd, ex: path(bowl, fi, st, wd, ex), GOLD, 9 * u, 0)
    # the rim: a lip across the top
    out += rect(cx - 35 * u, base - 100 * u, 70 * u, 9 * u, GOLD_RIM, OUTLINE, LINE, 4 * u)
    out += rect(cx - 31 * u, base - 98.5 * u, 34 * u, 2.6 * u, light(GOLD, 0.5), None, 0, 1.3 * u)
    if star:
        out += path(star_d(cx, base - 72 * u, 12 * u, 0.46), WHITE, OUTLINE, LINE_SMALL)
    # the shine down the left of the bowl
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(cx - 24 * u), f1(base - 86 * u), f1(cx - 25 * u),
                                         f1(base - 64 * u), f1(cx - 13 * u), f1(base - 54 * u)),
                None, light(GOLD, 0.6), max(2.0, 4 * u))
    return out, handles
