#!/usr/bin/python3
"""sound_check.py -- "listens" to the built effects and music by measuring
them: peak and RMS (sox stat), short-term loudness, first and last samples
and loop seams (tools/audio_check), then compares each effect, played at
the game's effects volume, with the music under it at the music volume.
Prints one table and exits 1 if anything would click, clip or startle.

usage: sound_check.py --audio-check PATH --effects a.wav ... --music a.mp3 ...
"""
import argparse
import math
import os
import re
import subprocess
import sys

MUSIC_VOLUME = 0.6
EFFECTS_VOLUME = 0.8

# Limits. Effects peak around -6 dBFS; none may pass -5.5. A sound that
# starts or ends above -60 dBFS clicks. No effect's loudness may pass -9
# (a full-scale sine reads -3), and each must stay within 12 dB of the
# median effect so none startles or disappears (ambience may sit lower).
# Clicks and blips shorter than the 200 ms loudness window would read low
# there, so they are held to their peaks instead.
EFFECT_PEAK_MAX = -5.5
SHORT_SECONDS = 0.2
SHORT_PEAK_MIN = -13.0
EDGE_MAX = -60.0
EFFECT_LOUD_MAX = -9.0
EFFECT_SPREAD = 12.0
MUSIC_PEAK_RANGE = (-1.6, 0.0)
MUSIC_SECONDS = (60.0, 120.0)
SEAM_RATIO_MAX = 2.0


def db(x):
    return 20 * math.log10(x) if x > 0 else -999.0


def sox_stat(path):
    r = subprocess.run(["sox", "-V1", path, "-n", "stat"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True)
    if r.returncode != 0:
        sys.exit("sound_check: sox cannot read %s:\n%s" % (path, r.stderr))
    stats = {}
    for line in r.stderr.splitlines():
        m = re.match(r"^(.+?):\s+(-?[0-9.]+)", line)
        if m:
            stats[m.group(1).strip()] = float(m.group(2))
    peak = max(abs(stats["Maximum amplitude"]), abs(stats["Minimum amplitude"]))
    return {"seconds": stats["Length (seconds)"], "peak": db(peak), "rms": db(stats["RMS     amplitude"])}


def measure(audio_check, paths):
    r = subprocess.run([audio_check, "levels"] + paths, stdout=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit("sound_check: audio_check failed")
    rows = [line.split("\t") for line in r.stdout.strip().splitlines()]
    head = rows[0]
    out = {}
    for row in rows[1:]:
        rec = dict(zip(head, row))
        for k in head[1:]:
            rec[k] = float(rec[k])
        rec.update(sox_stat(rec["file"]))
        out[rec["file"]] = rec
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--audio-check", required=True)
    ap.add_argument("--effects", nargs="*", default=[])
    ap.add_argument("--music", nargs="*", default=[])
    a = ap.parse_args()
    problems = []
    music = measure(a.audio_check, a.music) if a.music else {}
    effects = measure(a.audio_check, a.effects) if a.effects else {}

    print("Music (played at %.1f)" % MUSIC_VOLUME)
    print("%-28s %7s %8s %8s %9s %9s %6s" % ("file", "seconds", "peak dB", "RMS dB", "loud med", "loud max", "seam"))
    for path, m in music.items():
        name = os.path.basename(path)
        print("%-28s %7.2f %8.2f %8.2f %9.1f %9.1f %6.2f" % (name, m["frames"] / m["rate"], m["peak"], m["rms"],
                                                           m["loud_median"], m["loud_max"], m["seam_ratio"]))
        if m["channels"] != 2 or m["rate"] != 44100:
            problems.append("%s: expected stereo 44.1 kHz" % name)
        if not MUSIC_SECONDS[0] <= m["frames"] / m["rate"] <= MUSIC_SECONDS[1]:
            problems.append("%s: length outside %g..%g s" % ((name,) + MUSIC_SECONDS))
        if not MUSIC_PEAK_RANGE[0] <= m["peak"] < MUSIC_PEAK_RANGE[1]:
            problems.append("%s: peak %.2f dBFS, expected about -1" % (name, m["peak"]))
        if m["seam_ratio"] > SEAM_RATIO_MAX:
            problems.append("%s: the loop point jumps (seam ratio %.2f)" % (name, m["seam_ratio"]))

    # Music as heard: its median loudness at the music volume; effects are
    # compared with the loudest track, the hardest place to be heard.
    bed = max((m["loud_median"] for m in music.values()), default=None)
    if bed is not None:
        bed += db(MUSIC_VOLUME)
    louds = sorted(e["loud_max"] for e in effects.values() if e["seconds"] >= SHORT_SECONDS)
    median = louds[len(louds) // 2] if louds else 0
    print()
    print("Effects (played at %.1f%s)" % (EFFECTS_VOLUME, "" if bed is None else
                                          "; music bed %.1f as heard" % bed))
    print("%-12s %7s %8s %8s %9s %11s %8s %8s" % ("file", "seconds", "peak dB", "RMS dB", "loud max", "over music",
                                                 "first dB", "last dB"))
    for path, e in effects.items():
        name = os.path.basename(path)
        over = "" if bed is None else "%+11.1f" % (e["loud_max"] + db(EFFECTS_VOLUME) - bed)
        print("%-12s %7.3f %8.2f %8.2f %9.1f %11s %8.1f %8.1f" % (name, e["seconds"], e["peak"], e["rms"],
                                                               e["loud_max"], over, e["first_db"], e["last_db"]))
        if e["channels"] != 1 or e["rate"] != 44100:
            problems.append("%s: expected mono 44.1 kHz" % name)
        if e["peak"] > EFFECT_PEAK_MAX:
            problems.append("%s: peak %.2f dBFS is above %.1f" % (name, e["peak"], EFFECT_PEAK_MAX))
        if e["first_db"] > EDGE_MAX or e["last_db"] > EDGE_MAX:
            problems.append("%s: starts or ends away from zero (click)" % name)
        if e["loud_max"] > EFFECT_LOUD_MAX:
            problems.append("%s: loudness %.1f is above %.1f" % (name, e["loud_max"], EFFECT_LOUD_MAX))
        if e["seconds"] < SHORT_SECONDS:
            if e["peak"] < SHORT_PEAK_MIN:
                problems.append("%s: a short sound peaking at only %.1f dBFS" % (name, e["peak"]))
        elif abs(e["loud_max"] - median) > EFFECT_SPREAD:
            problems.append("%s: loudness %.1f is more than %g dB from the median effect (%.1f)"
                            % (name, e["loud_max"], EFFECT_SPREAD, median))
    if louds:
        print("loudness of the effects of %g s or more: %.1f to %.1f, median %.1f"
              % (SHORT_SECONDS, louds[0], louds[-1], median))
    if problems:
        print()
        for p in problems:
            print("PROBLEM: " + p)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
