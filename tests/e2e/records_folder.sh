#!/bin/bash
# A records folder that cannot be written is found before the intro: the
# game ends at once with status 1 and a message naming the folder and the
# cause, on standard error and in the message box, and changes nothing.
# Read-only, full and out-of-inodes folders are real small tmpfs mounts in
# a private mount namespace (unshare); a file in the folder's place needs
# nothing special.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
MAKE_RECORDS=$3

start_x

# expect_refused CAUSE FOLDER: the last run's status and messages.
expect_refused() {
    [ "$STATUS" -eq 1 ] || fail "$2: status must be 1 (got $STATUS)"
    grep -q "^$2$" "$WORK/stderr" || fail "$2: the folder is not named"
    grep -q "^($1)\.$" "$WORK/stderr" || fail "$2: the cause ($1) is not given"
    [ "$(grep -c "The players' records cannot be saved in the folder" "$WORK/stderr")" -ge 2 ] ||
        fail "$2: the message must be on standard error and in the message box"
    grep -q "No se pueden guardar los registros" "$WORK/stderr" || fail "$2: no Spanish message"
}

# 1. A file where the records folder should be.
printf 'not a folder' >"$WORK/records"
T0=$(date +%s)
start_game
wait_exit 10
[ $(($(date +%s) - T0)) -lt 8 ] || fail "the check must come before the intro"
expect_refused "Not a directory" "$WORK/records"
[ "$(cat "$WORK/records")" = "not a folder" ] || fail "the file in the folder's place was changed"
rm "$WORK/records"

# 2-4. Real read-only, full and inode-less folders, each holding a player's
# database that must come out unchanged.
if ! unshare -rm true 2>/dev/null; then
    echo "SKIP: no private mount namespace here (unshare -rm); read-only, full and inode-less folders untested"
    e2e_pass
fi
mkdir -p "$WORK/records"
"$MAKE_RECORDS" 3 2 0 0 || fail "could not prepare the records"
cp "$WORK/records/base_datos.dat" "$WORK/base_datos.dat"
SUM=$(md5sum <"$WORK/base_datos.dat")

# in_tmpfs OPTIONS FILL: runs the game on a tmpfs records folder holding the
# database, after FILL (ro, space or inodes); leaves STATUS and the
# database's checksum after the run in $WORK/after.
in_tmpfs() {
    rm -f "$WORK/after" "$WORK/stdout" "$WORK/stderr"
    unshare -rm bash -c '
        set -e
        D=$TECLITAS_DATA_DIR
        mount -t tmpfs -o "$1" tmpfs "$D"
        cp "$WORK/base_datos.dat" "$D/"
        case $2 in
        ro) mount -o remount,ro "$D" ;;
        space) dd if=/dev/zero of="$D/relleno" bs=1024 2>/dev/null || true ;;
        inodes) i=0; while : >"$D/f$i" 2>/dev/null; do i=$((i + 1)); done ;;
        esac
        set +e
        (cd "$RUNDIR" && exec "$GAME" >"$WORK/stdout" 2>"$WORK/stderr")
        echo "$? $(md5sum <"$D/base_datos.dat")" >"$WORK/after"
    ' in_tmpfs "$1" "$2" || fail "$2: could not prepare the folder"
    STATUS=$(cut -d' ' -f1 "$WORK/after")
    [ "$(cut -d' ' -f2- "$WORK/after")" = "$SUM" ] || fail "$2: the database was changed"
}
export WORK RUNDIR GAME

in_tmpfs size=1m ro
expect_refused "Read-only file system" "$TECLITAS_DATA_DIR"
in_tmpfs size=64k space
expect_refused "No space left on device" "$TECLITAS_DATA_DIR"
in_tmpfs size=1m,nr_inodes=16 inodes
expect_refused "No space left on device" "$TECLITAS_DATA_DIR"
e2e_pass
