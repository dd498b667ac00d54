#!/usr/bin/python3
"""characters.py -- the game's character model: one parametric cartoon body
that draws every character (the championship's runners and Mom, the cook)
in any pose, as SVG, so that all pictures and portraits of a character stay
the same person.

A character is a plain record (CHARACTERS): body kind, skin, hair, clothes,
shoes, signature colours and one accessory. A pose is a plain record (POSES):
the lean of the body and the absolute angle of every limb segment (degrees
from straight down, positive towards the front, i.e. to the right: runners
face right), plus the face's expression. figure() draws one character in one
pose with its hip at a given point; picture() fits a figure into a canvas.

Run it to get a review sheet:  characters.py sheet out.svg
"""
import math
import re
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (OUTLINE, WHITE, SKIN, ALIEN, SUN, BERRY, GRAPE, TEAL, MINT, ORANGE,  # noqa: E402
                    GRASS_DEEP, SKY_DEEP, TRACK, EARTH, PAPER, LINE, LINE_SMALL, f1, shade,
                    light, mix, circle, ellipse, path, limb, group, shaded, document, rotate_pt,
                    heart_d, star_d, polygon, line, reset_ids, new_id, text)
import props  # noqa: E402

# Proportions per body kind, in units of 1/100 of the standing height.
# A child's head is about a third of the height, an adult's about a quarter.
BODIES = {
    "child": dict(head=16.5, neck=1.0, torso=22.0, torso_w=19.0, hip_w=18.0,
                  thigh=15.0, shin=14.5, leg_w=7.5, upper=10.5, fore=10.0, arm_w=6.2,
                  hand=4.2, foot=8.5, shoe_w=7.0),
    "adult": dict(head=15.0, neck=1.5, torso=27.0, torso_w=20.0, hip_w=22.0,
                  thigh=17.5, shin=17.0, leg_w=6.8, upper=13.0, fore=12.0, arm_w=6.0,
                  hand=4.0, foot=8.5, shoe_w=6.5),
    # A friendly lake monster: a round body on four flippers, a long neck
    # and the same head as everyone. Legs and arms only lend their angles.
    "creature": dict(head=16.0, neck=0.0, torso=22.0, torso_w=19.0, hip_w=18.0,
                     thigh=15.0, shin=14.5, leg_w=9.0, upper=10.5, fore=10.0, arm_w=8.0,
                     hand=4.2, foot=8.5, shoe_w=7.0),
}

HAIR_DARK = "#3B2A2F"
TROPHY_HEIGHT = 36.0     # the cup a champion holds, in 1/100 of the height
SCARF_DARK = "#4A4350"   # the dark stripe of Eric's scarf and his shorts
NESSY = "#3CC9A8"        # Nessy's scales: between teal and mint
TARTAN_DARK = "#2E5E4E"  # the dark green lines of Nessy's tartan bonnet
SWEATER_BLUE = "#3F6DB0"  # Gustav's warm sweater

# The characters. Fields:
#   body: a key of BODIES        skin, hair_color, eye_color: colours
#   hair: short, spiky, ponytail, bun, bob, curly, none
#   top: shirt colour; trim: its stripe/collar colour; sleeves: short or long
#   bottom: shorts colour (child) or skirt of the dress (adult, with dress=True)
#   shoes, socks: colours
#   accessory: headband, cap, bow, antennae, mask, beret, beanie, kufi,
#              scarf, garland, disguise, tam, apron_spoon, chef_hat (one
#              each; tells the country or nature)
#   accent: the accessory's colour
#   emblem: optional, a character printed on the shirt; stripes: optional,
#   more stripes across the shirt; cap_star: a star on the cap
# The championship's roster is listed with its signature colours so that a
# later picture set only has to pick poses.
CHARACTERS = {
    "pablo": dict(body="child", skin=SKIN[2], hair="spiky", hair_color=HAIR_DARK,
                  top=GRASS_DEEP, trim=WHITE, sleeves="short", bottom=TRACK,
                  shoes=SUN, socks=WHITE, accessory="headband", accent=TRACK),
    "sofia": dict(body="child", skin=SKIN[0], hair="ponytail", hair_color="#8B4A2B",
                  top=SKY_DEEP, trim=WHITE, sleeves="short", bottom=WHITE,
                  shoes=BERRY, socks=WHITE, accessory="bow", accent=BERRY),
    "calvin": dict(body="child", skin=SKIN[1], hair="short", hair_color="#E0A030",
                   top=TRACK, trim=WHITE, sleeves="short", bottom=SKY_DEEP,
                   shoes=WHITE, socks=WHITE, accessory="cap", accent=SKY_DEEP, cap_star=True),
    "nino": dict(body="child", skin=SKIN[3], hair="none", hair_color=HAIR_DARK,
                 top=TEAL, trim=SUN, sleeves="short", bottom=SKY_DEEP,
                 shoes=SUN, socks=WHITE, accessory="mask", accent=TEAL),
    "alienin": dict(body="child", skin=ALIEN, hair="none", hair_color=ALIEN,
                    top=GRAPE, trim=SUN, sleeves="short", bottom=GRAPE,
                    shoes=MINT, socks=WHITE, accessory="antennae", accent=SUN),
    "monique": dict(body="child", skin=SKIN[0], hair="bob", hair_color="#2F2530",
                    top=WHITE, trim=SKY_DEEP, sleeves="short", bottom=TRACK,
                    shoes=TRACK, socks=WHITE, accessory="beret", accent=TRACK, stripes=2),
    "gustav": dict(body="child", skin=SKIN[0], hair="short", hair_color="#F0C860",
                   top=SWEATER_BLUE, trim=WHITE, sleeves="long", bottom=TRACK,
                   shoes="#7A5A45", socks=WHITE, accessory="beanie", accent=TRACK),
    "khafu": dict(body="child", skin=SKIN[4], hair="short", hair_color=HAIR_DARK,
                  top=SUN, trim=GRASS_DEEP, sleeves="short", bottom=GRASS_DEEP,
                  shoes=WHITE, socks=WHITE, accessory="kufi", accent=MINT),
    "eric": dict(body="child", skin=SKIN[0], hair="curly", hair_color="#B0703A",
                 top=WHITE, trim=TRACK, sleeves="short", bottom=SCARF_DARK,
                 shoes=TRACK, socks=WHITE, accessory="scarf", accent=TRACK),
    "hadji": dict(body="child", skin=SKIN[2], hair="short", hair_color=HAIR_DARK,
                  top=ORANGE, trim=GRASS_DEEP, sleeves="short", bottom=WHITE,
                  shoes=GRASS_DEEP, socks=WHITE, accessory="garland", accent=SUN),
    "boni": dict(body="child", skin=SKIN[1], hair="none", hair_color="#6A4A3A",
                 top=GRAPE, trim=SUN, sleeves="long", bottom=SKY_DEEP,
                 shoes=SUN, socks=WHITE, accessory="disguise", accent=GRAPE, emblem="?"),
    "nessy": dict(body="creature", skin=NESSY, hair="none", hair_color=NESSY,
                  top=NESSY, trim=light(NESSY, 0.5), sleeves="none", bottom=NESSY,
                  shoes=NESSY, socks=None, accessory="tam", accent=TRACK),
    # Mom's little helper in the kitchen: the child who plays, not a runner.
    "ayudante": dict(body="child", skin=SKIN[3], hair="curly", hair_color=HAIR_DARK,
                     top=MINT, trim=WHITE, sleeves="short", bottom=SKY_DEEP,
                     shoes=ORANGE, socks=WHITE, accessory="chef_hat", accent=WHITE, hat_heart=BERRY),
    "mama": dict(body="adult", skin=SKIN[1], hair="bun", hair_color="#5A3426",
                 top=BERRY, trim=WHITE, sleeves="short", bottom=BERRY, dress=True,
                 shoes="#7B4B94", socks=None, accessory="apron_spoon", accent=EARTH),
}

