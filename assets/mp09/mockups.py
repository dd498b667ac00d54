#!/usr/bin/python3
"""mockups.py -- composes the rendered pictures of datos/mp09.dat the way a
race frame draws them (background, word and panel, far, middle and near
rows, ground, lane marks, finish line, front row, the bee, two runners)
into 800x600 PNGs for review. A review aid only: the game's own
screenshots are the final word.

Usage: mockups.py MANIFEST BMPDIR OUTDIR
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))
from mockkit import manifest_files, load  # noqa: E402

import characters  # noqa: E402
from svgkit import document, reset_ids  # noqa: E402

WORD_FONT = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
TYPED_FONT = "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf"


def runners_layer(runners):
    """Renders runners (name, pose, x, y) in 150x175 boxes as a transparent PNG."""
    reset_ids()
    body = ""
    for name, pose, x, y in runners:
        body += characters.fit(name, pose, (x, y, x + 150, y + 175))["svg"]
    fd, svg = tempfile.mkstemp(suffix=".svg")
    os.close(fd)
    png = svg[:-4] + ".png"
    with open(svg, "w", encoding="utf-8") as f:
        f.write(document(800, 600, body))
    subprocess.run(["rsvg-convert", svg, "-o", png], check=True)
    im = Image.open(png).convert("RGBA")
    im.load()
    os.remove(svg)
    os.remove(png)
    return im


def text_right(d, x, y, s, font, fill):
    d.text((x - d.textlength(s, font=font), y), s, font=font, fill=fill, anchor="la")


def frame(pics, out, name, lang, word, typed_n, typed, rows, runners, banner_x=None, front=None,
          bee=(560, 200, 6), ground_x=0, lane=0, progress=60, mistakes=3):
    s = Image.new("RGB", (800, 600), (0, 0, 0))

    def put(pos, x, y):
        im, mask = pics[pos]
        s.paste(im, (int(x), int(y)), mask)
    put(1, 0, 0)
    d = ImageDraw.Draw(s)
    wf, tf, pf = (ImageFont.truetype(WORD_FONT, 60), ImageFont.truetype(TYPED_FONT, 50),
                  ImageFont.truetype(WORD_FONT, 25))
    d.text((60, 50), word, font=wf, fill=(128, 128, 128), anchor="la")
    d.text((60, 50), word[:typed_n], font=wf, fill=(255, 255, 165), anchor="la")
    d.text((60, 120), typed, font=tf, fill=(255, 255, 255), anchor="la")
    es = lang == "es"
    for label, value, y in ((("Tiempo:" if es else "Time:"), "1:07", 40),
                            (("Errores:" if es else "Mistakes:"), str(mistakes), 70),
                            (("Bloq Mayús:" if es else "Caps Lock:"), ("No" if es else "Off"), 100)):
        text_right(d, 680, y, label, pf, (255, 255, 255))
        text_right(d, 750, y, value, pf, (255, 255, 255))
    text_right(d, 750, 135, "Meta" if es else "Goal", pf, (255, 255, 255))
    white = (255, 255, 255)
    d.line([(551, 164), (749, 164)], fill=white)
    d.line([(551, 166), (749, 166)], fill=white)
    d.line([(550, 165), (750, 165)], fill=white)
    p = progress
    d.line([(549 + p, 162), (549 + p, 168)], fill=white)
    d.line([(550 + p, 161), (550 + p, 169)], fill=white)
    d.line([(551 + p, 162), (551 + p, 168)], fill=white)
    for pos, x, y in rows:
        put(pos, x, y)
    w5 = pics[5][0].size[0]
    put(5, ground_x, 500)
    put(5, ground_x + w5, 500)
    for i in range(7):
        d.rectangle([lane + 175 * i, 535, lane + 175 * i + 142, 540], fill=white)
    if banner_x is not None:
        put(2, banner_x, 490)
    for pos, x, y in front or []:
        put(pos, x, y)
    put(bee[2], bee[0], bee[1])
    layer = runners_layer(runners)
    s.paste(layer, (0, 0), layer)
    s.save(os.path.join(out, name))


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    files = manifest_files(sys.argv[1])
    bmpdir, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    pics = {pos: load(bmpdir, f) for pos, f in enumerate(files)}
    # level 0: far row 3 items, middle row 4, near row 4 (random heights
    # within the ranges the race uses)
    far = [(4, -40, 180), (4, 240, 204), (4, 520, 190)]
    mid = [(3, -10, 238), (3, 300, 220), (3, 590, 249)]
    near = [(0, 30, 299), (0, 296, 275), (0, 562, 290)]
    frame(pics, out, "race_es.png", "es", "pingüino", 5, "pingüi", far + mid + near,
          [("sofia", "run_b", 380, 255), ("pablo", "run_a", 190, 325)])
    frame(pics, out, "race_en_stumble.png", "en", "rainbow", 3, "raix", far + mid + near,
          [("sofia", "run_a", 470, 255), ("pablo", "stumble", 150, 325)], bee=(520, 230, 7),
          ground_x=-430, lane=-100, mistakes=12)
    frame(pics, out, "finish.png", "en", "", 0, "", far + mid + near,
          [("sofia", "stumble", 360, 255 + 12), ("pablo", "cheer_a", 550, 325 + 12)], banner_x=450,
          progress=200, ground_x=-650, lane=-40)
    # level 2 and 6 rows with the alternatives: houses and pines in the near
    # row, bushes in the front row (a hedge on level 6)
    bush_h = pics[10][0].size[1]
    near2 = [(8, -20, 284), (9, 250, 276), (0, 520, 296), (8, 700, 280)]
    frame(pics, out, "level2_alternatives.png", "es", "casa", 2, "ca", far + mid + near2,
          [("sofia", "run_a", 420, 255), ("pablo", "run_b", 120, 325)],
          front=[(10, 40, 500 - bush_h), (10, 440, 500 - bush_h)])
    bw = pics[10][0].size[0]
    frame(pics, out, "level6_hedge.png", "en", "hedge", 1, "h", [(0, x, 160) for x in (0, 266, 532)],
          [("sofia", "run_b", 420, 255), ("pablo", "run_a", 120, 325)],
          front=[(10, (bw - 10) * i, 440 - bush_h) for i in range(9)])


if __name__ == "__main__":
    main()
