#!/usr/bin/env python3
"""Fails when game code reads a data file with Allegro's own loaders.

Every data file is checked against the build's sums before Allegro reads
it; screens/resources.h offers load_checked_datafile and
load_checked_object for that. Calling load_datafile or load_datafile_object
directly skips the check, so a cut or damaged file could crash the game.
Usage: check_data_loads.py SOURCE_ROOT
"""
import os
import re
import sys

FOLDERS = ["shell", "text", "sound", "records", "screens", "race", "kitchen", "options", "game"]
# The one place that calls Allegro's loaders, after the check.
ALLOWED = {os.path.join("screens", "data_check.cpp")}
CALL = re.compile(r"\bload_datafile(_object)?\s*\(")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def check(root):
    faults = []
    for folder in FOLDERS:
        top = os.path.join(root, folder)
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                if rel in ALLOWED:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    lines = strip_comments(f.read()).split("\n")
                for number, line in enumerate(lines, 1):
                    m = CALL.search(line)
                    if m:
                        faults.append("%s:%d: %s skips the data-file check; use load_checked_%s"
                                      % (rel, number, m.group(0).rstrip("( "),
                                         "object" if m.group(1) else "datafile"))
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = check(root)
    for f in faults:
        print(f)
    if faults:
        sys.exit(1)
    print("every data-file load is checked")


if __name__ == "__main__":
    main()