# Poses. Angles in degrees from straight down, positive towards the front.
# thigh/shin/foot and upper/fore are absolute; _n is the near side (drawn in
# front), _f the far side (drawn behind, in the shade). face: happy, grin,
# focus, surprised, joy, sad. hip_dy lifts the body (negative = up).
POSES = {
    # Running: the two alternating pictures of the race.
    "run_a": dict(lean=14, hip_dy=0, head=-4, face="grin",
                  thigh_n=62, shin_n=-4, foot_n=92, thigh_f=-28, shin_f=-98, foot_f=-8,
                  upper_n=-52, fore_n=32, upper_f=48, fore_f=132),
    "run_b": dict(lean=14, hip_dy=-3, head=-4, face="grin",
                  thigh_n=-22, shin_n=-100, foot_n=-4, thigh_f=58, shin_f=0, foot_f=95,
                  upper_n=46, fore_n=130, upper_f=-50, fore_f=34),
    # Celebration: the two pictures a winner alternates (arms up, behind the head).
    # reach stretches the arms, as cartoons do, so raised hands clear the head.
    "cheer_a": dict(lean=-4, hip_dy=-6, head=-6, face="joy", near_behind=True, reach=1.3,
                    thigh_n=28, shin_n=-22, foot_n=80, thigh_f=-12, shin_f=-46, foot_f=60,
                    upper_n=118, fore_n=140, upper_f=-118, fore_f=-140),
    "cheer_b": dict(lean=0, hip_dy=0, head=4, face="grin", near_behind=True, reach=1.3,
                    thigh_n=6, shin_n=0, foot_n=90, thigh_f=-6, shin_f=0, foot_f=90,
                    upper_n=112, fore_n=150, upper_f=-25, fore_f=40),
    # Tripping over: the stumble picture.
    "stumble": dict(lean=32, hip_dy=4, head=10, face="surprised",
                    thigh_n=-38, shin_n=-78, foot_n=-30, thigh_f=32, shin_f=8, foot_f=100,
                    upper_n=70, fore_n=40, upper_f=-140, fore_f=-100),
    # Standing and waving (Mom, portraits, the intro).
    "wave": dict(lean=0, hip_dy=0, head=-6, face="grin", near_behind=True, reach=1.2,
                 thigh_n=5, shin_n=0, foot_n=90, thigh_f=-5, shin_f=0, foot_f=88,
                 upper_n=112, fore_n=160, upper_f=-20, fore_f=-5),
    # Saying hello: the near hand up beside the face, in front of the body.
    "hello": dict(lean=0, hip_dy=0, head=-5, face="grin", reach=1.2,
                  thigh_n=4, shin_n=0, foot_n=90, thigh_f=-4, shin_f=0, foot_f=88,
                  upper_n=100, fore_n=140, upper_f=-15, fore_f=-5),
    # Showing a dish: both hands forward.
    "serve": dict(lean=-2, hip_dy=0, head=-6, face="grin",
                  thigh_n=4, shin_n=0, foot_n=90, thigh_f=-4, shin_f=0, foot_f=88,
                  upper_n=28, fore_n=95, upper_f=38, fore_f=100),
    "stand": dict(lean=0, hip_dy=0, head=0, face="happy",
                  thigh_n=4, shin_n=0, foot_n=90, thigh_f=-4, shin_f=0, foot_f=88,
                  upper_n=10, fore_n=5, upper_f=-10, fore_f=-5),
    # Portraits, cropped to head and shoulders. Before a race: a fist up,
    # ready; after winning: both arms up; after losing: sad but a good
    # sport, arms down and the head a little on one side.
    "confident": dict(lean=-2, hip_dy=0, head=-5, face="confident",
                      thigh_n=4, shin_n=0, foot_n=90, thigh_f=-4, shin_f=0, foot_f=88,
                      upper_n=30, fore_n=158, upper_f=-25, fore_f=35),
    "delighted": dict(lean=-2, hip_dy=0, head=-8, face="joy", reach=1.3,
                      thigh_n=4, shin_n=0, foot_n=90, thigh_f=-4, shin_f=0, foot_f=88,
                      upper_n=82, fore_n=150, upper_f=-82, fore_f=-150),
    "kind": dict(lean=0, hip_dy=0, head=7, face="kind",
                 thigh_n=4, shin_n=0, foot_n=90, thigh_f=-4, shin_f=0, foot_f=88,
                 upper_n=10, fore_n=5, upper_f=-10, fore_f=-5),
    # The champion on the podium: both arms up behind the big head, the
    # hands above it holding the cup high (figure(..., holds="trophy")).
    "trophy": dict(lean=-2, hip_dy=-2, head=-8, face="joy", near_behind=True, reach=2.2,
                   thigh_n=7, shin_n=0, foot_n=90, thigh_f=-7, shin_f=0, foot_f=88,
                   upper_n=160, fore_n=174, upper_f=-163, fore_f=-177),
}


def _dir(deg):
    a = math.radians(deg)
    return (math.sin(a), math.cos(a))


def _along(p, deg, length):
    d = _dir(deg)
    return (p[0] + d[0] * length, p[1] + d[1] * length)


# ---------------------------------------------------------------- the head

# Hair styles: the volume (an ellipse a little larger than the head, centre
# offset), and the hairline that bounds it on the face side, in units of the
# head radius. The head faces right; the ear sits at (-0.28, 0.1).
HAIR = {
    "short": dict(vol=(1.12, 1.08, -0.04, -0.05),
                  line="M-0.82,0.6 C-0.72,0.2 -0.6,-0.15 -0.3,-0.38 C-0.05,-0.52 0.25,-0.42 0.42,-0.6 "
                       "C0.6,-0.42 0.85,-0.45 1.25,-0.35"),
    "spiky": dict(vol=(1.12, 1.08, -0.04, -0.05),
                  line="M-0.82,0.6 C-0.72,0.2 -0.6,-0.15 -0.3,-0.4 C-0.1,-0.5 0.1,-0.4 0.3,-0.62 "
                       "C0.45,-0.4 0.65,-0.55 0.78,-0.62 C0.9,-0.45 1.05,-0.45 1.25,-0.4"),
    "ponytail": dict(vol=(1.1, 1.06, -0.03, -0.05),
                     line="M-0.82,0.6 C-0.72,0.2 -0.6,-0.18 -0.25,-0.42 C0.1,-0.6 0.6,-0.55 1.25,-0.42"),
    "bun": dict(vol=(1.1, 1.06, -0.03, -0.05),
                line="M-0.82,0.6 C-0.72,0.2 -0.6,-0.18 -0.2,-0.45 C0.15,-0.62 0.65,-0.55 1.25,-0.4"),
    "bob": dict(vol=(1.2, 1.14, -0.06, 0.0),
                line="M-0.5,0.8 C-0.45,0.4 -0.3,0.2 -0.1,0.0 L-0.1,-0.42 C0.3,-0.42 0.7,-0.42 1.3,-0.42"),
    "curly": dict(vol=(1.18, 1.14, -0.04, -0.06),
                  line="M-0.82,0.6 C-0.72,0.2 -0.6,-0.15 -0.3,-0.4 C0.0,-0.55 0.6,-0.5 1.25,-0.38"),
}


def _scale_d(d, r):
    """Scales the numbers of a unit path by r."""
    return re.sub(r"-?\d+(?:\.\d+)?", lambda m: f1(float(m.group(0)) * r), d)


