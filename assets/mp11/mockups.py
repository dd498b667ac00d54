#!/usr/bin/python3
"""mockups.py -- puts the rendered pictures of datos/mp11.dat where the race
draws them, into 800x600 PNGs for review: for each character its running
pictures at y 325 (celebration and stumble 12 pixels lower) on a ground
line at y 500, the contender running at y 255 on the far lane (ground at
430), and both portraits in a dark dialog band. A review aid only: the
game's own screenshots are the final word.

Usage: mockups.py MANIFEST BMPDIR OUTDIR
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from mockkit import manifest_entries, load  # noqa: E402

SKY = (143, 211, 255)
GRASS = (126, 217, 87)
TRACK = (228, 87, 46)
GUIDE = (43, 34, 51)


def race(pic, n, contender, out):
    s = Image.new("RGB", (800, 600), SKY)
    d = ImageDraw.Draw(s)
    d.rectangle((0, 400, 800, 600), GRASS)
    d.rectangle((0, 418, 800, 512), TRACK)
    # the two ground lines the feet should touch
    d.line((0, 430, 800, 430), GUIDE, 1)
    d.line((0, 500, 800, 500), GUIDE, 1)
    for i, dg in enumerate((2, 3)):
        im, m = pic("CORREDOR_%d%d" % (contender, dg))
        s.paste(im, (40 + 330 * i, 255), m)
    for x, dg, dy in ((0, 2, 0), (150, 3, 0), (320, 4, 12), (480, 0, 12), (630, 1, 12)):
        im, m = pic("CORREDOR_%d%d" % (n, dg))
        s.paste(im, (x, 325 + dy), m)
    s.save(os.path.join(out, "race_%02d.png" % n))


def dialog(pic, n, contender, out):
    """Both portraits in the dialog band, the player's on the left."""
    s = Image.new("RGB", (800, 600), SKY)
    d = ImageDraw.Draw(s)
    d.rectangle((0, 400, 800, 600), GRASS)
    for row, (left, right) in enumerate((("AVATAR_%d0" % contender, "AVATAR_%d0" % n),
                                          ("AVATAR_%d1" % n, "AVATAR_%d2" % n))):
        y = 60 + 260 * row
        band = s.crop((0, y, 800, y + 210)).point(lambda v: v // 3)
        s.paste(band, (0, y))
        im, m = pic(left)
        s.paste(im, (25, y + (210 - im.size[1]) // 2), m)
        im, m = pic(right)
        s.paste(im, (800 - im.size[0] - 25, y + (210 - im.size[1]) // 2), m)
    s.save(os.path.join(out, "dialog_%02d.png" % n))


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    files = dict(manifest_entries(sys.argv[1]))
    bmpdir, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    cache = {}

    def pic(name):
        if name not in cache:
            cache[name] = load(bmpdir, files[name])
        return cache[name]
    for n in range(12):
        contender = 7 if n == 0 else 3
        race(pic, n, contender, out)
        dialog(pic, n, contender, out)


if __name__ == "__main__":
    main()
