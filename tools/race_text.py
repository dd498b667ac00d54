#!/usr/bin/python3
"""race_text.py -- turns a race text written in UTF-8 into the 8-bit Latin-1
text the game packs as "NIVELxy" (difficulty x, race y), and checks that it
teaches what its difficulty teaches.

  race_text.py --difficulty N --language en|es [--unfit LIST] SOURCE OUT

Lines that are blank or start with '#' are notes for the writer. The other
lines are joined with single blanks. The build fails, naming the line, on:

- a character outside the difficulty's keys (KEYS below): the course goes
  from the home row (1) through the top row (2), the whole lower-case
  alphabet (3), capitals, numbers and the accented vowels (4) to sentences
  with punctuation (5), and a text uses only the keys taught so far;
- a word longer than the race's 99 bytes, or a text over the 8191 bytes
  the game reads of a TEXT object;
- a word of the unfit list (one word a line, '#' starts a note), whatever
  its case or the marks around it.

A few marks are left out of every difficulty because the race cannot take
them from the keyboard: it reads a Spanish keyboard through the US key map,
so ';' and ':' type ñ and Ñ, '-' types the apostrophe and '[' is the accent
key; there is no key for ¡ and ¿, and no diaeresis (ü).
"""
import argparse
import sys

MAX_WORD = 99
MAX_TEXT = 8191

HOME = {"en": "asdfghjkl", "es": "asdfghjklñ"}
TOP = "qwertyuiop"
BOTTOM = "zxcvbnm"
CAPITALS = {"en": "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "es": "ABCDEFGHIJKLMNOPQRSTUVWXYZÑ"}
ACCENTS = {"en": "", "es": "áéíóúÁÉÍÓÚ"}
DIGITS = "0123456789"
MARKS = ".,!?"


def keys(difficulty, language):
    """The characters a text of this difficulty may hold."""
    allowed = HOME[language]
    if difficulty >= 2:
        allowed += TOP
    if difficulty >= 3:
        allowed += BOTTOM
    if difficulty >= 4:
        allowed += CAPITALS[language] + ACCENTS[language] + DIGITS
    if difficulty >= 5:
        allowed += MARKS
    return set(allowed)


def fail(where, msg):
    sys.stderr.write("race_text: %s: %s\n" % (where, msg))
    sys.exit(1)


def read_unfit(path):
    words = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip().lower()
            if line:
                words.add(line)
    return words


def main(argv):
    ap = argparse.ArgumentParser(prog="race_text.py")
    ap.add_argument("--difficulty", type=int, required=True, choices=range(1, 6))
    ap.add_argument("--language", required=True, choices=("en", "es"))
    ap.add_argument("--unfit")
    ap.add_argument("source")
    ap.add_argument("out")
    args = ap.parse_args(argv)
    allowed = keys(args.difficulty, args.language)
    unfit = read_unfit(args.unfit) if args.unfit else set()
    words = []
    with open(args.source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            where = "%s:%d" % (args.source, number)
            for word in line.split():
                for c in word:
                    if c not in allowed:
                        fail(where, "%r is not a key of difficulty %d" % (c, args.difficulty))
                if len(word.encode("latin-1")) > MAX_WORD:
                    fail(where, "the word %r is longer than %d bytes" % (word, MAX_WORD))
                if word.strip(MARKS).lower() in unfit:
                    fail(where, "%r is on the list of words unfit for a child" % word)
                words.append(word)
    if not words:
        fail(args.source, "no words")
    data = " ".join(words).encode("latin-1")
    if len(data) > MAX_TEXT:
        fail(args.source, "%d bytes, longer than %d" % (len(data), MAX_TEXT))
    with open(args.out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])