def _hair_back(ch, r):
    c, style = ch["hair_color"], ch["hair"]
    out = ""
    if style == "ponytail":
        # A tail that flies behind, tied at the back of the head.
        d = _scale_d("M-0.75,-0.72 C-1.5,-1.05 -2.2,-0.4 -2.05,0.5 C-1.75,0.0 -1.3,-0.12 -0.85,-0.12 Z", r)
        out += shaded(lambda fi, st, w, ex: path(d, fi, st, w, ex), c, 0, -0.12 * r)
    elif style == "bun":
        out += shaded(lambda fi, st, w, ex: circle(-0.55 * r, -0.85 * r, 0.42 * r, fi, st, w, ex),
                      c, 0.08 * r, 0.08 * r)
    elif style == "spiky":
        for ang, ln in ((-165, 0.42), (-135, 0.5), (-105, 0.5), (-75, 0.42)):
            a = math.radians(ang)
            base = (math.cos(a) * 0.9 * r, math.sin(a) * 0.86 * r)
            tip = (math.cos(a - 0.3) * (1.0 + ln) * r, math.sin(a - 0.3) * (0.96 + ln) * r)
            a1 = (math.cos(a - 0.36) * 0.95 * r, math.sin(a - 0.36) * 0.9 * r)
            a2 = (math.cos(a + 0.3) * 0.95 * r, math.sin(a + 0.3) * 0.9 * r)
            out += polygon([a1, tip, a2, base], c)
    elif style == "curly":
        for ang in range(-190, 0, 30):
            a = math.radians(ang)
            out += circle(math.cos(a) * 1.02 * r, math.sin(a) * 0.98 * r - 0.05 * r, 0.26 * r, c)
    elif style == "bob":
        # The bob falls behind the ear down to the jaw.
        d = _scale_d("M-0.2,-0.9 C-1.0,-1.0 -1.35,-0.3 -1.22,0.72 L-0.4,0.78 Z", r)
        out += path(d, c)
    return out


def _hair_front(ch, r):
    c, style = ch["hair_color"], ch["hair"]
    if style not in HAIR:
        return ""
    h = HAIR[style]
    rx, ry, dx, dy = h["vol"]
    hl = _scale_d(h["line"], r)
    region = hl + _scale_d(" L1.5,-1.6 L-1.6,-1.6 L-1.6,0.9 Z", r)
    ca, cb = new_id("h"), new_id("h")
    defs = ('<clipPath id="%s"><path d="%s"/></clipPath><clipPath id="%s">%s</clipPath>'
            % (ca, region, cb, ellipse(dx * r, dy * r, rx * r, ry * r, "#000", None)))
    vol = shaded(lambda fi, st, w, ex: ellipse(dx * r, dy * r, rx * r, ry * r, fi, st, w, ex),
                 c, -0.12 * r, -0.14 * r)
    out = "<defs>%s</defs>" % defs
    out += group(vol, None, 'clip-path="url(#%s)"' % ca)
    out += group(path(hl, None, OUTLINE, LINE), None, 'clip-path="url(#%s)"' % cb)
    # a soft shine on the hair, top left
    out += path(_scale_d("M-0.55,-0.72 Q-0.25,-0.95 0.1,-0.92", r), None, light(c, 0.3), 0.09 * r)
    return out


def _eye(x, y, rx, ry, look, face):
    if face == "joy":
        # Happy closed eyes: upturned arcs.
        return path("M%s,%s Q%s,%s %s,%s" % (f1(x - rx), f1(y + ry * 0.2), f1(x), f1(y - ry * 0.9),
                                             f1(x + rx), f1(y + ry * 0.2)), None, OUTLINE, 3.2)
    out = ellipse(x, y, rx, ry, WHITE, OUTLINE, LINE_SMALL)
    pr = 0.55 if face != "surprised" else 0.4
    px, py = x + look * rx * 0.38, y + ry * 0.1
    out += ellipse(px, py, rx * pr, ry * pr * 1.15, OUTLINE, None)
    out += circle(px - rx * 0.18, py - ry * 0.25, rx * 0.2, WHITE, None)
    if face == "focus":
        # A lid that flattens the top of the eye: determined, not angry.
        out += path("M%s,%s L%s,%s" % (f1(x - rx * 1.05), f1(y - ry * 0.55), f1(x + rx * 1.05),
                                       f1(y - ry * 0.35)), None, OUTLINE, LINE_SMALL + 0.6)
    return out


def _face(ch, r, face):
    skin = ch["skin"]
    out = ""
    ex = [(0.2 * r, -0.02 * r, 0.21 * r, 0.28 * r), (0.68 * r, -0.04 * r, 0.17 * r, 0.26 * r)]
    # cheeks first, under the eyes
    out += ellipse(0.12 * r, 0.36 * r, 0.15 * r, 0.09 * r, mix(skin, BERRY, 0.35), None)
    for (x, y, rx, ry) in ex:
        out += _eye(x, y, rx, ry, 1.0, face)
    # eyebrows
    bc = ch["hair_color"] if ch["hair"] != "none" else shade(skin, 0.6)
    if ch["accessory"] == "mask":
        bc = OUTLINE
    for (x, y, rx, ry) in ex:
        if face == "surprised":
            a, b = -0.5, -0.55
        elif face == "sad":
            a, b = -0.42, -0.34
        elif face == "focus":
            a, b = -0.4, -0.3
        elif face == "kind":
            a, b = -0.46, -0.34
        elif face == "confident":
            a, b = (-0.5, -0.42) if x > 0.5 * r else (-0.38, -0.4)
        else:
            a, b = -0.42, -0.42
        yb = y - ry - 0.12 * r
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(x - rx * 0.9), f1(yb + (b - a) * -r * 0.3),
                                             f1(x), f1(yb - 0.08 * r + (0.06 * r if face in ("sad", "kind") else 0)),
                                             f1(x + rx * 0.9), f1(yb + (a - b) * -r * 0.3)),
                    None, bc, 2.6)
    # nose
    out += ellipse(0.47 * r, 0.2 * r, 0.09 * r, 0.07 * r, shade(skin, 0.8), None)
    # mouth
    mx, my = 0.48 * r, 0.5 * r
    if face in ("grin", "joy"):
        d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(mx - 0.26 * r), f1(my - 0.1 * r), f1(mx), f1(my - 0.02 * r), f1(mx + 0.28 * r), f1(my - 0.12 * r),
            f1(mx + 0.2 * r), f1(my + 0.34 * r), f1(mx - 0.26 * r), f1(my - 0.1 * r))
        out += path(d, "#8E2F3F", OUTLINE, LINE_SMALL)
        out += ellipse(mx - 0.01 * r, my + 0.13 * r, 0.11 * r, 0.06 * r, "#F38BA0", None)
    elif face == "surprised":
        out += ellipse(mx, my + 0.04 * r, 0.1 * r, 0.13 * r, "#8E2F3F", OUTLINE, LINE_SMALL)
    elif face == "kind":
        # a small brave smile under sad brows, and one little tear
        tx, ty = 0.02 * r, 0.3 * r
        out += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(tx), f1(ty - 0.14 * r), f1(tx + 0.08 * r), f1(ty), f1(tx), f1(ty + 0.05 * r),
            f1(tx - 0.08 * r), f1(ty), f1(tx), f1(ty - 0.14 * r)), light(TEAL, 0.45), OUTLINE, 1.5)
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(mx - 0.14 * r), f1(my + 0.02 * r), f1(mx), f1(my + 0.1 * r),
                                             f1(mx + 0.16 * r), f1(my + 0.0 * r)), None, OUTLINE, 2.6)
    elif face == "confident":
        # a lopsided, sure smile, higher at the front
        d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(mx - 0.2 * r), f1(my - 0.02 * r), f1(mx), f1(my + 0.02 * r), f1(mx + 0.28 * r), f1(my - 0.16 * r),
            f1(mx + 0.16 * r), f1(my + 0.24 * r), f1(mx - 0.2 * r), f1(my - 0.02 * r))
        out += path(d, "#8E2F3F", OUTLINE, LINE_SMALL)
        out += path("M%s,%s L%s,%s" % (f1(mx - 0.12 * r), f1(my + 0.01 * r), f1(mx + 0.2 * r),
                                       f1(my - 0.1 * r)), None, WHITE, 0.07 * r)
    elif face == "sad":
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(mx - 0.18 * r), f1(my + 0.08 * r), f1(mx), f1(my - 0.08 * r),
                                             f1(mx + 0.2 * r), f1(my + 0.08 * r)), None, OUTLINE, 2.6)
    else:
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(mx - 0.22 * r), f1(my - 0.06 * r), f1(mx), f1(my + 0.16 * r),
                                             f1(mx + 0.24 * r), f1(my - 0.08 * r)), None, OUTLINE, 2.8)
    return out


