"""layout.py -- reads a screen's layout header (kitchen/kitchen_layout.h and
the like), so that the pictures are drawn for the places the game draws
them at, from the same numbers.

A layout header holds only lines of these two forms (anything else, such
as comments and include guards, is skipped):
    #define NAME expression
    static const int NAME[N] = {expression, ...};
    static const int NAME[][M] = {{expression, ...}, ...};
where an expression is whole numbers, names defined above, + - * / and
brackets; / divides whole numbers as C does. GAME_W and GAME_H, the
screen's size (shell/shared.h), may be used too.
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

_DEFINE = re.compile(r"^#define\s+([A-Z][A-Z0-9_]*)\s+(.+?)\s*(?:/\*.*)?$")
_ARRAY = re.compile(r"^static\s+const\s+int\s+([A-Z][A-Z0-9_]*)\s*\[[^\]]*\]\s*(?:\[\s*(\d+)\s*\])?\s*=\s*"
                    r"\{(.*?)\};", re.M | re.S)
_COMMENT = re.compile(r"/\*.*?\*/", re.S)
_TOKEN = re.compile(r"\s*(\d+|[A-Z][A-Z0-9_]*|[-+*/()])")


def _value(expr, known, where):
    out = []
    pos = 0
    expr = expr.strip()
    while pos < len(expr):
        m = _TOKEN.match(expr, pos)
        if not m:
            raise ValueError("%s: cannot read %r" % (where, expr))
        tok = m.group(1)
        if tok[0].isalpha():
            if tok not in known or isinstance(known[tok], list):
                raise ValueError("%s: %s is not a number defined above" % (where, tok))
            tok = "(%d)" % known[tok]
        elif tok == "/":
            tok = "//"
        out.append(tok)
        pos = m.end()
    return int(eval("".join(out), {"__builtins__": {}}, {}))


class Layout(dict):
    """Names of a layout header and their values; also as attributes."""

    def __getattr__(self, name):
        try:
            return self[name]
        except KeyError:
            raise AttributeError(name) from None


def read(*paths):
    """The numbers of one or more layout headers (paths relative to the
    source root). A #define whose value is no whole-number expression, such
    as a string, is left out."""
    known = Layout()
    # The screen's size, which layouts may centre on.
    with open(os.path.join(ROOT, "shell", "shared.h"), encoding="utf-8") as f:
        for name, value in re.findall(r"^#define\s+(GAME_[WH])\s+(\d+)", f.read(), re.M):
            known[name] = int(value)
    for path in paths:
        full = path if os.path.isabs(path) else os.path.join(ROOT, path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        for number, line in enumerate(text.split("\n"), 1):
            m = _DEFINE.match(line.strip())
            if m:
                try:
                    known[m.group(1)] = _value(m.group(2), known, "%s:%d" % (path, number))
                except (ValueError, SyntaxError):
                    pass
        for m in _ARRAY.finditer(_COMMENT.sub(" ", text)):
            where = "%s: %s" % (path, m.group(1))
            body = m.group(3).replace("{", " ").replace("}", " ")
            values = [_value(v, known, where) for v in body.split(",") if v.strip()]
            row = int(m.group(2) or 0)
            known[m.group(1)] = [values[i:i + row] for i in range(0, len(values), row)] if row else values
    return known


def unread(path):
    """Lines of a layout header that read() leaves out: a #define that is
    no whole-number expression, or a table it cannot parse. The code
    would see a number there that the art scripts do not."""
    known = read(path)
    full = path if os.path.isabs(path) else os.path.join(ROOT, path)
    faults = []
    with open(full, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            m = re.match(r"#define\s+([A-Z][A-Z0-9_]*)\s+\S", line)
            m = m or re.match(r"static\s+const\s+int\s+([A-Z][A-Z0-9_]*)", line)
            if m and m.group(1) not in known:
                faults.append("%s:%d: %s is not read by tools/art/layout.py" % (path, number, m.group(1)))
    return faults


def main(argv):
    """layout.py --check HEADER...: fails on a layout line the art scripts
    cannot read."""
    if len(argv) < 2 or argv[0] != "--check":
        sys.stderr.write("usage: layout.py --check HEADER...\n")
        return 2
    faults = [f for path in argv[1:] for f in unread(path)]
    for f in faults:
        print(f)
    if not faults:
        print("every layout line is read")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
