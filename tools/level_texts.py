#!/usr/bin/python3
"""level_texts.py -- turns the UTF-8 text sources of assets/ into the 8-bit
Latin-1 texts the game packs as TEXT objects, and checks them on the way.

  level_texts.py kitchen MENU OUTDIR
      writes OUTDIR/nivelLS.txt for start levels L = 1..5 and sublevels
      S = 1..6 from a menu list (see assets/mp07/README.md), 30 lines each.
  level_texts.py dialog SOURCE OUT
      converts one character's dialog (36 lines, "Speaker: words").

Lines in the sources that are blank or start with '#' are notes for the
writer and are left out. Any character outside Latin-1, a line over 79
bytes or a malformed line fails the build with the file and line.
"""
import hashlib
import os
import sys

MAX_LINE = 79          # the game's line buffer holds 79 characters
MAX_NAME = 27          # a kitchen item's name field
ITEMS_PER_LEVEL = 30
DIALOG_LINES = 36      # 9 championship levels x 4 lines

# Price range (lowest, highest) of a level text: start level 1 asks for one
# or two digits, start level 5 for four or five; each sublevel climbs a bit.
PRICE_RANGES = {
    1: lambda s: (1, 12 + 14 * (s - 1)),
    2: lambda s: (10 + 5 * (s - 1), 120 + 50 * (s - 1)),
    3: lambda s: (100 + 30 * (s - 1), 600 + 70 * (s - 1)),
    4: lambda s: (300 + 150 * (s - 1), 3000 + 1200 * (s - 1)),
    5: lambda s: (1000 + 500 * (s - 1), 20000 + 12000 * (s - 1)),
}


def fail(where, msg):
    sys.stderr.write("level_texts: %s: %s\n" % (where, msg))
    sys.exit(1)


def latin1(text, where):
    try:
        return text.encode("latin-1")
    except UnicodeEncodeError as e:
        fail(where, "%r is not a Latin-1 character" % text[e.start])


def source_lines(path):
    """(line number, text) of every line that is not a note."""
    with open(path, encoding="utf-8") as f:
        raw = f.read().split("\n")
    out = []
    for n, line in enumerate(raw, 1):
        line = line.rstrip("\r")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        out.append((n, line))
    return out


def read_menu(path):
    """The menu list: one dish a line, 'name | weight', weight 1 (a glass of
    water) to 9 (the most expensive dish)."""
    dishes = []
    for n, line in source_lines(path):
        where = "%s:%d" % (path, n)
        parts = [p.strip() for p in line.split("|")]
        if len(parts) != 2 or not parts[1].isdigit() or not 1 <= int(parts[1]) <= 9:
            fail(where, "expected 'dish name | weight 1..9'")
        name, weight = parts[0], int(parts[1])
        if any(c.isdigit() for c in name):
            fail(where, "a dish name holds no digits (the price follows it)")
        if len(latin1(name, where)) > MAX_NAME:
            fail(where, "%r is longer than %d characters" % (name, MAX_NAME))
        if name in (d[0] for d in dishes):
            fail(where, "%r is on the menu twice" % name)
        dishes.append((name, weight))
    if len(dishes) < ITEMS_PER_LEVEL:
        fail(path, "a level needs %d different dishes, the menu has %d"
             % (ITEMS_PER_LEVEL, len(dishes)))
    return dishes


def mix(*parts):
    """A number in [0, 1) that depends only on its arguments, so that every
    build writes the same levels."""
    h = hashlib.sha256("/".join(str(p) for p in parts).encode("utf-8")).digest()
    return int.from_bytes(h[:8], "big") / 2.0 ** 64


def level_items(dishes, level, sub):
    """30 different dishes in a stable shuffled order, with their prices."""
    chosen = sorted(dishes, key=lambda d: mix("pick", level, sub, d[0]))[:ITEMS_PER_LEVEL]
    lo, hi = PRICE_RANGES[level](sub)
    items = []
    for name, weight in chosen:
        # Mostly by weight, so juice stays cheaper than pizza; a little
        # jitter keeps two dishes of one weight from costing the same.
        t = 0.8 * (weight - 1) / 8.0 + 0.2 * mix("price", level, sub, name)
        items.append((name, lo + int(round((hi - lo) * t))))
    return items


def kitchen(menu, outdir):
    dishes = read_menu(menu)
    os.makedirs(outdir, exist_ok=True)
    for level in range(1, 6):
        for sub in range(1, 7):
            lines = []
            for name, price in level_items(dishes, level, sub):
                line = "%s   %d" % (name, price)
                if len(latin1(line, menu)) > MAX_LINE:
                    fail(menu, "%r is longer than %d characters" % (line, MAX_LINE))
                lines.append(line)
            out = os.path.join(outdir, "nivel%d%d.txt" % (level, sub))
            with open(out, "wb") as f:
                f.write(latin1("\n".join(lines) + "\n", out))


def dialog(source, out):
    lines = source_lines(source)
    if len(lines) != DIALOG_LINES:
        fail(source, "%d lines, a dialog has %d (4 for each of 9 levels)"
             % (len(lines), DIALOG_LINES))
    data = b""
    for n, line in lines:
        where = "%s:%d" % (source, n)
        if "\t" in line:
            fail(where, "tabs are dropped by the game; use spaces")
        raw = latin1(line.strip(), where)
        if len(raw) > MAX_LINE:
            fail(where, "%d bytes, at most %d" % (len(raw), MAX_LINE))
        speaker, colon, words = line.partition(":")
        if not colon or not speaker.strip() or not words.strip():
            fail(where, "expected 'Speaker: words'")
        data += raw + b"\n"
    with open(out, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "kitchen":
        kitchen(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "dialog":
        dialog(sys.argv[2], sys.argv[3])
    else:
        sys.stderr.write(__doc__)
        sys.exit(2)


if __name__ == "__main__":
    main()
