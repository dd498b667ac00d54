#!/usr/bin/python3
"""race_text.py -- turns a race level text written in UTF-8 into the 8-bit
Latin-1 text the game packs as "NIVEL11", and checks that a child can type
every word of it.

  race_text.py [--plain] SOURCE OUT

Lines that are blank or start with '#' are notes for the writer. The other
lines are joined with single blanks. The build fails, naming the line, on a
character outside Latin-1, a character the race cannot take from the
keyboard (';' ':' '-' '[' stand for other keys in the race, and there is
no key for the opening marks), or a word longer than the race's 99
characters. --plain also refuses accents (the English text).
"""
import sys

MAX_WORD = 99
PLAIN = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?'")
SPANISH = set("áéíóúÁÉÍÓÚñÑ")


def fail(where, msg):
    sys.stderr.write("race_text: %s: %s\n" % (where, msg))
    sys.exit(1)


def main(argv):
    plain = "--plain" in argv
    args = [a for a in argv if a != "--plain"]
    if len(args) != 2:
        fail("usage", "race_text.py [--plain] SOURCE OUT")
    source, out = args
    allowed = PLAIN if plain else PLAIN | SPANISH
    words = []
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            where = "%s:%d" % (source, number)
            for word in line.split():
                for c in word:
                    if c not in allowed:
                        fail(where, "%r cannot be typed in the race" % c)
                if len(word.encode("latin-1")) > MAX_WORD:
                    fail(where, "the word %r is longer than %d characters" % (word, MAX_WORD))
                words.append(word)
    if not words:
        fail(source, "no words")
    data = " ".join(words).encode("latin-1")
    if len(data) > 8191:
        fail(source, "longer than 8191 bytes")
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])
