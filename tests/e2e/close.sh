#!/bin/bash
# The window's close button, pressed as a desktop presses it (a
# WM_DELETE_WINDOW message): during the intro the game ends at once; in the
# menu it leaves as "Salir" does (its fade, the music's fade), status 0,
# the players' database intact.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
CLOSE_WINDOW=$3
RECORDS_OK=$4

start_x

# During the intro's first pictures.
start_game
wait_window
sleep 2.5
shot intro-before-close
"$CLOSE_WINDOW" "$WID" || fail "could not send the close request"
T0=$(date +%s%N)
wait_exit 3
[ "$STATUS" -eq 0 ] || fail "closing during the intro must end with status 0 (got $STATUS)"
echo "closed during the intro: ended $((($(date +%s%N) - T0) / 1000000)) ms later"

# In the menu, after moving the cursor (the game is alive and listening).
start_game
wait_window
wait_menu
key Down
sleep 0.2
shot menu-before-close
[ "$(selected menu-before-close)" = 1 ] || fail "the menu did not answer before the close"
"$CLOSE_WINDOW" "$WID" || fail "could not send the close request"
T0=$(date +%s%N)
sleep 0.5
shot menu-closing
wait_exit 4
[ "$STATUS" -eq 0 ] || fail "closing in the menu must end with status 0 (got $STATUS)"
MS=$((($(date +%s%N) - T0) / 1000000))
# As "Salir": a second of the menu's fade-out, then a second of music fade.
[ "$MS" -ge 1800 ] || fail "the close skipped the way out of \"Salir\" (ended after $MS ms)"
"$RECORDS_OK" || fail "the records do not read back"
echo "closed in the menu: ended $MS ms later"
e2e_pass
