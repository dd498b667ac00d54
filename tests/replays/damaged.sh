#!/bin/bash
# Replays the game cannot read end with a clear message and status 2,
# never a crash; one whose keys were changed replays to another result
# (status 1) and says at which frame it went another way.
# Usage: damaged.sh GAME REPLAYS_FOLDER
GAME=$1
GOOD=$2/race-won-es.txt
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# expect NAME STATUS PATTERN: the check of $WORK/NAME ends with STATUS and
# says something matching PATTERN.
expect() {
    "$GAME" --replay "$WORK/$1" --check >"$WORK/out" 2>&1
    local status=$?
    [ $status -eq "$2" ] || { cat "$WORK/out"; fail "$1: status $status, not $2"; }
    grep -q "$3" "$WORK/out" || { cat "$WORK/out"; fail "$1: no '$3' in what it said"; }
    echo "$1: status $status: $(tail -1 "$WORK/out")"
}

: >"$WORK/empty.txt"
head -c 3000 /dev/urandom >"$WORK/garbage.txt"
head -c "$(($(wc -c <"$GOOD") / 2))" "$GOOD" >"$WORK/cut.txt"
sed '1s/.*/teclitas-replay 9/' "$GOOD" >"$WORK/version.txt"
sed 's/^runner .*/runner 42/' "$GOOD" >"$WORK/runner.txt"
sed 's/^data .*/data 0badf00d/' "$GOOD" >"$WORK/text.txt"
# The second key of the race typed wrong.
awk '/^p / && ++n == 2 { $4 = 122 } { print }' "$GOOD" >"$WORK/changed.txt"

expect missing.txt 2 "cannot be read"
expect empty.txt 2 "empty"
expect garbage.txt 2 "not a Teclitas replay"
expect cut.txt 2 "cut short"
expect version.txt 2 "another version"
expect runner.txt 2 "damaged"
expect text.txt 2 "other game texts"
expect changed.txt 1 "first frame that differs"
echo "PASS"
