"""mockkit.py -- what the review mock-ups (assets/*/mockups.py) share: the
pictures a manifest names, read back from the rendered BMPs with magic
pink as a transparency mask. Needs PIL (python3-pil)."""
import os

from PIL import Image

PINK = (255, 0, 255)


def manifest_entries(path):
    """(object name, picture file) of every object of a manifest, in order."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not parts[0].startswith("#"):
                entries.append((parts[0], parts[2]))
    return entries


def manifest_files(path):
    """The picture files of a manifest, by position."""
    return [fname for _, fname in manifest_entries(path)]


def load(bmpdir, fname):
    """A rendered picture and its mask (0 where it is magic pink)."""
    im = Image.open(os.path.join(bmpdir, fname)).convert("RGB")
    mask = Image.new("L", im.size, 255)
    px, mp = im.load(), mask.load()
    for y in range(im.size[1]):
        for x in range(im.size[0]):
            if px[x, y] == PINK:
                mp[x, y] = 0
    return im, mask
