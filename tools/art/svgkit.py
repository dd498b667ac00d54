"""svgkit.py -- small helpers that write the SVG of the game's pictures:
the palette, shades, outlined shapes and limbs, sparkles, text and the
document wrapper. Every picture generator builds on these so that outlines,
shades and colours match from screen to screen.

All coordinates are output pixels (800x600 screen scale); numbers are
written with one decimal so the sources stay readable and diffs stay small.
"""
import math
import os
import runpy
import types
import subprocess
import sys

# The palette of the art direction; pictures use these first.
OUTLINE = "#2B2233"
PAPER = "#FFFDF7"
WHITE = "#FFFFFF"
SKY = "#8FD3FF"
SKY_DEEP = "#4FA8E8"
GRASS = "#7ED957"
GRASS_DEEP = "#4CAF50"
EARTH = "#D9A066"
TRACK = "#E4572E"
SUN = "#FFD23F"
ORANGE = "#FF9F1C"
BERRY = "#EF476F"
GRAPE = "#9B5DE5"
TEAL = "#00BBF9"
MINT = "#06D6A0"
SKIN = ["#FFE0C2", "#F1C27D", "#D9A066", "#A86B3C", "#6B4226"]
ALIEN = "#9BE564"

# Outline widths: characters and props, small items.
LINE = 3.0
LINE_SMALL = 2.0

_ids = [0]


def load_pictures(folder):
    """The drawing of another data file (assets/FOLDER/pictures.py) as a
    module, so that a new picture reuses its shapes and colours instead of
    copying them. Its command-line part does not run."""
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "..", "assets", folder, "pictures.py")
    return types.SimpleNamespace(**runpy.run_path(path))


def new_id(prefix):
    """Unique id for clip paths and gradients within one document."""
    _ids[0] += 1
    return "%s%d" % (prefix, _ids[0])


def reset_ids():
    _ids[0] = 0


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def shade(c, f=0.85):
    """The one soft shade of a colour: about 15 % darker."""
    r, g, b = rgb(c)
    return hexc(r * f, g * f, b * f)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def light(c, t=0.35):
    """A lighter tint of a colour (highlights, cheeks)."""
    return mix(c, "#FFFFFF", t)


