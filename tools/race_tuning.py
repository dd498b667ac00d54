#!/usr/bin/python3
"""race_tuning.py -- the tuning table of the race texts: for each difficulty
(1-5) and race (1-9), the slowest pace at which a child with 2 % mistakes
wins 9 races of 10, and how long the race lasts at that pace.

  race_tuning.py [--sim PATH] [--races N] [--only NIVELxy,...] [DATAFILE ...]

Run from the build folder after building race_sim and the data:

  cmake --build build --target race_sim data_mp05 data_mp06 data_sums
  cd build && ../tools/race_tuning.py

It asks tests/race/race_sim for one pace after another, in steps of 5 keys
a minute, and prints a Markdown table per data file (English mp05 and
Spanish mp06 by default); --only limits it to some texts, for tuning one
text at a time.
"""
import argparse
import subprocess
import sys

STEP = 5
SLOWEST = 30
FASTEST = 600
LANGUAGES = {"datos/mp05.dat": "English", "datos/mp06.dat": "Spanish"}


def race(sim, datafile, difficulty, level, races, kpm):
    """(races won, mean race time in seconds) for one typist."""
    name = "NIVEL%d%d" % (difficulty, level)
    out = subprocess.run([sim, datafile, str(difficulty), str(races), name, str(kpm)],
                         check=True, capture_output=True, text=True).stdout
    row = out.strip().split("\n")[-1]
    # "  kpm  mistakes% |  won  time  real-kpm  mistakes  gap"
    fields = row.replace("|", " ").split()
    return int(fields[2]), float(fields[3])


def winning_pace(sim, datafile, difficulty, level, races, start):
    """The first pace, climbing in steps, that wins 9 of 10 races, with the
    race's length; or None and the most races any pace won."""
    need = races - races // 10
    best = 0
    kpm = start
    while kpm <= FASTEST:
        won, seconds = race(sim, datafile, difficulty, level, races, kpm)
        if won >= need:
            return kpm, seconds
        best = max(best, won)
        kpm += STEP
    return None, best


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", default="tests/race/race_sim")
    ap.add_argument("--races", type=int, default=20)
    ap.add_argument("--only", type=lambda s: s.split(","), default=None, help="NIVELxy,NIVELxy...")
    ap.add_argument("datafiles", nargs="*", default=list(LANGUAGES))
    args = ap.parse_args(argv)
    for datafile in args.datafiles:
        title = LANGUAGES.get(datafile, datafile)
        rows = []
        for difficulty in range(1, 6):
            cells = []
            start = SLOWEST
            for level in range(1, 10):
                name = "NIVEL%d%d" % (difficulty, level)
                if args.only is not None and name not in args.only:
                    cells.append("")
                    continue
                kpm, seconds = winning_pace(args.sim, datafile, difficulty, level, args.races, start)
                if kpm == start and start > SLOWEST:
                    # Won at the first try: the real line may lie lower.
                    kpm, seconds = winning_pace(args.sim, datafile, difficulty, level, args.races, SLOWEST)
                if kpm is None:
                    cells.append("none (%d of %d at best)" % (seconds, args.races))
                else:
                    cells.append("%d kpm, %.0f s" % (kpm, seconds))
                    # The contender only gets faster along a championship.
                    start = max(SLOWEST, kpm - 4 * STEP)
                sys.stderr.write("%s %s: %s\n" % (title, name, cells[-1]))
            rows.append(cells)
        print("%s (%s), %d races a pace, 2 %% mistakes:\n" % (title, datafile, args.races))
        print("| difficulty | " + " | ".join("race %d" % l for l in range(1, 10)) + " |")
        print("|---" * 10 + "|")
        for difficulty, cells in enumerate(rows, 1):
            print("| %d | %s |" % (difficulty, " | ".join(cells)))
        print()


if __name__ == "__main__":
    main(sys.argv[1:])
