#!/bin/bash
# The real program: --help and --version need no window; without a display
# it says why on standard error and ends with 1; with its data folder, a
# data file missing or damaged it shows the message and ends with 1.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

"$GAME" --help | grep -q "Usage: teclitas" || fail "--help"
"$GAME" --version | grep -q "^teclitas [0-9]" || fail "--version"

(unset DISPLAY; cd "$RUNDIR" && exec "$GAME" >"$WORK/stdout" 2>"$WORK/stderr")
[ $? -eq 1 ] || fail "without a display the status must be 1"
grep -q "Teclitas cannot open the display" "$WORK/stderr" || fail "no message on standard error without a display"

start_x
# The program alone, far from any data: the message names where it looked.
# (Skipped where a copy of the game is installed under the build's prefix.)
INSTALLED=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$RUNDIR/CMakeCache.txt")/share/teclitas
mkdir -p "$WORK/bare" "$WORK/elsewhere"
cp "$GAME" "$WORK/bare/teclitas"
if [ ! -d "$INSTALLED/datos" ]; then
    (cd "$WORK/elsewhere" && TECLITAS_DATA="$WORK/nowhere" exec "$WORK/bare/teclitas" >"$WORK/stdout" 2>"$WORK/stderr") &
    GAME_PID=$!
    wait_exit 30
    [ "$STATUS" -eq 1 ] || fail "no data folder must end with status 1 (got $STATUS)"
    grep -q "No se encontraron los datos del juego" "$WORK/stderr" || fail "no Spanish message for the missing data folder"
    grep -q "The game's data (datos/) were not found" "$WORK/stderr" || fail "no English message for the missing data folder"
    for place in "$WORK/bare" "$WORK/bare/../share/teclitas" "$INSTALLED" "$WORK/nowhere"; do
        grep -qF "  $place" "$WORK/stderr" || fail "the message does not name $place"
    done
fi

# A copy of the game folder without the intro's pictures, found through
# TECLITAS_DATA by the program alone: fatal at once.
mkdir -p "$WORK/game/datos"
for f in "$RUNDIR"/datos/*.dat; do
    [ "$(basename "$f")" = mp04.dat ] || cp "$f" "$WORK/game/datos/"
done
[ -d "$RUNDIR/musica" ] && cp -r "$RUNDIR/musica" "$WORK/game/"
(cd "$WORK/elsewhere" && TECLITAS_DATA="$WORK/game" exec "$WORK/bare/teclitas" >"$WORK/stdout" 2>"$WORK/stderr") &
GAME_PID=$!
wait_exit 30
[ "$STATUS" -eq 1 ] || fail "a missing data file must end with status 1 (got $STATUS)"
grep -q "Error al cargar el intro." "$WORK/stderr" || fail "no Spanish message for the missing data file"
grep -q "Error while loading the intro." "$WORK/stderr" || fail "no English message for the missing data file"

# A damaged data file is refused before Allegro reads it: the loader's
# message, the file named on standard error, status 1, never a signal.
# (The full matrix of files and damages runs headless in data_check_tests.)
# The program next to the data this time.
cp "$RUNDIR/datos/mp04.dat" "$RUNDIR/datos/sumas.txt" "$WORK/game/datos/"
cp "$GAME" "$WORK/game/teclitas"
damaged_run() { # damaged_run FILE MESSAGE: runs the game on the damaged copy
    (cd "$WORK/elsewhere" && exec "$WORK/game/teclitas" >"$WORK/stdout" 2>"$WORK/stderr") &
    GAME_PID=$!
    wait_exit 30
    [ "$STATUS" -eq 1 ] || fail "a damaged $1 must end with status 1 (got $STATUS)"
    grep -q "^datos/$1: " "$WORK/stderr" || fail "standard error does not name $1"
    grep -q "$2" "$WORK/stderr" || fail "no loader message for the damaged $1"
    cp "$RUNDIR/datos/$1" "$WORK/game/datos/$1"
}
SIZE=$(stat -c %s "$RUNDIR/datos/mp04.dat")
for q in 1 2 3; do
    head -c $((SIZE * q / 4)) "$RUNDIR/datos/mp04.dat" >"$WORK/game/datos/mp04.dat"
    damaged_run mp04.dat "Error while loading the intro."
done
SIZE=$(stat -c %s "$RUNDIR/datos/mp03.dat")
dd if=/dev/zero of="$WORK/game/datos/mp03.dat" bs=1 seek=$((SIZE / 2)) count=64 conv=notrunc status=none
damaged_run mp03.dat "Error al cargar THRYOMANES desde datos/mp03.dat"
head -c 20000 "$RUNDIR/datos/mp15.dat" >"$WORK/game/datos/mp15.dat"
damaged_run mp15.dat "Error al cargar SND_15 desde datos/mp15.dat"
e2e_pass
