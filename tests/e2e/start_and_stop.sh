#!/bin/bash
# The real program: --help and --version need no window; without a display
# it says why on standard error and ends with 1; with a data file missing or
# corrupt it shows the message and ends with 1.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

"$GAME" --help | grep -q "Usage: teclitas" || fail "--help"
"$GAME" --version | grep -q "^teclitas [0-9]" || fail "--version"

(unset DISPLAY; cd "$RUNDIR" && exec "$GAME" >"$WORK/stdout" 2>"$WORK/stderr")
[ $? -eq 1 ] || fail "without a display the status must be 1"
grep -q "Teclitas cannot open the display" "$WORK/stderr" || fail "no message on standard error without a display"

start_x
# A copy of the game folder without the intro's pictures: fatal at once.
mkdir -p "$WORK/game/datos"
for f in "$RUNDIR"/datos/*.dat; do
    [ "$(basename "$f")" = mp04.dat ] || cp "$f" "$WORK/game/datos/"
done
[ -d "$RUNDIR/musica" ] && cp -r "$RUNDIR/musica" "$WORK/game/"
(cd "$WORK/game" && exec "$GAME" >"$WORK/stdout" 2>"$WORK/stderr") &
GAME_PID=$!
wait_exit 30
[ "$STATUS" -eq 1 ] || fail "a missing data file must end with status 1 (got $STATUS)"
grep -q "Error al cargar el intro." "$WORK/stderr" || fail "no Spanish message for the missing data file"
grep -q "Error while loading the intro." "$WORK/stderr" || fail "no English message for the missing data file"

# A corrupt data file (cut short) is just as fatal, never a crash.
cp "$RUNDIR/datos/mp04.dat" "$WORK/game/datos/mp04.dat"
head -c 20000 "$RUNDIR/datos/mp03.dat" >"$WORK/game/datos/mp03.dat"
(cd "$WORK/game" && exec "$GAME" >"$WORK/stdout" 2>"$WORK/stderr") &
GAME_PID=$!
wait_exit 30
[ "$STATUS" -eq 1 ] || fail "a corrupt data file must end with status 1 (got $STATUS)"
grep -q "Error al cargar THRYOMANES desde datos/mp03.dat" "$WORK/stderr" || fail "no message for the corrupt data file"
e2e_pass
