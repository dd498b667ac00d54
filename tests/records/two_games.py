#!/usr/bin/env python3
"""two_games.py PLAYER [SAVES] -- two games, Ana's and Beto's, on one
records folder, each saving a race or a kitchen result SAVES times (200)
with random pauses, killed with SIGKILL at random moments and started
again. While they run, the files must always decode; at the end every
result a game reported saved must be in the database (time and keys are
at least the saved ones and at most all the tried ones), and the high
scores must be the best of everything saved."""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

PLAYER = sys.argv[1]
SAVES = int(sys.argv[2]) if len(sys.argv) > 2 else 200
NAMES = ["Ana", "Beto"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_log(path):
    tried, saved = [], []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 6 and parts[0] in ("try", "saved"):
                    entry = (int(parts[1]), parts[2], int(parts[3]), int(parts[4]), int(parts[5]))
                    (tried if parts[0] == "try" else saved).append(entry)
    return tried, saved


def dump(env):
    out = subprocess.run([PLAYER, "dump"], env=env, capture_output=True, text=True, encoding="latin-1", timeout=60)
    if out.returncode != 0:
        fail("the records do not decode:\n" + out.stdout + out.stderr)
    users, scores = {}, {0: [], 1: []}
    for line in out.stdout.splitlines():
        p = line.split()
        if p[0] == "language":
            continue
        if p[0] == "user":
            users[" ".join(p[1:-2])] = (int(p[-2]), int(p[-1]))
        elif p[0] == "score":
            scores[int(p[1])].append((" ".join(p[2:-1]), int(p[-1])))
    return users, scores


def main():
    rng = random.Random(int(os.environ.get("TWO_GAMES_SEED", "23")))
    folder = tempfile.mkdtemp(prefix="teclitas-two-games-")
    env = dict(os.environ, TECLITAS_DATA_DIR=folder)
    logs = {n: os.path.join(folder, "..", os.path.basename(folder) + "-" + n + ".log") for n in NAMES}
    # The first start makes the database; both games then start on it.
    subprocess.run([PLAYER, "dump"], env=env, capture_output=True, timeout=60)
    running = {}
    kills = 0
    checks = 0
    deadline = time.time() + 600
    while True:
        done = [len(read_log(logs[n])[1]) >= SAVES for n in NAMES]
        for n, d in zip(NAMES, done):
            proc = running.get(n)
            if proc is not None and proc.poll() is not None:
                if proc.returncode not in (0, -signal.SIGKILL):
                    fail("%s's game ended with status %d" % (n, proc.returncode))
                running.pop(n)
            if not d and n not in running:
                running[n] = subprocess.Popen([PLAYER, "play", n, str(SAVES), logs[n]], env=env,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if all(done) and not running:
            break
        if time.time() > deadline:
            fail("the games did not finish in time")
        time.sleep(rng.uniform(0.005, 0.06))
        dump(env)  # the files decode whenever anyone looks
        checks += 1
        alive = [n for n in running if running[n].poll() is None]
        if alive and rng.random() < 0.5:
            victim = rng.choice(alive)
            running[victim].send_signal(signal.SIGKILL)
            running[victim].wait()
            running.pop(victim)
            kills += 1

    users, scores = dump(env)
    everything_saved, everything_tried = [], []
    for n in NAMES:
        tried, saved = read_log(logs[n])
        if n not in users:
            fail("%s is not in the database" % n)
        keys, seconds = users[n]
        low_keys, high_keys = sum(s[2] for s in saved), sum(t[2] for t in tried)
        low_seconds, high_seconds = sum(s[3] for s in saved), sum(t[3] for t in tried)
        if not low_keys <= keys <= high_keys:
            fail("%s's keys: %d on disk, saved %d, tried %d" % (n, keys, low_keys, high_keys))
        if not low_seconds <= seconds <= high_seconds:
            fail("%s's time: %d s on disk, saved %d, tried %d" % (n, seconds, low_seconds, high_seconds))
        everything_saved += [(n, s[1], s[4]) for s in saved]
        everything_tried += [(n, t[1], t[4]) for t in tried]
        print("%s: %d saves, %d tries, %d keys on disk (saved %d)" % (n, len(saved), len(tried), keys, low_keys))
    for mode, kind in ((0, "race"), (1, "kitchen")):
        table = scores[mode]
        lowest = min(s for _, s in table)
        tried = {(n, s) for n, k, s in everything_tried if k == kind}
        for name, score in table:
            if name != "Zorvaquen" and (name, score) not in tried:
                fail("%s score %d of %s was never played" % (kind, score, name))
        for n, k, s in everything_saved:
            if k == kind and s > lowest and (n, s) not in table:
                fail("%s score %d of %s was saved but is not in the table %s" % (kind, s, n, table))
    print("%d kills, %d checks of the files while the games ran" % (kills, checks))
    if kills < 20:
        fail("too few kills to mean anything (%d)" % kills)
    subprocess.run(["rm", "-rf", folder] + list(logs.values()))
    print("PASS")


main()
