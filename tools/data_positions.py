#!/usr/bin/python3
"""data_positions.py -- writes the header of where each object sits in the
game's data files, from the manifests the data files are packed from.

Usage: data_positions.py OUT_HEADER assets/mpNN/manifest.txt...
Each object NAME of datos/mpNN.dat becomes MPNN_NAME, its position in the
file, and MPNN_COUNT the number of objects; the code and the tests index a
loaded data file with these, so a picture added or moved in a manifest
moves every use with it.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pack_datafile  # noqa: E402


def file_name(manifest):
    """mpNN, from the folder that holds the manifest."""
    folder = os.path.basename(os.path.dirname(os.path.abspath(manifest)))
    if not re.fullmatch(r"mp\d\d", folder):
        pack_datafile.fail("%s: not in an mpNN folder" % manifest)
    return folder


def header(manifests):
    out = ["/* data_positions.h -- where each object sits in the game's data files.",
           "   Written by tools/data_positions.py from assets/mpNN/manifest.txt: do",
           "   not edit; change the manifest. */",
           "#ifndef DATA_POSITIONS_H",
           "#define DATA_POSITIONS_H",
           ""]
    for manifest in sorted(manifests, key=file_name):
        name = file_name(manifest)
        prefix = name.upper() + "_"
        objects = pack_datafile.read_manifest(manifest)
        out.append("/* datos/%s.dat */" % name)
        out.append("enum {")
        for pos, (obj, _, _) in enumerate(objects):
            if not re.fullmatch(r"[A-Z][A-Z0-9_]*", obj):
                pack_datafile.fail("%s: %s is no name for the code" % (manifest, obj))
            out.append("    %s%s = %d," % (prefix, obj, pos))
        out.append("    %sCOUNT = %d," % (prefix, len(objects)))
        out.append("};")
        out.append("")
    out.append("#endif")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) < 3:
        sys.stderr.write("usage: data_positions.py OUT_HEADER MANIFEST...\n")
        sys.exit(2)
    text = header(sys.argv[2:])
    out = sys.argv[1]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
