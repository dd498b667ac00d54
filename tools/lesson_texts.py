#!/usr/bin/env python3
"""Checks a tutorial lesson source (UTF-8) and writes it as the Latin-1
TEXT object the game reads (datos/mp19.dat).

A source holds lessons; '#' lines are notes for the writer and are left out.
    @ KIND KEYS Title       a lesson: KIND 1-5 (the race's difficulty),
                            K (the number row) or P (the numeric keypad);
                            KEYS are the characters its lines may use
    > a note                shown above the next line (kitchen lessons)
    a line to type          the child types it; a kitchen line is a number
The build fails on: a lesson key the race course has not taught by its
difficulty (COURSE in race_text.py), a line using a key its lesson does
not list, a word of the unfit list, a line over 40 characters (it would not
fit the lesson's card), a note over 79 bytes, a lesson without lines or
with more than 8, a kitchen line that is not a number, a character outside
Latin-1, or a text over the 8191 bytes the game reads of a TEXT object.
Usage: lesson_texts.py --language en|es [--unfit FILE] SOURCE OUT
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import race_text  # noqa: E402

MAX_LINE = 40
MAX_NOTE = 79
MAX_LINES = 8
MAX_TEXT = 8191


def fail(where, msg):
    sys.stderr.write("lesson_texts: %s: %s\n" % (where, msg))
    sys.exit(1)


def check(source, language, unfit):
    out = []
    lesson = None  # (kind, keys, lines, where)

    def close(where):
        if lesson is not None and lesson[2] == 0:
            fail(where, "a lesson without lines")

    with open(source, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip()
            where = "%s:%d" % (source, number)
            if not line or line.startswith("#"):
                continue
            try:
                line.encode("latin-1")
            except UnicodeEncodeError:
                fail(where, "a character outside Latin-1")
            if line.startswith("@ "):
                close(where)
                parts = line.split(None, 3)
                if len(parts) < 4:
                    fail(where, "a lesson is '@ KIND KEYS Title'")
                kind, keys = parts[1], parts[2]
                if kind in "12345" and len(kind) == 1:
                    taught = race_text.keys(int(kind), language)
                    for c in keys:
                        if c not in taught:
                            fail(where, "%r is not a key of difficulty %s" % (c, kind))
                elif kind in ("K", "P"):
                    if not set(keys) <= set("0123456789"):
                        fail(where, "a kitchen lesson types digits only")
                else:
                    fail(where, "the kind is 1-5, K or P, not %r" % kind)
                lesson = [kind, set(keys), 0, where]
            elif line.startswith("> "):
                if lesson is None:
                    fail(where, "a note before the first lesson")
                if len(line[2:].encode("latin-1")) > MAX_NOTE:
                    fail(where, "a note over %d bytes" % MAX_NOTE)
            else:
                if lesson is None:
                    fail(where, "a line before the first lesson")
                if len(line) > MAX_LINE:
                    fail(where, "a line over %d characters" % MAX_LINE)
                for c in line:
                    if c != " " and c not in lesson[1]:
                        fail(where, "%r is not one of the lesson's keys" % c)
                if lesson[0] in "KP" and not line.isdigit():
                    fail(where, "a kitchen line is one number")
                for word in line.split():
                    if word.strip(race_text.MARKS).lower() in unfit:
                        fail(where, "%r is on the list of words unfit for a child" % word)
                lesson[2] += 1
                if lesson[2] > MAX_LINES:
                    fail(where, "more than %d lines in a lesson" % MAX_LINES)
            out.append(line)
    close(source)
    if lesson is None:
        fail(source, "no lessons")
    data = ("\n".join(out) + "\n").encode("latin-1")
    if len(data) > MAX_TEXT:
        fail(source, "%d bytes, longer than %d" % (len(data), MAX_TEXT))
    return data


def main(argv):
    ap = argparse.ArgumentParser(prog="lesson_texts.py")
    ap.add_argument("--language", required=True, choices=("en", "es"))
    ap.add_argument("--unfit")
    ap.add_argument("source")
    ap.add_argument("out")
    args = ap.parse_args(argv)
    unfit = race_text.read_unfit(args.unfit) if args.unfit else set()
    data = check(args.source, args.language, unfit)
    with open(args.out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])
