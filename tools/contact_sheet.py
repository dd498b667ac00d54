#!/usr/bin/python3
"""contact_sheet.py -- lays the pictures of one data file on a single PNG,
each labelled with its name, for review. Magic pink is shown as a light
checkerboard so that transparency is visible.
Usage: contact_sheet.py out.png [--cols N] LABEL=picture.bmp ...
--cols lays N pictures a row (e.g. one character's pictures a row); by
default as many as fit 1600 pixels.
"""
import sys

from PIL import Image, ImageDraw

PINK = (255, 0, 255)


def checker(img):
    img = img.convert("RGB")
    px = img.load()
    for y in range(img.size[1]):
        for x in range(img.size[0]):
            if px[x, y] == PINK:
                px[x, y] = (230, 230, 230) if ((x // 8 + y // 8) % 2) else (250, 250, 250)
    return img


def main():
    out = sys.argv[1]
    args = sys.argv[2:]
    cols = None
    if len(args) >= 2 and args[0] == "--cols":
        cols = int(args[1])
        args = args[2:]
    items = []
    for arg in args:
        label, path = arg.split("=", 1)
        items.append((label, checker(Image.open(path))))
    if not items:
        return
    cell_w = max(min(im.size[0], 400) for _, im in items) + 20
    cols = cols or max(1, 1600 // cell_w)
    rows = []
    for i in range(0, len(items), cols):
        rows.append(items[i:i + cols])
    heights = [max(min(im.size[1], 300) for _, im in row) + 30 for row in rows]
    sheet = Image.new("RGB", (cols * cell_w, sum(heights)), (120, 120, 140))
    draw = ImageDraw.Draw(sheet)
    y = 0
    for row, hgt in zip(rows, heights):
        for c, (label, im) in enumerate(row):
            thumb = im.copy()
            thumb.thumbnail((400, 300))
            x = c * cell_w + 10
            sheet.paste(thumb, (x, y + 20))
            draw.text((x, y + 4), "%s (%dx%d)" % (label, im.size[0], im.size[1]), fill=(255, 255, 255))
        y += hgt
    sheet.save(out)


if __name__ == "__main__":
    main()