def _headwear(ch, r, back):
    """Accessories worn on the head; back=True draws the parts behind it."""
    acc, c = ch["accessory"], ch["accent"]
    out = ""
    if acc == "headband":
        if back:
            # Two tails flutter behind the knot.
            for dy, ln in ((-0.05, 1.0), (0.2, 0.8)):
                d = "M%s,%s Q%s,%s %s,%s" % (f1(-0.85 * r), f1(-0.42 * r), f1(-1.3 * r), f1((-0.5 + dy) * r),
                                              f1(-(0.85 + ln) * r), f1((-0.1 + dy * 2) * r))
                out += path(d, None, OUTLINE, 0.26 * r + 2 * LINE) + path(d, None, c, 0.26 * r)
        else:
            d = "M%s,%s Q%s,%s %s,%s" % (f1(-0.9 * r), f1(-0.4 * r), f1(0.0), f1(-0.86 * r),
                                          f1(0.98 * r), f1(-0.5 * r))
            out += path(d, None, OUTLINE, 0.24 * r + 2 * LINE) + path(d, None, c, 0.24 * r)
            out += path(d, None, light(c, 0.35), 0.05 * r, 'transform="translate(0,%s)"' % f1(-0.05 * r))
    elif acc == "bow" and not back:
        bx, by = -0.98 * r, -0.72 * r
        for sgn in (-1, 1):
            d = "M%s,%s L%s,%s Q%s,%s %s,%s Z" % (
                f1(bx), f1(by), f1(bx + sgn * 0.42 * r), f1(by - 0.3 * r),
                f1(bx + sgn * 0.55 * r), f1(by + 0.1 * r), f1(bx + sgn * 0.38 * r), f1(by + 0.28 * r))
            out += path(d, c)
        out += circle(bx, by, 0.12 * r, shade(c))
    elif acc == "cap" and not back:
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            f1(-1.02 * r), f1(-0.25 * r), f1(-1.05 * r), f1(-1.3 * r), f1(0.9 * r), f1(-1.35 * r),
            f1(1.0 * r), f1(-0.45 * r), f1(0.3 * r), f1(-0.6 * r), f1(-0.4 * r), f1(-0.55 * r),
            f1(-1.02 * r), f1(-0.25 * r)))
        out += shaded(lambda fi, st, w, ex: path(d, fi, st, w, ex), c, -0.08 * r, -0.1 * r)
        brim = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f1(0.55 * r), f1(-0.58 * r), f1(1.2 * r), f1(-0.7 * r), f1(1.6 * r), f1(-0.42 * r),
            f1(1.1 * r), f1(-0.3 * r), f1(0.55 * r), f1(-0.58 * r))
        out += path(brim, shade(c))
        out += path("M%s,%s l%s,%s" % (f1(-0.05 * r), f1(-1.05 * r), f1(0.02 * r), f1(0.1 * r)), None, WHITE, 3)
        if ch.get("cap_star"):
            out += path(star_d(0.3 * r, -0.92 * r, 0.2 * r, 0.45), WHITE, OUTLINE, 1.5)
    elif acc == "antennae" and back:
        for x0, x1 in ((-0.2, -0.5), (0.3, 0.45)):
            out += limb([(x0 * r, -0.8 * r), (x1 * r, -1.55 * r)], 0.09 * r, ch["skin"], LINE_SMALL)
            out += circle(x1 * r, -1.6 * r, 0.17 * r, c)
    elif acc == "beret" and not back:
        d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            f1(-1.15 * r), f1(-0.5 * r), f1(-1.2 * r), f1(-1.3 * r), f1(0.6 * r), f1(-1.35 * r),
            f1(0.85 * r), f1(-0.72 * r), f1(0.3 * r), f1(-0.82 * r), f1(-0.5 * r), f1(-0.72 * r),
            f1(-1.15 * r), f1(-0.5 * r))
        out += shaded(lambda fi, st, w, ex: path(d, fi, st, w, ex), c, -0.06 * r, -0.08 * r)
        out += limb([(-0.15 * r, -1.12 * r), (-0.05 * r, -1.32 * r)], 0.07 * r, c, LINE_SMALL)
    elif acc == "chef_hat" and not back:
        # a cook's tall white hat: a band round the head, a puffed top
        puffs = ((-0.55, -1.55, 0.42), (0.0, -1.78, 0.5), (0.52, -1.52, 0.4), (-0.05, -1.35, 0.45))
        rim = "".join(circle(x * r, y * r, pr * r, "none", OUTLINE, LINE * 2) for x, y, pr in puffs)
        rim += path(_scale_d("M-0.92,-0.55 L-0.8,-1.35 L0.82,-1.35 L0.9,-0.58 Z", r), "none", OUTLINE, LINE * 2)
        fill = "".join(circle(x * r, y * r, pr * r, shade(c, 0.92), None) for x, y, pr in puffs)
        fill += "".join(circle((x - 0.07) * r, (y - 0.07) * r, pr * r * 0.82, c, None) for x, y, pr in puffs)
        fill += path(_scale_d("M-0.92,-0.55 L-0.8,-1.35 L0.82,-1.35 L0.9,-0.58 Z", r), c, None)
        out += rim + fill
        band = "M%s,%s Q%s,%s %s,%s" % (f1(-0.98 * r), f1(-0.5 * r), f1(0.0), f1(-0.8 * r),
                                         f1(0.95 * r), f1(-0.56 * r))
        out += path(band, None, OUTLINE, 0.3 * r + 2 * LINE) + path(band, None, shade(c, 0.94), 0.3 * r)
        out += path(_scale_d("M-0.3,-1.55 Q-0.2,-1.75 0.05,-1.8", r), None, shade(c, 0.88), LINE_SMALL)
        if ch.get("hat_heart"):
            out += path(heart_d(0.1 * r, -1.1 * r, 0.14 * r), ch["hat_heart"], OUTLINE, 1.5)
    elif acc == "beanie" and not back:
        d = "M%s,%s C%s,%s %s,%s %s,%s Z" % (
            f1(-1.05 * r), f1(-0.35 * r), f1(-1.1 * r), f1(-1.45 * r), f1(1.0 * r), f1(-1.4 * r),
            f1(0.95 * r), f1(-0.5 * r))
        out += shaded(lambda fi, st, w, ex: path(d, fi, st, w, ex), c, -0.08 * r, -0.1 * r)
        band = "M%s,%s Q%s,%s %s,%s" % (f1(-1.02 * r), f1(-0.38 * r), f1(0.0), f1(-0.72 * r),
                                         f1(0.97 * r), f1(-0.52 * r))
        out += path(band, None, OUTLINE, 0.24 * r + 2 * LINE) + path(band, None, WHITE, 0.24 * r)
        out += circle(-0.1 * r, -1.28 * r, 0.2 * r, WHITE)
    elif acc == "kufi" and not back:
        d = "M%s,%s C%s,%s %s,%s %s,%s Z" % (
            f1(-0.95 * r), f1(-0.5 * r), f1(-0.9 * r), f1(-1.25 * r), f1(0.75 * r), f1(-1.3 * r),
            f1(0.82 * r), f1(-0.72 * r))
        out += shaded(lambda fi, st, w, ex: path(d, fi, st, w, ex), c, -0.06 * r, -0.08 * r)
        for i in range(4):
            x = -0.6 + 0.4 * i
            out += circle(x * r, -0.92 * r, 0.06 * r, SUN, None)
    elif acc == "disguise":
        if back:
            # the hood's volume behind the head, down to the neck
            out += shaded(lambda fi, st, w, ex: ellipse(-0.35 * r, 0.3 * r, 0.85 * r, 0.8 * r, fi, st, w, ex),
                          c, 0.1 * r, 0.1 * r)
        else:
            # the hood over the top and back of the head, the face left open
            d = _scale_d("M-1.14,0.62 C-1.34,-0.62 -0.62,-1.24 0.15,-1.16 C0.72,-1.1 1.08,-0.8 1.14,-0.42 "
                         "C0.82,-0.68 0.42,-0.76 0.04,-0.7 C-0.42,-0.6 -0.66,-0.1 -0.5,0.68 Z", r)
            out += shaded(lambda fi, st, w, ex: path(d, fi, st, w, ex), c, -0.08 * r, -0.1 * r)
            # round glasses and a great fake moustache: Bonifacio in disguise
            for (x, y, gr) in ((0.2, -0.02, 0.31), (0.68, -0.04, 0.27)):
                out += circle(x * r, y * r, gr * r, None, OUTLINE, 2.6)
            out += path(_scale_d("M0.49,-0.08 Q0.44,-0.14 0.41,-0.08", r), None, OUTLINE, 2.6)
            out += path(_scale_d("M-0.11,-0.06 L-0.48,-0.02", r), None, OUTLINE, 2.6)
            d = _scale_d("M0.47,0.25 C0.3,0.18 0.14,0.3 0.16,0.44 C0.28,0.36 0.4,0.38 0.47,0.33 "
                         "C0.55,0.38 0.68,0.37 0.8,0.43 C0.82,0.29 0.64,0.18 0.47,0.25 Z", r)
            out += path(d, ch["hair_color"], OUTLINE, LINE_SMALL)
    elif acc == "tam" and not back:
        # A tartan bonnet with a pompom, worn at a jaunty angle.
        tid = new_id("t")
        cx, cy, rx, ry = -0.05 * r, -0.86 * r, 1.06 * r, 0.4 * r
        rot = 'transform="rotate(-10,%s,%s)"' % (f1(cx), f1(cy))
        out += "<defs><clipPath id=\"%s\">%s</clipPath></defs>" % (tid, ellipse(cx, cy, rx, ry, "#000", None, 0, rot))
        tartan = ellipse(cx, cy, rx, ry, c, None, 0, rot)
        for i in range(-4, 5):
            x = cx + i * 0.26 * r
            tartan += line([(x, cy - ry * 2), (x + 0.1 * r, cy + ry * 2)], TARTAN_DARK if i % 2 else SUN,
                           0.09 * r if i % 2 else 0.035 * r, "butt")
        for j in (-1, 1):
            y = cy + j * 0.16 * r
            tartan += line([(cx - rx * 1.2, y + 0.2 * r), (cx + rx * 1.2, y - 0.2 * r)], TARTAN_DARK, 0.09 * r, "butt")
        out += group(tartan, None, 'clip-path="url(#%s)"' % tid)
        out += ellipse(cx, cy, rx, ry, None, OUTLINE, LINE, rot)
        band = "M%s,%s Q%s,%s %s,%s" % (f1(-0.86 * r), f1(-0.62 * r), f1(0.0), f1(-0.68 * r),
                                         f1(0.9 * r), f1(-0.88 * r))
        out += path(band, None, OUTLINE, 0.16 * r + 2 * LINE_SMALL) + path(band, None, TARTAN_DARK, 0.16 * r)
        out += circle(cx - 0.05 * r, cy - 0.42 * r, 0.22 * r, c)
        out += circle(cx - 0.1 * r, cy - 0.48 * r, 0.07 * r, light(c, 0.5), None)
    return out


