#!/usr/bin/python3
"""mockups.py -- composes the rendered pictures of datos/mp14.dat the way
the character-selection screen draws them (background, title, plain
thumbnails, the selected runner's large or chosen picture, its highlighted
thumbnail, name, country lines and map pointer) into 800x600 PNGs for
review. A review aid only: the game's own screenshots are the final word.

Usage: mockups.py MANIFEST BMPDIR OUTDIR
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from mockkit import manifest_files, load  # noqa: E402

FONT = "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"

NAMES = ["[Alienin]", "[Pablo]", "[Calvin]", "[Gustav]", "[Niño Azul]", "[Monique]", "[Bonifacio]",
         "[Eric]", "[Sofía]", "[Hadji]", "[Khafú]", "[Nessy]"]
COUNTRY = {
    "en": [("Outer", "Space"), ("Mexico", ""), ("U.S.A.", ""), ("Russia", ""), ("Mexico", ""),
           ("France", ""), ("?", ""), ("Germany", ""), ("Italy", ""), ("India", ""), ("Senegal", ""),
           ("U.K.", "")],
    "es": [("Espacio", "Exterior"), ("México", ""), ("Estados", "Unidos"), ("Rusia", ""), ("México", ""),
           ("Francia", ""), ("¿?", ""), ("Alemania", ""), ("Italia", ""), ("India", ""), ("Senegal", ""),
           ("Escocia", "")],
}
POINTERS = {1: (273, 105, 345, 316), 2: (280, 105, 345, 275), 3: (620, 105, 710, 220),
            4: (273, 105, 321, 296), 5: (400, 105, 515, 269), 7: (460, 105, 526, 262),
            8: (480, 105, 536, 278), 9: (580, 105, 642, 316), 10: (400, 105, 490, 318),
            11: (400, 105, 509, 252)}
THUMB_X = [155, 260, 365, 470, 575, 680]


def screen(pics, out, name, lang, sel, chosen=False, shown=range(12)):
    s = Image.new("RGB", (800, 600), (0, 0, 0))

    def put(pos, x, y):
        im, mask = pics[pos]
        s.paste(im, (int(x), int(y)), mask)
    put(26, 0, 0)
    if lang == "es":
        put(25, 15, 15)
    else:
        put(24, 18, 15)
    for i in shown:
        put(2 * i + 1, THUMB_X[i % 6], 368 if i < 6 else 480)
    put(28 + 2 * sel if chosen else 27 + 2 * sel, -50, 140)
    put(2 * sel, THUMB_X[sel % 6], 368 if sel < 6 else 480)
    d = ImageDraw.Draw(s)
    big, small = ImageFont.truetype(FONT, 25), ImageFont.truetype(FONT, 18)
    n = NAMES[sel]
    d.text((95 - d.textlength(n, font=big) / 2, 410), n, font=big, fill=(0, 0, 0), anchor="la")
    c1, c2 = COUNTRY[lang][sel]
    d.text((150, 95), c1, font=small, fill=(0, 0, 0), anchor="la")
    d.text((150, 115), c2, font=small, fill=(0, 0, 0), anchor="la")
    if sel in POINTERS:
        x1, y1, x2, y2 = POINTERS[sel]
        d.ellipse([x2 - 4, y2 - 4, x2 + 4, y2 + 4], fill=(255, 0, 0))
        d.line([(205, 105), (x1, y1)], fill=(0, 0, 0))
        d.line([(x1, y1), (x2, y2)], fill=(0, 0, 0))
    s.save(os.path.join(out, name))


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    files = manifest_files(sys.argv[1])
    bmpdir, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    pics = {pos: load(bmpdir, f) for pos, f in enumerate(files)}
    edition = [1, 2, 3, 4, 7, 8, 9, 10]        # what race_contenders 0 shows
    screen(pics, out, "select_es_pablo.png", "es", 1, shown=edition)
    screen(pics, out, "select_en_calvin_chosen.png", "en", 2, chosen=True, shown=edition)
    for i in range(12):
        screen(pics, out, "all_%02d_%s.png" % (i, "es" if i % 2 else "en"), "es" if i % 2 else "en", i,
               chosen=(i % 3 == 0))


if __name__ == "__main__":
    main()
