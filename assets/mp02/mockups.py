#!/usr/bin/python3
"""mockups.py -- composes the rendered pictures of datos/mp02.dat the way
the credits draw them (a page's text rising beside its picture, the last
page beside the waving mascot, the logo) into 800x600 PNGs for review. The
text lines are stand-ins with the page's layout. A review aid only: the
game's own screenshots are the final word.

Usage: mockups.py MANIFEST BMPDIR OUTDIR
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from mockkit import manifest_files  # noqa: E402

TITLE_FONT = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"   # ZERO_THREES
BODY_FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"  # GEMELLI

PAGE1 = ("Programación", (80, 0), 60, 90,
         [("Director de Programación:", 55), ("Programador Auxiliar:", 105), ("Sistema de Partículas:", 155),
          ("Programación de Efectos 2D:", 205), ("Programación de Personajes:", 255),
          ("Programación de Niveles:", 305), ("Integración de Sonidos y Música:", 355),
          ("Bases de datos y de highscores:", 405), ("Adaptación a Linux:", 455),
          ("Cambios para versión 1.1:", 505)])
PAGE2 = ("Design", (90, 0), 70, 100,
         [("Multimedia Lead:", 85), ("Character design:", 135), ("Level design:", 185),
          ("Drawings and Animation:", 235), ("Image touchup:", 285)])


def page_bitmap(page, w, h):
    title, (tx, ty), hx, nx, heads = page
    p = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(p)
    d.text((tx, ty), title, font=ImageFont.truetype(TITLE_FONT, 30), fill=(0, 0, 0))
    body = ImageFont.truetype(BODY_FONT, 20)
    for head, y in heads:
        d.text((hx, y), head, font=body, fill=(0, 153, 204))
        d.text((nx, y + 20), "El equipo de Teclitas", font=body, fill=(0, 0, 0))
    return p


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    files = manifest_files(sys.argv[1])
    bmpdir, out = sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    pics = {pos: Image.open(os.path.join(bmpdir, f)).convert("RGB") for pos, f in enumerate(files)}
    for name, page, pic, text_x, pic_x, y in (("credits_es_page1_hold.png", PAGE1, 7, 420, 15, 24),
                                              ("credits_en_page2_rising.png", PAGE2, 8, 0, 370, 120)):
        s = Image.new("RGB", (800, 600), (255, 255, 255))
        pb = page_bitmap(page, 360, 550)
        s.paste(pb.crop((0, 0, 350, 550)), (text_x, y))
        s.paste(pics[pic], (pic_x, 70 - y))
        s.save(os.path.join(out, name))
    for k in range(5):
        s = Image.new("RGB", (800, 600), (255, 255, 255))
        s.paste(pics[2 + k], (550, 150 - 100))
        if k == 0:
            s.save(os.path.join(out, "credits_page5_mascot.png"))
    s = Image.new("RGB", (800, 600), (255, 255, 255))
    s.paste(pics[1], ((800 - 290) // 2, (600 - 120) // 2))
    s.save(os.path.join(out, "credits_logo.png"))
    strip = Image.new("RGB", (750, 150), (255, 255, 255))
    for k in range(5):
        strip.paste(pics[2 + k], (150 * k, 0))
    strip.save(os.path.join(out, "credits_mascot_frames.png"))


if __name__ == "__main__":
    main()
