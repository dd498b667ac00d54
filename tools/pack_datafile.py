#!/usr/bin/python3
"""pack_datafile.py -- packs game objects into a password-protected Allegro
data file with the `dat` tool, in a fixed order, and checks the result.

A manifest has one object per line:  NAME TYPE FILE
TYPE is DATA (raw bytes: fonts, sounds), TEXT, RLE or BMP (pictures, packed
at 16 bpp). FILE is looked up in each --search folder in turn. Blank lines
and lines starting with # are ignored. Objects keep the manifest's order,
since some screens use them by position. With --sums, the packed file's
line in the folder's sums file (see data_sums.py) is refreshed.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import data_sums  # noqa: E402


def fail(msg):
    sys.stderr.write("pack_datafile: %s\n" % msg)
    sys.exit(1)


def read_manifest(path):
    objects = []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) != 3:
                fail("%s:%d: expected NAME TYPE FILE" % (path, lineno))
            name, kind, src = parts
            if kind not in ("DATA", "TEXT", "RLE", "BMP"):
                fail("%s:%d: unknown type %s" % (path, lineno, kind))
            objects.append((name, kind, src))
    return objects


def find(src, search):
    if os.path.isabs(src):
        return src if os.path.exists(src) else None
    for d in search:
        p = os.path.join(d, src)
        if os.path.exists(p):
            return p
    return None


def dat(tool, password, *args):
    cmd = [tool, "-007", password] + list(args)
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        fail("`dat %s` failed:\n%s" % (" ".join(args), r.stdout))
    return r.stdout


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dat", default="dat")
    ap.add_argument("--password", required=True)
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--search", default=".", help="folders separated by ':'")
    ap.add_argument("--out", required=True)
    ap.add_argument("--sums", help="sums file of the data folder to refresh")
    a = ap.parse_args()

    objects = read_manifest(a.manifest)
    search = a.search.split(":")
    out = os.path.abspath(a.out)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    work = tempfile.mkdtemp(prefix="pack_")
    tmp_out = os.path.join(work, "out.dat")
    try:
        for i, (name, kind, src) in enumerate(objects):
            path = find(src, search)
            if path is None:
                fail("%s: no such file in %s" % (src, search))
            # A unique file name gives a unique default object name to rename.
            ext = os.path.splitext(src)[1] or ".bin"
            staged = os.path.join(work, "o%03d%s" % (i, ext.lower()))
            shutil.copyfile(path, staged)
            args = ["-n0", tmp_out, "-a", "-t", kind]
            if kind in ("RLE", "BMP"):
                args += ["-bpp", "16"]
            dat(a.dat, a.password, *(args + [staged]))
            default_name = ("o%03d_%s" % (i, ext[1:])).upper()
            dat(a.dat, a.password, "-n0", tmp_out, default_name, "NAME=" + name)
        dat(a.dat, a.password, "-n0", "-s1", tmp_out)
        listing = dat(a.dat, a.password, tmp_out, "-l")
        found = re.findall(r"^- (\S+)\s*- (\S+)\s", listing, re.M)
        got = [(name, kind) for kind, name in found]
        want = [(name, kind) for name, kind, _ in objects]
        if got != want:
            fail("object order, names or types differ after packing:\n%s" % listing)
        shutil.move(tmp_out, out)
        if a.sums:
            # The game refuses a data file whose line does not match: refresh
            # it now, so that building one data file alone keeps it usable.
            data_sums.update(a.sums, [out])
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