def _mask(ch, r):
    """A wrestler's mask over the whole head, with bright eye patches."""
    out = ""
    for (x, y, rx, ry) in [(0.2, -0.05, 0.32, 0.38), (0.68, -0.07, 0.27, 0.36)]:
        out += ellipse(x * r, y * r, rx * r, ry * r, SUN, OUTLINE, LINE_SMALL)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(-0.3 * r), f1(-0.95 * r), f1(0.4 * r), f1(-0.45 * r),
                                         f1(0.45 * r), f1(0.25 * r)), None, SUN, 0.12 * r)
    return out


def head(ch, cx, cy, r, tilt, face):
    """One head centred at (cx, cy) with radius r, tilted by `tilt` degrees."""
    skin = ch["skin"] if ch["accessory"] != "mask" else ch["accent"]
    body = _headwear(ch, r, True) + _hair_back(ch, r)
    body += shaded(lambda fi, st, w, ex: ellipse(0, 0, 1.06 * r, r, fi, st, w, ex), skin,
                   0.14 * r, 0.14 * r)
    if ch["accessory"] == "mask":
        body += _mask(ch, r)
    body += _hair_front(ch, r)
    if ch["body"] == "creature":
        # no ears on a lake monster: two little nostrils on the snout
        for x, y in ((0.78, 0.16), (0.92, 0.12)):
            body += circle(x * r, y * r, 0.04 * r, shade(skin, 0.6), None)
    else:
        # the ear sits over the hair that falls behind it
        body += circle(-0.5 * r, 0.14 * r, 0.18 * r, skin)
        body += path("M%s,%s q%s,%s %s,%s" % (f1(-0.56 * r), f1(0.06 * r), f1(0.1 * r), f1(0.05 * r),
                                              f1(0.05 * r), f1(0.17 * r)), None, shade(skin, 0.75), LINE_SMALL)
    body += _face(dict(ch, skin=ch["skin"] if ch["accessory"] != "mask" else light(ch["accent"], 0.55)), r, face)
    body += _headwear(ch, r, False)
    return group(body, "translate(%s,%s) rotate(%s)" % (f1(cx), f1(cy), f1(tilt)))


# ---------------------------------------------------------------- the body

def _leg(ch, b, hip, thigh, shin, foot, u, far):
    skin = ch["skin"]
    knee = _along(hip, thigh, b["thigh"] * u)
    ankle = _along(knee, shin, b["shin"] * u)
    toe = _along(ankle, foot, b["foot"] * u * 0.75)
    heel = _along(ankle, foot, -b["foot"] * u * 0.25)
    k = 0.85 if far else 1.0
    sk = shade(skin) if far else skin
    w = b["leg_w"] * u
    out = limb([hip, knee, ankle], w, sk)
    if not ch.get("dress"):
        # shorts over the upper thigh, with a cuff line
        mid = _along(hip, thigh, b["thigh"] * u * 0.55)
        sh = ch["bottom"] if not far else shade(ch["bottom"])
        out += line([hip, _along(mid, thigh, LINE)], OUTLINE, w * 1.25 + 2 * LINE, "butt")
        out += line([_along(hip, thigh, -2), mid], sh, w * 1.25, "butt")
    if ch.get("socks"):
        cuff = _along(ankle, shin + 180, b["shin"] * u * 0.28)
        sc = ch["socks"] if not far else shade(ch["socks"])
        out += line([ankle, cuff], OUTLINE, w + 2 * LINE, "butt")
        out += line([ankle, _along(cuff, shin, LINE)], sc, w, "butt")
    shoe = ch["shoes"] if not far else shade(ch["shoes"])
    out += limb([heel, toe], b["shoe_w"] * u, shoe)
    # the sole: a light stripe along the bottom of the shoe
    nx, ny = _dir(foot - 90)
    so = b["shoe_w"] * u * 0.32
    out += line([(heel[0] + nx * so, heel[1] + ny * so), (toe[0] + nx * so, toe[1] + ny * so)],
                WHITE if shoe != WHITE else shade(WHITE, 0.8), b["shoe_w"] * u * 0.22)
    del k
    return out, [hip, knee, ankle, toe, heel]


