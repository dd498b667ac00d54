#!/usr/bin/python3
"""race_text.py -- turns a race text written in UTF-8 into the 8-bit Latin-1
text the game packs as "NIVELxy" (difficulty x, race y), and checks that it
teaches what its difficulty teaches.

  race_text.py --difficulty N [--race R] --language en|es [--unfit LIST]
               SOURCE OUT

Lines that are blank or start with '#' are notes for the writer. The other
lines are joined with single blanks. The build fails, naming the line, on:

- a character outside the keys taught so far (COURSE below): the course
  goes from the home row (difficulty 1) through the top row (2), the whole
  lower-case alphabet (3), capitals, numbers and the accented vowels (4)
  to sentences with punctuation (5), and within a difficulty the first
  races bring in its new keys a few at a time;
- a word longer than the race's 99 bytes, or a text over the 8191 bytes
  the game reads of a TEXT object;
- a word of the unfit list (one word a line, '#' starts a note), whatever
  its case or the marks around it.

A few marks are left out of every difficulty because the race cannot take
them from the keyboard: it reads a Spanish keyboard through the US key map,
so ';' and ':' type ñ and Ñ, '-' types the apostrophe and '[' is the accent
key; there is no key for ¡ and ¿, and no diaeresis (ü). The apostrophe
stays out as well: the course does not teach it.
"""
import argparse
import sys

MAX_WORD = 99
MAX_TEXT = 8191
MARKS = ".,!?"

# The course: for each difficulty, the keys that its races 1, 2, 3...
# add, in order (a race past the end of a list adds nothing). A text may
# use the keys of the difficulties below its own and those its own
# difficulty has added up to its race.
CAPITALS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
DIGITS = "0123456789"
COURSE = {
    "en": {
        1: ["asdfjkl", "gh"],                   # the home row
        2: ["ei", "ru", "to", "wy", "pq"],      # the top row
        3: ["nm", "cv", "b", "xz"],             # the bottom row
        4: [CAPITALS, "", DIGITS],              # capitals, numbers
        5: [".", ",", "!", "?"],                # sentences
    },
    "es": {
        1: ["asdfjkl", "gh", "ñ"],
        2: ["eo", "iur", "ty", "pqw"],
        3: ["nm", "cv", "b", "xz"],
        4: ["áéíóú", CAPITALS + "ÑÁÉÍÓÚ", DIGITS],
        # Spanish opens a question and an exclamation with ¿ and ¡, which
        # the race cannot type: a text with the closing mark alone would
        # teach a child to write them wrong, so ? and ! stay out too.
        5: [".", ","],
    },
}


def keys(difficulty, language, race=9):
    """The characters a text of this difficulty and race may hold."""
    allowed = set()
    for d in range(1, difficulty + 1):
        added = COURSE[language][d]
        for k in added[:race] if d == difficulty else added:
            allowed |= set(k)
    return allowed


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
    ap.add_argument("--race", type=int, default=9, choices=range(1, 10))
    ap.add_argument("--language", required=True, choices=("en", "es"))
    ap.add_argument("--unfit")
    ap.add_argument("source")
    ap.add_argument("out")
    args = ap.parse_args(argv)
    allowed = keys(args.difficulty, args.language, args.race)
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
                        fail(where, "%r is not a key of difficulty %d, race %d" % (c, args.difficulty, args.race))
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
