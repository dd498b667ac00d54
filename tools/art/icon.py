#!/usr/bin/python3
"""icon.py -- the game's application icon: Teclita, the little key, jumping
for joy on a rounded sky tile with a strip of grass.

Usage: icon.py SIZE OUT.svg
Draws at the final size from 128 pixels up (outlines keep their width in
pixels, as in every picture of the game), so each PNG size gets its own
SVG; the 256-pixel one is also installed as the scalable icon. No text: the icon needs no font.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import props  # noqa: E402
from svgkit import (OUTLINE, SKY, SKY_DEEP, GRASS, GRASS_DEEP, SUN, ORANGE, WHITE, f1,  # noqa: E402
                    circle, path, rect, document, light)


def icon(size):
    """Small sizes are drawn at 128 and scaled down: at their own size the
    outlines would fill the little limbs."""
    base = max(size, 128)
    body, clip = tile_and_teclita(base)
    if base != size:
        body = '<g transform="scale(%s)">%s</g>' % (repr(size / base), body)
    return document(size, size, body, defs=clip)


def tile_and_teclita(size):
    u = size / 256.0
    line = max(2.0, 6.0 * u)
    pad = 8 * u
    tile = size - 2 * pad
    corner = 44 * u
    out = ""
    clip = ('<clipPath id="tile"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
            % (f1(pad), f1(pad), f1(tile), f1(tile), f1(corner)))
    # sky, a warm sun and a round hill of grass, inside the tile
    scene = rect(pad, pad, tile, tile, SKY, None)
    scene += circle(pad + tile * 0.82, pad + tile * 0.2, tile * 0.13, light(SUN, 0.2), None)
    scene += circle(pad + tile * 0.5, pad + tile * 1.55, tile * 0.78, GRASS, OUTLINE, line * 0.6)
    scene += path("M%s,%s Q%s,%s %s,%s" % (f1(pad + tile * 0.1), f1(pad + tile * 0.86),
                                          f1(pad + tile * 0.5), f1(pad + tile * 0.74),
                                          f1(pad + tile * 0.9), f1(pad + tile * 0.86)),
                  "none", GRASS_DEEP, line * 0.5)
    out += '<g clip-path="url(#tile)">%s</g>' % scene
    out += rect(pad, pad, tile, tile, "none", OUTLINE, line, corner)
    # Teclita: the key body is about half the tile, arms up
    s = tile * 0.46
    x = pad + (tile - s) / 2
    y = pad + tile * 0.22
    out += props.teclita(x, y, s, pose="jump", letter=None, color=ORANGE)
    # a shine on the key's top edge, so it reads as a key at 48 pixels
    out += rect(x + s * 0.18, y + s * 0.08, s * 0.3, s * 0.06, WHITE, None, 0, s * 0.03)
    return out, clip


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2], "w") as f:
        f.write(icon(int(sys.argv[1])))
