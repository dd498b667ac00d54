#!/usr/bin/python3
"""data_sums.py -- keeps the sums file of a data folder: one line per data
file with its name, its size in bytes and its BLAKE2b-256 digest, which the
game checks before Allegro opens the file.

    data_sums.py --sums datos/sumas.txt FILE...          add or refresh FILEs
    data_sums.py --sums datos/sumas.txt --only FILE...   exactly these FILEs

Every FILE must sit in the sums file's folder. The file is replaced
atomically under a lock, so packers running side by side each keep their
line. pack_datafile.py calls update() after every pack; the build runs
--only once all data files of the folder are packed.
"""
import argparse
import fcntl
import hashlib
import os
import sys
import tempfile

HEADER = ("# Written by the build (tools/data_sums.py): name, size in bytes and\n"
          "# BLAKE2b-256 of every data file here. The game refuses a file that\n"
          "# does not match.\n")


def fail(msg):
    sys.stderr.write("data_sums: %s\n" % msg)
    sys.exit(1)


def digest(path):
    h = hashlib.blake2b(digest_size=32)
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def read_sums(path):
    entries = {}
    if not os.path.exists(path):
        return entries
    with open(path, encoding="ascii") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not line.startswith("#"):
                entries[parts[0]] = (parts[1], parts[2])
    return entries


def write_sums(path, entries):
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(prefix=".sumas", dir=folder)
    with os.fdopen(fd, "w", encoding="ascii") as f:
        f.write(HEADER)
        for name in sorted(entries):
            size, hexdigest = entries[name]
            f.write("%s %s %s\n" % (name, size, hexdigest))
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def update(sums_path, files, only=False):
    """Writes the lines of files into sums_path (keeping the others unless
    only is set)."""
    folder = os.path.dirname(os.path.abspath(sums_path))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, ".sumas.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        entries = {} if only else read_sums(sums_path)
        for f in files:
            if os.path.dirname(os.path.abspath(f)) != folder:
                fail("%s is not in the folder of %s" % (f, sums_path))
            name = os.path.basename(f)
            if " " in name:
                fail("%s: a data file's name may not hold a space" % f)
            entries[name] = (str(os.path.getsize(f)), digest(f))
        write_sums(sums_path, entries)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sums", required=True)
    ap.add_argument("--only", action="store_true")
    ap.add_argument("files", nargs="*")
    a = ap.parse_args()
    for f in a.files:
        if not os.path.isfile(f):
            fail("%s: no such file" % f)
    update(a.sums, a.files, a.only)


if __name__ == "__main__":
    main()