def _arm(ch, b, shoulder, upper, fore, u, far, holds=None, reach=1.0):
    skin = shade(ch["skin"]) if far else ch["skin"]
    elbow = _along(shoulder, upper, b["upper"] * u * reach)
    wrist = _along(elbow, fore, b["fore"] * u * reach)
    w = b["arm_w"] * u
    out = limb([shoulder, elbow, wrist], w, skin)
    top = ch["top"] if not far else shade(ch["top"])
    if ch["sleeves"] == "long":
        out += limb([shoulder, elbow, _along(elbow, fore, b["fore"] * u * 0.8)], w * 1.15, top)
    else:
        end = _along(shoulder, upper, b["upper"] * u * 0.5)
        out += line([shoulder, _along(end, upper, LINE)], OUTLINE, w * 1.3 + 2 * LINE, "butt")
        out += line([_along(shoulder, upper, -3), end], top, w * 1.3, "butt")
    hand = _along(wrist, fore, b["hand"] * u * 0.5)
    if holds == "spoon":
        # A wooden spoon held upright in the fist.
        tip = _along(hand, fore - 20, 24 * u)
        out += limb([_along(hand, fore - 20, -5 * u), tip], 2.6 * u, EARTH, LINE_SMALL)
        out += ellipse(0, 0, 4.2 * u, 6.0 * u, EARTH, OUTLINE, LINE_SMALL,
                       'transform="translate(%s,%s) rotate(%s)"' % (f1(tip[0]), f1(tip[1]), f1(-(fore - 20))))
    out += circle(hand[0], hand[1], b["hand"] * u, skin)
    return out, [shoulder, elbow, wrist, hand]


def _scale_xy(d, w, t, s, s_plus):
    """Turns a torso path in relative units into pixels: x by the width w,
    y by the torso length t; S stands for the hem at s, S+ a little below."""
    def num(tok, axis):
        if tok == "S":
            return f1(s)
        if tok == "S+":
            return f1(s + s_plus)
        return f1(float(tok) * (w if axis == 0 else t))
    out = []
    for part in d.split(" "):
        cmd = ""
        if part and part[0].isalpha():
            cmd, part = part[0], part[1:]
        if not part:
            out.append(cmd)
            continue
        x, y = part.split(",")
        out.append(cmd + num(x, 0) + "," + num(y, 1))
    return " ".join(out)


def _torso(ch, b, u, far_arm_first):
    """The torso in its own frame: hip at (0, 0), shoulders up at -torso."""
    t = b["torso"] * u
    w = b["torso_w"] * u
    hw = b["hip_w"] * u
    top = ch["top"]
    if ch.get("dress"):
        # An A-line dress down to the knees, with the apron in front.
        sk = b["thigh"] * u * 0.95
        d = _scale_xy("M-0.42,-1 C-0.56,-0.72 -0.48,-0.48 -0.42,-0.3 L-0.95,S Q0,S+ 0.95,S "
                      "L0.46,-0.3 C0.58,-0.5 0.6,-0.78 0.42,-1 Z", w, t, sk, 3 * u)
        out = shaded(lambda fi, st, wd, ex: path(d, fi, st, wd, ex), top, 0.2 * w, 0.06 * t)
        out += path(_scale_xy("M-0.24,-1.01 Q0,-0.8 0.26,-1.01", w, t, sk, 0), WHITE, OUTLINE, LINE_SMALL)
        if ch["accessory"] == "apron_spoon":
            ap = _scale_xy("M-0.05,-0.72 L0.4,-0.72 L0.44,-0.32 Q0.62,-0.1 0.8,S Q0.3,S+ -0.2,S "
                           "Q-0.25,-0.1 -0.1,-0.32 Z", w, t, sk * 0.9, 2 * u)
            out += shaded(lambda fi, st, wd, ex: path(ap, fi, st, wd, ex), PAPER, 0.12 * w, 0.04 * t)
            out += path(_scale_xy("M-0.2,-0.32 L0.55,-0.32", w, t, sk, 0), None, OUTLINE, LINE_SMALL)
            out += path(heart_d(w * 0.3, sk * 0.38, 4.0 * u), BERRY, OUTLINE, LINE_SMALL)
        return out
    d = ("M%s,%s C%s,%s %s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % (
        f1(-w * 0.42), f1(-t), f1(-w * 0.54), f1(-t * 0.9), f1(-w * 0.52), f1(-t * 0.55), f1(-hw * 0.5),
        f1(-t * 0.05),
        f1(-hw * 0.52), f1(4 * u), f1(-hw * 0.52), f1(8 * u), f1(-hw * 0.3), f1(8 * u),
        f1(hw * 0.5), f1(8 * u), f1(hw * 0.55), f1(8 * u), f1(hw * 0.52), f1(4 * u),
        f1(hw * 0.5), f1(-t * 0.05), f1(w * 0.55), f1(-t * 0.55), f1(w * 0.6), f1(-t * 0.95),
        f1(w * 0.42), f1(-t)))
    out = shaded(lambda fi, st, wd, ex: path(d, fi, st, wd, ex), top, 0.22 * w, 0.05 * t)
    # shorts waist band over the bottom of the shirt
    sd = ("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        f1(-hw * 0.52), f1(-1 * u), f1(hw * 0.52), f1(-1 * u),
        f1(hw * 0.56), f1(8 * u), f1(hw * 0.3), f1(8.5 * u),
        f1(-hw * 0.3), f1(8.5 * u), f1(-hw * 0.56), f1(8 * u), f1(-hw * 0.52), f1(-1 * u)))
    out += shaded(lambda fi, st, wd, ex: path(sd, fi, st, wd, ex), ch["bottom"], 0.2 * hw, 0)
    # a stripe across the shirt in the trim colour (unless it wears an
    # emblem), and the collar
    for k in range(ch.get("stripes", 0)):
        # a sailor's striped shirt: stripes across, below the chest stripe
        y = -t * (0.3 - 0.17 * k)
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(-w * 0.6), f1(y), f1(0), f1(y + t * 0.08),
                                             f1(w * 0.62), f1(y - t * 0.04)), None, ch["trim"], 2.2 * u)
    if not ch.get("emblem"):
        out += path("M%s,%s Q%s,%s %s,%s" % (f1(-w * 0.55), f1(-t * 0.55), f1(0), f1(-t * 0.45),
                                             f1(w * 0.56), f1(-t * 0.6)), None, ch["trim"], 2.6 * u)
    out += path("M%s,%s Q%s,%s %s,%s" % (f1(-w * 0.22), f1(-t - 0.5), f1(0), f1(-t + 4 * u),
                                         f1(w * 0.26), f1(-t - 0.5)), ch["trim"], OUTLINE, LINE_SMALL)
    if ch.get("emblem"):
        s = 22 * u
        out += text(w * 0.14, -t * 0.2, ch["emblem"], s, "Cherry Bomb", ch["trim"], stroke=OUTLINE,
                    width=max(2.5, s * 0.13))
    return out


