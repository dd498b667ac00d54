#!/usr/bin/env python3
"""Fails when a game source includes a header from a folder above its own.

The game's folders depend one way:
    shell <- text | sound | records <- screens <- race | kitchen | options <- game
A folder may include its own headers and those of the folders below it.
Usage: check_layers.py SOURCE_ROOT
"""
import os
import re
import sys

BASE = {"shell"}
MIDDLE = BASE | {"text", "sound", "records"}
SCREENS = MIDDLE | {"screens"}
MODES = SCREENS | {"race", "kitchen", "options"}

# Folder -> folders whose headers it may include.
ALLOWED = {
    "shell": BASE,
    "text": BASE | {"text"},
    "sound": BASE | {"sound"},
    "records": BASE | {"records"},
    "screens": SCREENS,
    "race": SCREENS | {"race"},
    "kitchen": SCREENS | {"kitchen"},
    "options": SCREENS | {"options"},
    "game": MODES | {"game"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def check(root):
    faults = []
    for folder, allowed in sorted(ALLOWED.items()):
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or "/" not in m.group(1):
                            continue
                        target = m.group(1).split("/")[0]
                        if target in ALLOWED and target not in allowed:
                            faults.append("%s:%d: %s may not include %s (%s is above it)"
                                          % (os.path.relpath(path, root), number, folder,
                                             m.group(1), target))
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip())
        return 2
    faults = check(sys.argv[1])
    for f in faults:
        print(f)
    if faults:
        print("%d include(s) point upward" % len(faults))
        return 1
    print("layers: every include points down or sideways within its folder")
    return 0


if __name__ == "__main__":
    sys.exit(main())
