#!/usr/bin/env python3
"""Fails when a game source includes a header from a folder above its own,
or when a source outside shell/ reads the keyboard itself.

The game's folders depend one way:
    shell <- text | sound | records <- screens <- race | kitchen | tutorial | options <- game
A folder may include its own headers and those of the folders below it.
The player's input reaches every screen as one stream of frames from
shell/input.h: Allegro's keyboard functions, its key array and its shift
flags belong to shell/ alone.
Usage: check_layers.py SOURCE_ROOT
"""
import os
import re
import sys

BASE = {"shell"}
MIDDLE = BASE | {"text", "sound", "records"}
SCREENS = MIDDLE | {"screens"}
MODES = SCREENS | {"race", "kitchen", "tutorial", "options"}

# Folder -> folders whose headers it may include.
ALLOWED = {
    "shell": BASE,
    "text": BASE | {"text"},
    "sound": BASE | {"sound"},
    "records": BASE | {"records"},
    "screens": SCREENS,
    "race": SCREENS | {"race"},
    "kitchen": SCREENS | {"kitchen"},
    "tutorial": SCREENS | {"tutorial"},
    "options": SCREENS | {"options"},
    "game": MODES | {"game"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
KEYBOARD = re.compile(r'\b(keypressed|u?readkey|clear_keybuf|simulate_u?keypress|set_keyboard_rate|'
                      r'install_keyboard|remove_keyboard|poll_keyboard|keyboard_needs_poll|'
                      r'keyboard_u?callback|keyboard_lowlevel_callback|key_shifts|set_leds)\b|'
                      r'(?<![\w.>])key\s*\[')
COMMENT = re.compile(r'//.*?$|/\*.*?\*/|"(?:\\.|[^"\\])*"', re.S | re.M)


def without_comments(text):
    """The code alone: comments and string literals blanked, lines kept."""
    return COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)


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
                    text = f.read()
                if folder != "shell":
                    for number, line in enumerate(without_comments(text).split("\n"), 1):
                        m = KEYBOARD.search(line)
                        if m:
                            faults.append("%s:%d: %s reads the keyboard (%s); take the frame's input from "
                                          "shell/input.h" % (os.path.relpath(path, root), number, folder,
                                                             m.group(0).strip()))
                if True:
                    for number, line in enumerate(text.split("\n"), 1):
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
        print("%d fault(s): includes pointing upward or keyboard reads outside shell/" % len(faults))
        return 1
    print("layers: every include points down or sideways within its folder, and only shell/ reads the keyboard")
    return 0


if __name__ == "__main__":
    sys.exit(main())
