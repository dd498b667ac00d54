#!/usr/bin/python3
"""mockups.py -- composes the rendered pictures of datos/mp04.dat at the
places the intro and the main menu draw them, into 800x600 PNGs for review
(the intro's moments; the menu per item, wobble and language, with its
bands and texts). A review aid only: the game's own screenshots are the
final word.

Usage: mockups.py MANIFEST BMPDIR OUTDIR
"""
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from mockkit import manifest_files, load  # noqa: E402

FONT = "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"

TEXTS = {
    "es": [["Inicio", "Opciones", "Salir"], ["Campeonato", "Cocina de Mamá", ""],
           ["Nuevo", "Continuar", "Tutorial"]],
    "en": [["Start", "Options", "Exit"], ["Championship", "Mom's Kitchen", ""],
           ["New", "Continue", "Tutorial"]],
}


def draw(screen, pics, pos, x, y):
    im, mask = pics[pos]
    screen.paste(im, (int(x), int(y)), mask)


def intro(pics, out):
    s = Image.new("RGB", (800, 600), (255, 255, 255))
    draw(s, pics, 10, 150, 100)
    s.save(os.path.join(out, "intro_1_picture.png"))
    for k in range(5):
        draw(s, pics, 14 + k, 180, 120)
        if k == 1:
            s.save(os.path.join(out, "intro_2_effect_half.png"))
    draw(s, pics, 11, 450, 100)
    for k in range(5):
        draw(s, pics, 14 + k, 480, 120)
    s.save(os.path.join(out, "intro_3_second.png"))
    draw(s, pics, 12, 300, 340)
    for k in range(5):
        draw(s, pics, 5 + k, 350, 360)
        if k == 2:
            s.save(os.path.join(out, "intro_4_mom_half.png"))
    s.save(os.path.join(out, "intro_5_all.png"))
    for pos, bg, name in ((1, (0, 0, 0), "intro_6_presents.png"), (2, (255, 255, 255), "intro_7_logo.png")):
        c = Image.new("RGB", (800, 600), bg)
        im, _ = pics[pos]
        draw(c, pics, pos, (800 - im.size[0]) // 2, (600 - im.size[1]) // 2)
        c.save(os.path.join(out, name))


def bands(screen, item, rnd):
    d = ImageDraw.Draw(screen)
    for i in range(10):
        y = 450 + rnd.randrange(150)
        t = 2 + rnd.randrange(5)
        v = 705 - y if y <= 524 else y - 345
        col = [(2 * v - 255, v, 255), (255, v, 2 * v - 255), (v, v, 255)][item]
        d.rectangle([0, y, 800, y + t], fill=col)


def menu(pics, out, lang, level, item, wobble, name, difficulty=None):
    s = Image.new("RGB", (800, 600), (255, 255, 255))
    draw(s, pics, 3, 0, 0)
    bands(s, item, random.Random(7 + item))
    draw(s, pics, 4, int(wobble * 10 + 3), int(wobble * 20 + 13))
    draw(s, pics, 13, int(620 - wobble * 10), int(wobble * 20 + 1))
    draw(s, pics, 0, 361, 471 + 40 * item)
    d = ImageDraw.Draw(s)
    big, small = ImageFont.truetype(FONT, 30), ImageFont.truetype(FONT, 20)
    if difficulty is not None:
        label = "Dificultad" if lang == "es" else "Difficulty"
        d.text((404, 472), "%s:      %d" % (label, difficulty), font=big, fill=(0, 0, 0))
    else:
        for i, t in enumerate(TEXTS[lang][level]):
            sel = i == item
            d.text((404, 472 + 40 * i), t, font=big if sel else small, fill=(0, 0, 0) if sel else (128, 128, 128))
    s.save(os.path.join(out, name))


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    files = manifest_files(sys.argv[1])
    bmpdir, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    pics = {pos: load(bmpdir, f) for pos, f in enumerate(files)}
    intro(pics, out)
    menu(pics, out, "es", 0, 0, 0.0, "menu_es_inicio.png")
    menu(pics, out, "es", 0, 1, 1.0, "menu_es_opciones_wobble_up.png")
    menu(pics, out, "es", 1, 1, -1.0, "menu_es_cocina_wobble_down.png")
    menu(pics, out, "en", 0, 2, 0.5, "menu_en_exit.png")
    menu(pics, out, "en", 2, 1, -0.5, "menu_en_continue.png")
    menu(pics, out, "es", 3, 0, 0.8, "menu_es_dificultad.png", difficulty=3)


if __name__ == "__main__":
    main()
