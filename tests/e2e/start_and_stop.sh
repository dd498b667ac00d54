#!/bin/bash
# The real program: --help and --version need no window; without a display
# it says why on standard error and ends with 1; with its data folder, a
# data file missing or corrupt it shows the message and ends with 1.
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

# A corrupt data file (cut short) is just as fatal, never a crash.
cp "$RUNDIR/datos/mp04.dat" "$WORK/game/datos/mp04.dat"
head -c 20000 "$RUNDIR/datos/mp03.dat" >"$WORK/game/datos/mp03.dat"
# (the program next to the data this time)
cp "$GAME" "$WORK/game/teclitas"
(cd "$WORK/elsewhere" && exec "$WORK/game/teclitas" >"$WORK/stdout" 2>"$WORK/stderr") &
GAME_PID=$!
wait_exit 30
[ "$STATUS" -eq 1 ] || fail "a corrupt data file must end with status 1 (got $STATUS)"
grep -q "Error al cargar THRYOMANES desde datos/mp03.dat" "$WORK/stderr" || fail "no message for the corrupt data file"
e2e_pass
