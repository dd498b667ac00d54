#!/usr/bin/python3
"""svg2bmp.py -- renders an SVG picture into the 24-bit BMP that the data
files take, with transparency turned into magic pink (255, 0, 255).

Alpha is thresholded at half: pixels at least half covered are drawn opaque,
the rest become magic pink. Art colours that Allegro would take for magic
pink at 16 bpp (red >= 248, green <= 3, blue >= 248) are moved off it.
Usage: svg2bmp.py in.svg out.bmp [WIDTH HEIGHT] [--png preview.png]
"""
import subprocess
import sys
import tempfile
import os

from PIL import Image

PINK = (255, 0, 255)


def render(svg, w=None, h=None):
    fd, png = tempfile.mkstemp(suffix=".png")
    os.close(fd)
    cmd = ["rsvg-convert"]
    if w:
        cmd += ["-w", str(w), "-h", str(h)]
    cmd += [svg, "-o", png]
    subprocess.run(cmd, check=True)
    img = Image.open(png).convert("RGBA")
    img.load()
    os.remove(png)
    return img


def to_masked(img):
    out = Image.new("RGB", img.size)
    src = img.load()
    dst = out.load()
    for y in range(img.size[1]):
        for x in range(img.size[0]):
            r, g, b, a = src[x, y]
            if a < 128:
                dst[x, y] = PINK
            else:
                if r >= 248 and g <= 3 and b >= 248:
                    g = 8
                dst[x, y] = (r, g, b)
    return out


def main():
    args = [a for a in sys.argv[1:]]
    preview = None
    if "--png" in args:
        i = args.index("--png")
        preview = args[i + 1]
        del args[i:i + 2]
    if len(args) not in (2, 4):
        sys.stderr.write(__doc__)
        sys.exit(2)
    svg, out = args[0], args[1]
    w = h = None
    if len(args) == 4:
        w, h = int(args[2]), int(args[3])
    masked = to_masked(render(svg, w, h))
    masked.save(out, "BMP")
    if preview:
        masked.save(preview, "PNG")


if __name__ == "__main__":
    main()
