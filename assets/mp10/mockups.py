#!/usr/bin/python3
"""mockups.py -- composes the rendered pictures of datos/mp10.dat the way
the options screen draws them (background, the three waving decoration
layers, the white frame, the title, the cursor, the rows and the sliders)
into 800x600 PNGs for review, in both languages and at several moments of
the wave. A review aid only: the game's own screenshots are the final word.

Usage: mockups.py MANIFEST BMPDIR OUTDIR
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from mockkit import manifest_files, load  # noqa: E402

FONT = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"  # ZERO_THREES

ROWS = {
    "es": [("Usuarios:", "Seleccionar", "Ver datos"), ("Música:",), ("Efectos de sonido:",),
           ("Idioma:", "Español", "Inglés"), ("Records:", "Carreras", "Cocina"), ("Créditos",),
           ("Regresar",)],
    "en": [("Users:", "Select", "View data"), ("Music:",), ("FX:",), ("Language:", "Spanish", "English"),
           ("Records:", "Races", "Kitchen"), ("Credits",), ("Return",)],
}
ROW_Y = [270, 310, 350, 390, 430, 470, 515]


def sprite(screen, pic, x, y):
    im, mask = pic
    screen.paste(im, (int(x), int(y)), mask)


def wave_table():
    return [math.sin(math.radians(int(i * 4.5) % 360)) for i in range(80)]


def screen(pics, lang, frame, offsets, row, column, music=200, fx=128):
    wave = wave_table()
    s = Image.new("RGB", (800, 600), (255, 255, 255))
    sprite(s, pics[0], 0, 0)
    amps = [5, 10, 12]
    for i in range(3):
        w = pics[2 + i][0].size[0]
        for r in range(6):
            for c in range(5):
                x = 200 * c + offsets[i]
                if r % 2:
                    x -= w // 2
                    v = wave[frame]
                else:
                    v = wave[(frame + 26 * i) % 80]
                sprite(s, pics[2 + i], x, 100 * r + 5 * i + amps[i] * v)
    d = ImageDraw.Draw(s)
    d.rectangle([100, 50, 700, 550], fill=(0, 0, 0))
    d.rectangle([106, 55, 694, 545], fill=(255, 255, 255))
    d.line([(799, 0), (799, 599)], fill=(0, 0, 0))
    sprite(s, pics[5 if lang == "es" else 6], 56, int(10 * wave[(2 * frame) % 79]))
    sprite(s, pics[1], 115, 265 + 40 * row)
    font = ImageFont.truetype(FONT, 20)
    orange, grey = (255, 103, 0), (128, 128, 128)
    for r, items in enumerate(ROWS[lang]):
        d.text((155, ROW_Y[r]), items[0], font=font, fill=(0, 0, 0))
        for c, label in enumerate(items[1:]):
            d.text((310 + 115 * c, ROW_Y[r]), label, font=font,
                   fill=orange if (r == row and c == column) else (140, 140, 140))
    for level, t, r in ((music, 317, 1), (fx, 357, 2)):
        col = (0, 2 * level, 255) if level < 128 else (0, 255, 254 - 2 * (level - 128))
        col = col if row == r else grey
        for y in (t, t + 2):
            d.line([(311, y), (564, y)], fill=col)
        d.line([(310, t + 1), (565, t + 1)], fill=col)
        k = level
        d.line([(k + 309, t - 3), (k + 309, t + 5)], fill=(0, 0, 0) if row == r else grey)
        d.line([(k + 311, t - 3), (k + 311, t + 5)], fill=(0, 0, 0) if row == r else grey)
        d.line([(k + 310, t - 4), (k + 310, t + 6)], fill=(0, 0, 0) if row == r else grey)
        pct = "%d%%" % (level * 100 // 255)
        d.text((615 - d.textlength(pct, font=font), t - 7), pct, font=font, fill=orange if row == r else grey)
    return s


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    files = manifest_files(sys.argv[1])
    bmpdir, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    pics = {pos: load(bmpdir, f) for pos, f in enumerate(files)}
    screen(pics, "es", 0, [-64, -75, -91], 3, 0).save(os.path.join(out, "options_es_language.png"))
    screen(pics, "en", 20, [-44, -35, -11], 1, 0).save(os.path.join(out, "options_en_music.png"))
    screen(pics, "es", 60, [36, 45, 69], 6, 0).save(os.path.join(out, "options_es_return_wave.png"))
    screen(pics, "en", 40, [100, 100, 100], 0, 1).save(os.path.join(out, "options_en_users.png"))


if __name__ == "__main__":
    main()
