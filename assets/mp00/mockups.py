#!/usr/bin/python3
"""mockups.py -- composes the rendered pictures of datos/mp00.dat at the
places the kitchen draws them, into 800x600 PNGs for review: a bill with
its prices, a tick and a cross, a face, a number on the register and the
time bar half full; the level-failed moment with the drop; a type 3 bill.
A review aid only: the game's own screenshots are the final word.

Usage: mockups.py MANIFEST BMPDIR OUTDIR
"""
import os
import sys

from PIL import ImageDraw, ImageFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from mockkit import manifest_files, load  # noqa: E402

FONT = "/usr/share/fonts/opentype/dosis/Dosis-SemiBold.otf"  # AIR_STREAM

BILLS = {
    "es": [("Tacos de pollo", 35), ("Agua de limón", 12), ("Sopa de fideos", 28),
           ("Pastel de fresa", 40), ("Quesadilla", 22)],
    "en": [("Chicken tacos", 35), ("Lemonade", 12), ("Noodle soup", 28),
           ("Strawberry cake", 40), ("Cheese toastie", 22)],
}


def sprite(screen, pic, x, y, box=None):
    im, mask = pic
    if box:
        im, mask = im.crop(box), mask.crop(box)
    screen.paste(im, (int(x), int(y)), mask)


def right(d, x, y, s, font):
    d.text((x - d.textlength(s, font=font), y), s, font=font, fill=(0, 0, 0))


def frame(pics, lang, typed, bar, face, marks, failed_step=None, kind=1):
    s = pics[4][0].copy()
    d = ImageDraw.Draw(s)
    f25, f32 = ImageFont.truetype(FONT, 25), ImageFont.truetype(FONT, 32)
    if kind == 3:
        name, value = BILLS[lang][0]
        d.text((50, 220), name, font=f25, fill=(0, 0, 0))
        right(d, 320, 220, str(value), f32)
        d.text((50, 259), "Propina" if lang == "es" else "Tip", font=f25, fill=(0, 0, 0))
        d.text((320 - d.textlength("3", font=f32), 259), "3", font=f32, fill=(50, 0, 255))
    else:
        for i, (name, value) in enumerate(BILLS[lang]):
            d.text((50, 220 + 39 * i), name, font=f25, fill=(0, 0, 0))
            right(d, 320, 220 + 39 * i, str(value), f32)
    d.text((250, 500), "%s: %d - %d" % ("Nota" if lang == "es" else "Bill", 2, 5), font=f25, fill=(0, 0, 0))
    for kind_, row in marks:
        if kind_ == "right":
            for k in range(5):
                sprite(s, pics[7], 35, 200 + 39 * row, (38 * k, 0, 38 * k + 38, 37))
        else:
            for k in range(5):
                sprite(s, pics[10], 35, 212 + 39 * row, (30 * k, 0, 30 * k + 30, 27))
    if face is not None:
        im = pics[face][0]
        sprite(s, pics[face], 550 - im.size[0] // 2, 260 - im.size[1] // 2)
    if failed_step is not None:
        im, mask = pics[6]
        a = (256 - failed_step) / 256.0
        m = mask.point(lambda v: int(v * a))
        s.paste(im, (582, 210 + failed_step // 8), m)
    digits = str(typed)
    for k, ch in enumerate(reversed(digits)):
        sprite(s, pics[2], 621 - 30 * k, 463, (40 * int(ch), 0, 40 * int(ch) + 40, 48))
    rows = int(round(bar))
    if rows:
        s.paste(pics[0][0].crop((0, 0, 84, rows)), (708, 77))
    return s


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    files = manifest_files(sys.argv[1])
    bmpdir, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    pics = {pos: load(bmpdir, f) for pos, f in enumerate(files)}
    frame(pics, "es", 28, 180, 3, [("right", 0), ("wrong", 1)]).save(os.path.join(out, "kitchen_es_bill.png"))
    frame(pics, "en", 123456, 300, 5, [("right", 0), ("right", 1), ("wrong", 2)]).save(
        os.path.join(out, "kitchen_en_wrong.png"))
    s = frame(pics, "es", 0, 360, 11, [("wrong", 0), ("wrong", 1), ("wrong", 2), ("right", 3)], failed_step=96)
    sprite(s, pics[8], 457, 156)
    s.save(os.path.join(out, "kitchen_es_failed_ambient.png"))
    frame(pics, "en", 38, 40, 9, [], kind=3).save(os.path.join(out, "kitchen_en_type3_passed.png"))
    frame(pics, "es", 0, 0, None, []).save(os.path.join(out, "kitchen_es_start.png"))


if __name__ == "__main__":
    main()