def f1(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join("%s,%s" % (f1(x), f1(y)) for x, y in points)


def attrs(fill=None, stroke=None, width=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                 % (stroke, f1(width if width is not None else LINE)))
    if extra:
        a.append(extra)
    return " ".join(a)


def circle(cx, cy, r, fill, stroke=OUTLINE, width=LINE, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f1(cx), f1(cy), f1(r), attrs(fill, stroke, width, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, width=LINE, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        f1(cx), f1(cy), f1(rx), f1(ry), attrs(fill, stroke, width, extra))


def rect(x, y, w, h, fill, stroke=OUTLINE, width=LINE, r=0, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        f1(x), f1(y), f1(w), f1(h), f1(r), attrs(fill, stroke, width, extra))


def path(d, fill, stroke=OUTLINE, width=LINE, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, width, extra))


def polygon(points, fill, stroke=OUTLINE, width=LINE, extra=""):
    return '<polygon points="%s" %s/>' % (pts(points), attrs(fill, stroke, width, extra))


def line(points, color, width, cap="round"):
    """An open stroked polyline (no outline)."""
    return ('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round" stroke-linecap="%s"/>' % (pts(points), color, f1(width), cap))


def limb(points, width, color, outline=LINE, cap="round"):
    """A limb or any thick outlined stroke: the dark outline underneath,
    the colour on top, so the outline shows `outline` px on each side."""
    return line(points, OUTLINE, width + 2 * outline, cap) + line(points, color, width, cap)


def group(body, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    e = " " + extra if extra else ""
    return "<g%s%s>%s</g>" % (t, e, body)


def shaded(shape_fn, color, dx, dy, stroke=OUTLINE, width=LINE):
    """A flat shape with one soft shade on the side away from the light
    (light from the top left): the shape in the shade colour, then the same
    shape in the base colour shifted up-left and clipped to the original.
    shape_fn(fill, stroke, width, extra) returns the element."""
    cid = new_id("c")
    clip = '<clipPath id="%s">%s</clipPath>' % (cid, shape_fn("#000", None, 0, ""))
    body = shape_fn(shade(color), None, 0, "")
    body += group(shape_fn(color, None, 0, ""), "translate(%s,%s)" % (f1(-dx), f1(-dy)),
                  'clip-path="url(#%s)"' % cid)
    body += shape_fn("none", stroke, width, "") if stroke else ""
    return "<defs>%s</defs>%s" % (clip, body)


def rotate_pt(x, y, deg, ox=0.0, oy=0.0):
    a = math.radians(deg)
    dx, dy = x - ox, y - oy
    return (ox + dx * math.cos(a) - dy * math.sin(a), oy + dx * math.sin(a) + dy * math.cos(a))


def sparkle_d(cx, cy, r, thin=0.28, rot=0.0):
    """A four-pointed twinkle with curved sides, centred at (cx, cy)."""
    d = []
    for i in range(4):
        a = math.radians(rot + 90 * i - 90)
        b = math.radians(rot + 90 * i - 45)
        tip = (cx + r * math.cos(a), cy + r * math.sin(a))
        nxt = (cx + r * math.cos(a + math.pi / 2), cy + r * math.sin(a + math.pi / 2))
        ctrl = (cx + r * thin * math.cos(b + math.pi / 2), cy + r * thin * math.sin(b + math.pi / 2))
        if i == 0:
            d.append("M%s,%s" % (f1(tip[0]), f1(tip[1])))
        d.append("Q%s,%s %s,%s" % (f1(ctrl[0]), f1(ctrl[1]), f1(nxt[0]), f1(nxt[1])))
    return " ".join(d) + "Z"


def star_d(cx, cy, r, inner=0.5, n=5, rot=0.0, round_=0.0):
    """A star with n points (rounded joins come from the outline)."""
    p = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot - 90 + 180.0 * i / n)
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join("%s,%s" % (f1(x), f1(y)) for x, y in p) + "Z"


def heart_d(cx, cy, s):
    """A heart of about 2s wide, centred at (cx, cy)."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        f1(cx), f1(cy + s * 0.95),
        f1(cx - s * 1.5), f1(cy), f1(cx - s * 0.9), f1(cy - s * 1.15), f1(cx), f1(cy - s * 0.45),
        f1(cx + s * 0.9), f1(cy - s * 1.15), f1(cx + s * 1.5), f1(cy), f1(cx), f1(cy + s * 0.95)))


def text(x, y, s, size, family, fill, anchor="middle", stroke=None, width=0, extra=""):
    """Text in one of the game's fonts. A stroke, when given, is painted
    under the fill so the letters keep their shape."""
    esc = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    base = ('x="%s" y="%s" font-family="%s" font-size="%s" text-anchor="%s"'
            % (f1(x), f1(y), family, f1(size), anchor))
    out = ""
    if stroke:
        out += ('<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" %s>%s</text>'
                % (base, stroke, stroke, f1(width), extra, esc))
    out += '<text %s fill="%s" %s>%s</text>' % (base, fill, extra, esc)
    return out


def document(w, h, body, background=None, defs=""):
    """The whole SVG file. background None leaves it transparent (magic
    pink after conversion); pictures shown on white or black carry that
    exact colour so their soft edges blend into the screen."""
    bg = rect(0, 0, w, h, background, None) if background else ""
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '%s%s%s</svg>\n' % (w, h, w, h, d, bg, body))


# The game's fonts by family name, and the file each must resolve to, so a
# missing font fails the build instead of falling back to something else.
FONTS = {
    "Leckerli One": "LeckerliOne-Regular.ttf",
    "Cherry Bomb": "CherryBomb-Regular.otf",
    "Comic Neue": "ComicNeue-",
    "Andika": "Andika-",
}


def check_fonts(families):
    for fam in families:
        got = subprocess.run(["fc-match", "-f", "%{file}", fam], stdout=subprocess.PIPE,
                             text=True, check=True).stdout
        if FONTS[fam] not in got:
            raise SystemExit("font '%s' is not installed (fc-match gives %s); run tools/install-deps.sh"
                             % (fam, got))


def manifest_files(path):
    """The picture files of a data file's manifest, in order, without extension."""
    files = []
    with open(path, encoding="utf-8") as f:
        for line_ in f:
            parts = line_.split()
            if len(parts) == 3 and not parts[0].startswith("#"):
                files.append(os.path.splitext(parts[2])[0])
    return files


def write_pictures(usage, table, fonts=()):
    """The command line every pictures.py shares: pictures.py MANIFEST OUTDIR
    writes OUTDIR/<file>.svg for each picture of the manifest, made by
    table[file](); the manifest and the table must name the same pictures."""
    if len(sys.argv) != 3:
        sys.stderr.write(usage)
        sys.exit(2)
    if fonts:
        check_fonts(list(fonts))
    files = manifest_files(sys.argv[1])
    if sorted(files) != sorted(table):
        raise SystemExit("pictures.py: the manifest and the pictures made here differ: %s"
                         % sorted(set(files) ^ set(table)))
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for base in files:
        reset_ids()
        svg = table[base]()
        with open(os.path.join(out, base + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