def _neckwear(ch, u, t, w, front):
    """What is worn round the neck, in the torso's frame (hip at 0, 0):
    Eric's striped scarf (its ends fly behind him) and Hadji's marigold
    garland. front=False draws the parts behind the body."""
    acc = ch["accessory"]
    out = ""
    if acc == "scarf":
        stripes = (SCARF_DARK, ch["accent"], SUN)
        if not front:
            pts_ = [(-w * 0.25, -t + 2 * u), (-w * 0.62, -t + 4.5 * u), (-w * 0.98, -t + 3 * u),
                    (-w * 1.34, -t + 5.5 * u)]
            out += line(pts_, OUTLINE, 4.6 * u + 2 * LINE)
            for i in range(3):
                out += line([pts_[i], pts_[i + 1]], stripes[i], 4.6 * u, "round" if i == 2 else "butt")
            # fringe at the end
            ex, ey = pts_[-1]
            for k in (-1, 0, 1):
                out += line([(ex - 1.5 * u, ey + k * 1.4 * u), (ex - 3.8 * u, ey + k * 1.9 * u)], OUTLINE, 1.4 * u)
        else:
            ring = "M%s,%s Q%s,%s %s,%s" % (f1(-w * 0.44), f1(-t + 0.5 * u), f1(0), f1(-t + 5 * u),
                                             f1(w * 0.46), f1(-t + 0.5 * u))
            out += path(ring, None, OUTLINE, 5 * u + 2 * LINE) + path(ring, None, ch["accent"], 5 * u)
            out += path(ring, None, SUN, 1.3 * u, 'transform="translate(0,%s)"' % f1(1.4 * u))
            out += path(ring, None, SCARF_DARK, 1.3 * u, 'transform="translate(0,%s)"' % f1(-1.4 * u))
    elif acc == "garland" and front:
        # marigolds strung from shoulder to shoulder, hanging on the chest
        p0, p1, p2 = (-w * 0.38, -t + 1 * u), (w * 0.12, -t * 0.3), (w * 0.5, -t + 1 * u)
        n = 11
        for i in range(n):
            k = i / (n - 1.0)
            x = (1 - k) ** 2 * p0[0] + 2 * k * (1 - k) * p1[0] + k * k * p2[0]
            y = (1 - k) ** 2 * p0[1] + 2 * k * (1 - k) * p1[1] + k * k * p2[1]
            col = ch["accent"] if i % 2 else ORANGE
            out += circle(x, y, 3.3 * u, col, OUTLINE, LINE_SMALL)
            out += circle(x, y, 1.0 * u, shade(col, 0.8), None)
    return out


def figure(name, pose, hx, hy, height, holds=None):
    """Draws character `name` in pose `pose` with the hip at (hx, hy), for a
    standing height of `height` px. Returns a record: svg; box (x0, y0, x1,
    y1) holding everything drawn, outlines included; hand_n, hand_f (centres
    of the near and far hands, for props held); head (cx, cy, r)."""
    ch = CHARACTERS[name]
    p = POSES[pose]
    b = BODIES[ch["body"]]
    if holds is None and pose == "trophy":
        holds = "trophy"
    if ch["body"] == "creature":
        return _creature(ch, p, b, hx, hy, height, holds)
    u = height / 100.0
    hy += p["hip_dy"] * u
    lean = p["lean"]
    t = b["torso"] * u

    def world(x, y):
        return rotate_pt(hx + x, hy + y, lean, hx, hy)

    shoulder = world(0.5 * u, -t + 4.5 * u)
    hip_n = world(1.5 * u, 1.0 * u)
    hip_f = world(-1.5 * u, 1.0 * u)
    r = b["head"] * u
    hc = world(1.5 * u, -t - b["neck"] * u - r * 0.85)
    if holds is None and ch["accessory"] == "apron_spoon" and pose == "wave":
        holds = "spoon"

    reach = p.get("reach", 1.0)
    far_arm, pa = _arm(ch, b, shoulder, p["upper_f"], p["fore_f"], u, True, None, reach)
    far_leg, pl = _leg(ch, b, hip_f, p["thigh_f"], p["shin_f"], p["foot_f"], u, True)
    near_leg, pn = _leg(ch, b, hip_n, p["thigh_n"], p["shin_n"], p["foot_n"], u, False)
    near_arm, pb = _arm(ch, b, shoulder, p["upper_n"], p["fore_n"], u, False, holds, reach)
    tf = "translate(%s,%s) rotate(%s)" % (f1(hx), f1(hy), f1(lean))
    behind = _neckwear(ch, u, t, b["torso_w"] * u, False)
    torso = group(behind, tf) if behind else ""
    torso += group(_torso(ch, b, u, True) + _neckwear(ch, u, t, b["torso_w"] * u, True), tf)
    hd = head(ch, hc[0], hc[1], r, p["head"] + lean * 0.3, p["face"])
    # A raised near arm goes behind the big head, so it never hides the face.
    if ch.get("dress"):
        body = far_arm + far_leg + near_leg + torso
    else:
        body = far_arm + far_leg + torso + near_leg
    svg = body + (near_arm + hd if p.get("near_behind") else hd + near_arm)
    cup_box = None
    if holds == "trophy":
        svg_cup, cup_box = _held_trophy(ch, b, u, pb[-1], pa[-1])
        svg += svg_cup

    # Bounding box from the joints, padded by the thickest stroke around them.
    pad = b["leg_w"] * u / 2 + LINE + b["shoe_w"] * u * 0.3
    box_pts = pa + pl + pn + pb
    xs = [q[0] for q in box_pts]
    ys = [q[1] for q in box_pts]
    x0, x1 = min(xs) - pad, max(xs) + pad
    y0, y1 = min(ys) - pad, max(ys) + pad
    # The head and what it wears.
    hr = r * 1.06 + LINE
    extra_up = {"ponytail": 1.1, "bun": 1.25, "spiky": 1.45, "cap": 1.4, "beanie": 1.5, "chef_hat": 2.32,
                "antennae": 1.85, "beret": 1.4, "bow": 1.05}
    up = max(extra_up.get(ch["hair"], 1.0), extra_up.get(ch["accessory"], 1.0))
    back = 2.25 if ch["hair"] == "ponytail" else (1.9 if ch["accessory"] == "headband" else 1.25)
    fwd = 1.65 if ch["accessory"] == "cap" else 1.1
    x0 = min(x0, hc[0] - back * r - LINE)
    x1 = max(x1, hc[0] + fwd * r + LINE)
    y0 = min(y0, hc[1] - up * r - LINE)
    y1 = max(y1, hc[1] + hr)
    if holds == "spoon":
        y0 = min(y0, pb[-1][1] - 32 * u)
    if cup_box:
        x0, y0, x1 = min(x0, cup_box[0]), min(y0, cup_box[1]), max(x1, cup_box[2])
    # torso/dress bottom
    y1 = max(y1, hy + (b["thigh"] * u if ch.get("dress") else 9 * u))
    # The ground line: the lowest sole, outline included.
    feet = max(q[1] for q in pl[3:] + pn[3:]) + b["shoe_w"] * u / 2 + LINE
    return dict(svg=group(svg), box=(x0, y0, x1, y1), hand_n=pb[-1], hand_f=pa[-1],
                head=(hc[0], hc[1], r), feet=feet)


def _held_trophy(ch, b, u, hand_n, hand_f):
    """The championship's cup held high between both hands: its plinth
    rests on the hands, which are drawn again over it so they grip it.
    Returns the svg and the cup's box (x0, y0, x1)."""
    th = TROPHY_HEIGHT * u
    cx = (hand_n[0] + hand_f[0]) / 2
    base = min(hand_n[1], hand_f[1]) + 0.1 * th
    svg, _ = props.trophy(cx, base, th)
    hr = b["hand"] * u
    svg += circle(hand_f[0], hand_f[1], hr, shade(ch["skin"]))
    svg += circle(hand_n[0], hand_n[1], hr, ch["skin"])
    return svg, (cx - 0.45 * th - LINE, base - th - LINE, cx + 0.45 * th + LINE)


def _limb_end(b, start, first, second, l1, l2, u):
    """Where a two-segment limb ends, for the creature's flippers."""
    return _along(_along(start, first, b[l1] * u), second, b[l2] * u)


def _flipper(at, end, w, color, foot_deg):
    """A flipper: a thick rounded limb ending in a flat paddle along foot_deg.
    Returns its svg and the lowest point it reaches."""
    out = limb([at, end], w, color)
    pl, pw = w * 0.95, w * 0.5
    toe = _along(end, foot_deg, pl * 0.75)
    heel = _along(end, foot_deg, -pl * 0.25)
    out += limb([heel, toe], pw * 2, color)
    out += line([_along(heel, foot_deg, pw * 0.3), _along(toe, foot_deg, -pw * 0.3)], light(color, 0.35),
                pw * 0.5)
    low = max(heel[1], toe[1]) + pw + LINE
    return out, low, [at, end, toe, heel]


