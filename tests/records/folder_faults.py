#!/usr/bin/env python3
"""folder_faults.py PLAYER -- one game (classroom_player steps) meets a
records folder that turns read-only, fills up, loses its database file and
loses the whole folder while the child plays. Each failed save must say so
(result and waiting work), leave the files as they were and lose nothing in
memory; adding and removing must refuse and change nothing; the first save
after the fault is cleared must keep everything. The folder is a small
tmpfs in a private mount namespace (unshare -rm); exit 77 (skipped) where
there is none."""
import os
import shutil
import subprocess
import sys
import tempfile

PLAYER = sys.argv[1]
SKIP = 77


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if os.environ.get("FOLDER_FAULTS_INSIDE") != "1":
    if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode != 0:
        print("SKIP: no private mount namespace here (unshare -rm)")
        sys.exit(SKIP)
    env = dict(os.environ, FOLDER_FAULTS_INSIDE="1")
    sys.exit(subprocess.run(["unshare", "-rm", sys.executable, __file__] + sys.argv[1:], env=env).returncode)

base = tempfile.mkdtemp(prefix="teclitas-faults-")
run("mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", base)
folder = os.path.join(base, "registros")
db = os.path.join(folder, "base_datos.dat")
env = dict(os.environ, TECLITAS_DATA_DIR=folder)
game = subprocess.Popen([PLAYER, "steps", "Ana"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE, text=True, encoding="latin-1", bufsize=1)


def ask(command, expected=None):
    game.stdin.write(command + "\n")
    game.stdin.flush()
    answer = game.stdout.readline().strip()
    if expected is not None and answer != expected:
        fail("%s: %r, expected %r" % (command, answer, expected))
    return answer


def dump():
    out = subprocess.run([PLAYER, "dump"], env=env, capture_output=True, text=True, encoding="latin-1", timeout=60)
    if out.returncode != 0:
        fail("the records do not decode:\n" + out.stdout + out.stderr)
    users = {}
    scores = []
    for line in out.stdout.splitlines():
        p = line.split()
        if p[0] == "language":
            continue
        if p[0] == "user":
            users[p[1]] = int(p[2])
        else:
            scores.append(int(p[3]))
    return users, scores


def contents():
    with open(db, "rb") as f:
        return f.read()


def refused_while_broken(what, keys_on_disk):
    """The fault is on: a level is played, nothing of it can be saved."""
    before = contents()
    ask("race", "ok")
    ask("save", "-2 1")
    ask("add Luis", "-2")
    ask("remove Teclitas", "-2")
    ask("menu", "ok")  # the menu's reload keeps the waiting work
    ask("save", "-2 1")
    if contents() != before:
        fail(what + ": the database changed")
    users, _ = dump()
    if sorted(users) != ["Ana", "Teclitas"] or users["Ana"] != keys_on_disk:
        fail("%s: the file holds %r" % (what, users))


ask("race", "ok")
ask("save", "0 0")
users, _ = dump()  # also makes the high-score files, as the options screen would
if users.get("Ana") != 100:
    fail("first save: %r" % users)

# Read-only.
run("mount", "-o", "remount,ro", base)
refused_while_broken("read-only", 100)
run("mount", "-o", "remount,rw", base)
ask("save", "0 0")
if dump()[0]["Ana"] != 200:
    fail("after read-only: %r" % dump()[0])

# Full.
filler = os.path.join(base, "relleno")
subprocess.run(["dd", "if=/dev/zero", "of=" + filler, "bs=1024"], capture_output=True)
refused_while_broken("full", 200)
ask("score 99999", "-2")
os.remove(filler)
ask("save", "0 0")
users, scores = dump()
if users["Ana"] != 300 or 99999 not in scores:
    fail("after the full disk: %r %r" % (users, scores))

# The database file deleted, then the whole folder: written again from memory.
os.remove(db)
ask("race", "ok")
ask("save", "0 0")
if dump()[0] != {"Teclitas": 0, "Ana": 400}:
    fail("after the file was deleted: %r" % dump()[0])
os.remove(db)
ask("add Luis", "0")
shutil.rmtree(folder)
ask("race", "ok")
ask("save", "0 0")
if dump()[0] != {"Teclitas": 0, "Ana": 500, "Luis": 0}:
    fail("after the folder was deleted: %r" % dump()[0])
shutil.rmtree(folder)
ask("remove Luis", "0")
if dump()[0] != {"Teclitas": 0, "Ana": 500}:
    fail("a removal after the folder was deleted: %r" % dump()[0])

game.stdin.close()
if game.wait(timeout=30) != 0:
    fail("the game ended with status %d" % game.returncode)
print("PASS")
