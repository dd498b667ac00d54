#!/bin/bash
# A records folder that turns read-only while the game runs: choosing
# Spanish on the options screen cannot be saved, and the child is told in
# a balloon; nothing on disk changes; once the folder can be written again
# the next save (leaving the options screen) keeps the choice. The folder
# is a tmpfs in the game's own mount namespace, made read-only from outside
# with nsenter.
# Usage: save_failed.sh GAME BUILD_DIR MAKE_RECORDS CLASSROOM_PLAYER
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
MAKE_RECORDS=$3
PLAYER=$4

if ! unshare -m true 2>/dev/null || ! command -v nsenter >/dev/null; then
    echo "SKIP: no private mount namespace here (unshare -m, nsenter)"
    e2e_pass
fi

# red_pixels NAME: pixels of the notices' red inside the balloon.
red_pixels() {
    convert "$SHOTS/$1.png" -crop 310x280+250+120 +repage -fuzz 8% -fill 'rgb(0,255,0)' -opaque 'rgb(230,40,40)' \
        -fuzz 0 -fill black +opaque 'rgb(0,255,0)' -fill white -opaque 'rgb(0,255,0)' -colorspace gray \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

start_x
SEED=$WORK/seed
mkdir -p "$SEED"
TECLITAS_DATA_DIR=$SEED "$MAKE_RECORDS" 1 1 0 0 1 || fail "could not prepare the records"
mkdir -p "$TECLITAS_DATA_DIR"
export SEED RUNDIR GAME WORK
unshare -m bash -c '
    set -e
    mount -t tmpfs -o size=1m tmpfs "$TECLITAS_DATA_DIR"
    cp "$SEED"/* "$TECLITAS_DATA_DIR"/
    set +e
    (cd "$RUNDIR" && "$GAME" >"$WORK/stdout" 2>"$WORK/stderr")
    rc=$?
    cp "$TECLITAS_DATA_DIR/base_datos.dat" "$WORK/after.dat"
    exit $rc
' &
GAME_PID=$! # unshare becomes that bash: the same process, in the namespace
wait_window
wait_menu
# The folder as the game sees it, through its own mount namespace.
INSIDE=/proc/$GAME_PID/root$TECLITAS_DATA_DIR
BEFORE=$(md5sum <"$INSIDE/base_datos.dat")

nsenter -t "$GAME_PID" -m mount -o remount,ro "$TECLITAS_DATA_DIR" || fail "could not make the folder read-only"
key Down Return
sleep 4.5
shot options-english
key Left Return
sleep 1.5
shot options-save-failed
[ "$(red_pixels options-save-failed)" -gt 300 ] || fail "no balloon told that the save failed"
[ "$(red_pixels options-english)" -lt 50 ] || fail "the balloon was there before the save"
grep -q "No se pudo" "$WORK/stdout" || fail "the failure is not on standard output"
key space
sleep 0.6
shot options-after-balloon
[ "$(red_pixels options-after-balloon)" -lt 50 ] || fail "the balloon did not go at a key"
AFTER=$(md5sum <"$INSIDE/base_datos.dat")
[ "$BEFORE" = "$AFTER" ] || fail "the database changed while the folder was read-only"

# Writable again: leaving the options screen saves, and the choice is kept.
nsenter -t "$GAME_PID" -m mount -o remount,rw "$TECLITAS_DATA_DIR" || fail "could not make the folder writable"
key Escape
sleep 6
key Escape
wait_exit 15
[ "$STATUS" -eq 0 ] || fail "the game must end with status 0 (got $STATUS)"
mkdir -p "$WORK/check"
cp "$WORK/after.dat" "$WORK/check/base_datos.dat"
TECLITAS_DATA_DIR=$WORK/check "$PLAYER" dump >"$WORK/dump" || fail "the database does not decode"
grep -qx "language 0" "$WORK/dump" || fail "Spanish was not saved once the folder was writable: $(cat "$WORK/dump")"
e2e_pass
