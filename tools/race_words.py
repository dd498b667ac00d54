#!/usr/bin/python3
"""race_words.py -- helps write the race texts: which real words a child can
type with the keys taught so far, and which words of a text the dictionary
does not know.

  race_words.py --language en|es --keys KEYS [--need KEYS] [--longest N]
      prints the dictionary's words made only of KEYS (lower case), using
      at least one of --need, without the words of the unfit list, longest
      first.
  race_words.py --language en|es --check TEXT...
      prints the words of race texts that are neither in the dictionary
      nor among the few words the texts add (ADDED below): a spelling
      slip, or a word to look at twice.

The dictionaries are Debian's word lists: wamerican (SCOWL, by Kevin
Atkinson: free to use, copy, change and sell with its notice) for English
and wspanish (public domain) for Spanish, installed with
`apt-get install wamerican wspanish`. The unfit lists are
assets/mp05/unfit.txt and assets/mp06/unfit.txt; the build refuses their
words too.
"""
import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DICTIONARIES = {"en": "/usr/share/dict/american-english", "es": "/usr/share/dict/spanish"}
UNFIT = {"en": "assets/mp05/unfit.txt", "es": "assets/mp06/unfit.txt"}
MARKS = ".,!?"
# Words of the texts that the dictionaries leave out: the runners' names,
# laughter, a cat's and a dog's voices, the alien's hooray, a few more.
RUNNERS = {"alienin", "pablo", "calvin", "gustav", "monique", "bonifacio", "eric", "sofia",
           "hadji", "nessy"}
ADDED = {
    "en": RUNNERS | {"haha", "meow", "woof", "bleep", "bloop", "seagull"},
    "es": RUNNERS | {"sofía", "khafú", "ja", "jaja", "jajaja", "miau", "guau", "bip", "blup", "kiwi",
                     "ñam", "pizza", "méxico", "senegal"},
}
# Common forms of irregular Spanish verbs, which the guess below misses.
SPANISH_FORMS = {"hay", "tiene", "tienen", "dice", "dicen", "duerme", "duermen", "huele", "sigue",
                 "pide", "nieva", "ríe", "ríen", "sonríe", "sienta", "sientan", "vuelven", "construye",
                 "derriten"}


def plain(word):
    return word.translate(str.maketrans("áéíóúü", "aeiouu"))


# Spanish word lists hold the dictionary's headwords: a plural, a feminine,
# a small one (-ito) or a verb's form is found through its headword. Only
# a guess, to make the list of doubtful words short enough to read.
SPANISH_ENDINGS = ("o", "as", "a", "amos", "ais", "an", "es", "e", "emos", "en", "imos", "i", "io",
                   "aba", "abas", "abamos", "aban", "ia", "ias", "iamos", "ian", "ando", "iendo",
                   "ado", "ada", "ados", "adas", "ido", "ida", "idos", "idas", "aste", "aron", "ieron",
                   "ara", "era", "ira", "are", "ere", "ire", "ar", "er", "ir", "ad", "ed", "id")


def spanish_known(word, known):
    w = plain(word)
    guesses = {w}
    for cut, add in (("s", ""), ("es", ""), ("ces", "z"), ("a", "o"), ("as", "o"), ("ito", "o"),
                     ("ita", "a"), ("itos", "o"), ("itas", "a"), ("ote", "e"), ("ote", "o")):
        if w.endswith(cut):
            guesses.add(w[:len(w) - len(cut)] + add)
    for ending in SPANISH_ENDINGS:
        if w.endswith(ending):
            stem = w[:len(w) - len(ending)]
            guesses.update(stem + verb for verb in ("ar", "er", "ir"))
    return bool(guesses & known)


def read_list(path):
    words = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.add(line)
    return words


def main(argv):
    ap = argparse.ArgumentParser(prog="race_words.py")
    ap.add_argument("--language", required=True, choices=("en", "es"))
    ap.add_argument("--keys")
    ap.add_argument("--need", default="")
    ap.add_argument("--longest", type=int, default=99)
    ap.add_argument("--check", nargs="+")
    args = ap.parse_args(argv)
    dictionary = read_list(DICTIONARIES[args.language])
    unfit = {w.lower() for w in read_list(os.path.join(ROOT, UNFIT[args.language]))}
    if args.check:
        known = {w.lower() for w in dictionary} | ADDED[args.language]
        if args.language == "es":
            known = {plain(w) for w in known | SPANISH_FORMS}
        unknown = 0
        for path in args.check:
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if line.startswith("#"):
                        continue
                    for word in line.split():
                        bare = word.strip(MARKS).lower()
                        if not bare or bare.isdigit():
                            continue
                        if args.language == "es" and spanish_known(bare, known):
                            continue
                        if bare not in known:
                            print("%s:%d: %s" % (path, number, word))
                            unknown += 1
        return 1 if unknown else 0
    if not args.keys:
        ap.error("--keys or --check")
    keys = set(args.keys)
    need = set(args.need)
    found = [w for w in dictionary
             if set(w) <= keys and (not need or set(w) & need) and len(w) <= args.longest
             and w.lower() not in unfit]
    found.sort(key=lambda w: (-len(w), w))
    print(" ".join(found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