def _creature(ch, p, b, hx, hy, height, holds=None):
    """Nessy's body: a round body on four flippers, a long neck, a tail.
    The hind flippers take the pose's legs, the front ones its arms when they
    are raised and otherwise the opposite legs, so she gallops when running."""
    u = height / 100.0
    hy += p["hip_dy"] * u
    lean = p["lean"] * 0.6
    skin = ch["skin"]
    far_c = shade(skin)

    def world(x, y):
        return rotate_pt(hx + x * u, hy + y * u, lean, hx, hy)

    def leg_dir(thigh, shin):
        e = _limb_end(b, (0, 0), thigh, shin, "thigh", "shin", 1)
        return math.degrees(math.atan2(e[0], e[1]))

    def arm_dir(upper, fore):
        e = _limb_end(b, (0, 0), upper, fore, "upper", "fore", 1)
        return math.degrees(math.atan2(e[0], e[1]))

    fl = 22 * u  # flipper length
    fw = b["leg_w"] * u
    hind_n, hind_f = leg_dir(p["thigh_n"], p["shin_n"]), leg_dir(p["thigh_f"], p["shin_f"])
    raised = abs(p["upper_n"]) >= 80 or abs(p["upper_f"]) >= 80
    if raised:
        front_n, front_f = arm_dir(p["upper_n"], p["fore_n"]), arm_dir(p["upper_f"], p["fore_f"])
        fn_foot, ff_foot = front_n - 90, front_f - 90
    else:
        front_n, front_f = hind_f, hind_n
        fn_foot, ff_foot = p["foot_f"], p["foot_n"]
    # hind flippers under the back of the body, front ones under the chest
    a_hn, a_hf, a_fn, a_ff = world(-12, 4), world(-17, 2), world(14, 4), world(9, 2)
    lows, box_pts = [], []
    parts = {}
    for key, at, deg, foot, col, ln in (("hf", a_hf, hind_f, p["foot_f"], far_c, fl),
                                         ("ff", a_ff, front_f, ff_foot, far_c, fl * (1.0 if not raised else 0.9)),
                                         ("hn", a_hn, hind_n, p["foot_n"], skin, fl),
                                         ("fn", a_fn, front_n, fn_foot, skin, fl * (1.0 if not raised else 0.9))):
        end = _along(at, deg, ln)
        svg, low, q = _flipper(at, end, fw, col, foot)
        parts[key] = svg
        box_pts += q
        lows.append(low)
    # tail, body, belly and spots, in the body's frame
    tf = "translate(%s,%s) rotate(%s)" % (f1(hx), f1(hy), f1(lean))
    tail = path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f1(-18 * u), f1(-16 * u), f1(-30 * u), f1(-14 * u), f1(-40 * u), f1(-6 * u), f1(-50 * u), f1(6 * u),
        f1(-38 * u), f1(4 * u), f1(-28 * u), f1(4 * u), f1(-16 * u), f1(2 * u)), skin)
    body = shaded(lambda fi, st, w, ex: ellipse(0, -6 * u, 27 * u, 17 * u, fi, st, w, ex), skin, 5 * u, 5 * u)
    belly = path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f1(-14 * u), f1(8.5 * u), f1(4 * u), f1(14 * u), f1(24 * u), f1(-2 * u),
        f1(8 * u), f1(4 * u), f1(-14 * u), f1(8.5 * u)), light(ch["trim"], 0.3), None)
    spots = "".join(circle(x * u, y * u, rr * u, shade(skin, 0.9), None)
                    for x, y, rr in ((-12, -16, 3.2), (-3, -19, 2.4), (-19, -9, 2.2), (4, -13, 1.6)))
    # the neck rises from the front of the body and curves to the head
    n0, n1, n2 = (14, -12), (25, -36), (19, -56)
    neck_pts = []
    for i in range(9):
        k = i / 8.0
        neck_pts.append(world((1 - k) ** 2 * n0[0] + 2 * k * (1 - k) * n1[0] + k * k * n2[0],
                              (1 - k) ** 2 * n0[1] + 2 * k * (1 - k) * n1[1] + k * k * n2[1]))
    nw = 11 * u
    r = b["head"] * u
    hc = world(23, -66)
    neck_outline = line(neck_pts, OUTLINE, nw + 2 * LINE)
    neck_fill = line(neck_pts, skin, nw)
    # a pale stripe down the front of the neck, like the belly
    neck_front = line([(q[0] + 3.2 * u, q[1] + 0.6 * u) for q in neck_pts[1:-2]], light(ch["trim"], 0.3),
                      nw * 0.3)
    hd = head(ch, hc[0], hc[1], r, p["head"] + lean * 0.3, p["face"])
    svg = (parts["hf"] + parts["ff"] + group(tail, tf) + neck_outline
           + group(body + belly + spots, tf) + neck_fill + neck_front + parts["hn"] + hd + parts["fn"])
    box_pts += [world(-52, 8), world(-52, -18), world(29, -22), world(0, 13), world(-14, -25)] + neck_pts
    pad = fw / 2 + LINE
    xs = [q[0] for q in box_pts]
    ys = [q[1] for q in box_pts]
    x0, x1 = min(xs) - pad, max(xs) + pad
    y0, y1 = min(ys) - pad, max(ys) + pad
    x0 = min(x0, hc[0] - 1.25 * r - LINE)
    x1 = max(x1, hc[0] + 1.2 * r + LINE)
    y0 = min(y0, hc[1] - 1.55 * r - LINE)
    y1 = max(y1, max(lows))
    if holds == "trophy":
        # no hands to lift it: she balances the cup on her bonnet
        th = TROPHY_HEIGHT * u
        cup, _ = props.trophy(hc[0] - 0.1 * r, hc[1] - 1.12 * r, th)
        svg += cup
        y0 = min(y0, hc[1] - 1.12 * r - th - LINE)
        x0, x1 = min(x0, hc[0] - 0.1 * r - 0.45 * th), max(x1, hc[0] - 0.1 * r + 0.45 * th)
    return dict(svg=group(svg), box=(x0, y0, x1, y1), hand_n=box_pts[13], hand_f=box_pts[5],
                head=(hc[0], hc[1], r), feet=max(lows))


def fit(name, pose, box, holds=None):
    """Draws a character as large as fits in box (x0, y0, x1, y1), centred
    across it, feet on its bottom edge. Returns figure()'s record."""
    a0, b0, a1, b1 = figure(name, pose, 0, 0, 100, holds)["box"]
    x0, y0, x1, y1 = box
    s = min((x1 - x0) / (a1 - a0), (y1 - y0) / (b1 - b0))
    hx = (x0 + x1) / 2 - (a0 + a1) / 2 * s
    hy = y1 - b1 * s
    return figure(name, pose, hx, hy, 100 * s, holds)


def picture(name, pose, w, h, margin=4, background=None):
    """A whole SVG document with one character fitted into w x h."""
    reset_ids()
    drawn = fit(name, pose, (margin, margin, w - margin, h - margin))
    return document(w, h, drawn["svg"], background)


def sheet(out):
    """Every character in every pose, for review."""
    reset_ids()
    names = list(CHARACTERS)
    poses = list(POSES)
    cw, chh = 170, 200
    body = ""
    for j, n in enumerate(names):
        for i, p in enumerate(poses):
            drawn = fit(n, p, (i * cw + 10, j * chh + 10, (i + 1) * cw - 10, (j + 1) * chh - 10))
            box = drawn["box"]
            body += drawn["svg"]
            body += '<rect x="%s" y="%s" width="%s" height="%s" fill="none" stroke="#F0C0C0"/>' % (
                f1(box[0]), f1(box[1]), f1(box[2] - box[0]), f1(box[3] - box[1]))
    with open(out, "w", encoding="utf-8") as f:
        f.write(document(cw * len(poses), chh * len(names), body, WHITE))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "sheet":
        sheet(sys.argv[2])
    else:
        sys.stderr.write(__doc__)
        sys.exit(2)
