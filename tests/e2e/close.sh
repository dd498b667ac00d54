#!/bin/bash
# The window's close button, pressed as a desktop presses it (a
# WM_DELETE_WINDOW message): during the intro the game ends at once; in the
# menu it leaves as "Salir" does (its fade, the music's fade), status 0,
# the players' database intact. In a kitchen level and in a race it asks
# the quit question: no plays on, yes keeps the game to be continued and
# ends the program.
# Usage: close.sh GAME BUILD_DIR CLOSE_WINDOW RECORDS_OK MAKE_RECORDS SHOW_RECORDS
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
E2E_INTRO=1 # the first runs are about what happens during the intro
e2e_init "$@"
CLOSE_WINDOW=$3
RECORDS_OK=$4
MAKE_RECORDS=$5
SHOW_RECORDS=$6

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

# ---- In play: the quit question. ----
export TECLITAS_SKIP_INTRO=1
export TECLITAS_KITCHEN_LOG=1

# record FIELD: one figure of the player's record.
record() {
    "$SHOW_RECORDS" | sed -n "s/^$1=//p"
}
# wait_log PATTERN: the kitchen's test hook has said it (30 s at most).
wait_log() {
    for _ in $(seq 300); do
        grep -q "$1" "$WORK/stdout" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended waiting for '$1'"
        sleep 0.1
    done
    fail "waited 30 s for '$1'"
}
# band_light NAME: how light the middle band of the screen is, left of
# where the question's sign stands (0..1000).
band_light() {
    convert "$SHOTS/$1.png" -crop 100x200+0+200 +repage -colorspace gray -format '%[fx:int(mean*1000)]' info:
}
# asked BEFORE NAME: the band of NAME is darkened against BEFORE.
asked() {
    [ "$(band_light "$2")" -lt $(($(band_light "$1") * 7 / 10)) ]
}
# close_and_ask PREFIX: the close button while playing brings the question.
close_and_ask() {
    shot "$1-playing"
    "$CLOSE_WINDOW" "$WID" || fail "could not send the close request"
    sleep 0.6
    shot "$1-asked"
    asked "$1-playing" "$1-asked" || fail "$1: the close button did not bring the quit question"
    kill -0 "$GAME_PID" 2>/dev/null || fail "$1: the game ended without asking"
}

# Mom's Kitchen: a price typed, the close button, no; again, yes.
rm -rf "$TECLITAS_DATA_DIR"
"$MAKE_RECORDS" 1 1 0 0 1 || fail "could not prepare the records"
start_game
wait_window
wait_menu
key Return Down Return Return # Start, Mom's Kitchen, New
for b in "Hi! Thanks" "Try typing" "and press" "If you need help"; do
    wait_log "balloon: $b"
    sleep 0.3
    key space
done
wait_log "kitchen play"
sleep 0.5
key Return Return # two answers left empty: two keys typed
sleep 0.5
close_and_ask kitchen
key n
sleep 0.6
shot kitchen-after-no
asked kitchen-playing kitchen-after-no && fail "no did not take the question away"
kill -0 "$GAME_PID" 2>/dev/null || fail "no ended the kitchen"
close_and_ask kitchen-again
key y
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "yes in the kitchen must end with status 0 (got $STATUS)"
[ "$(record kitchen_progress)" = 4373 ] || fail "the kitchen's place was not kept: $(record kitchen_progress)"
[ "$(record keys_typed)" -ge 2 ] || fail "the kitchen's keys were not kept: $(record keys_typed)"
echo "closed in the kitchen: asked, played on after no, kept the game after yes"

# The championship: the close button in the race, yes.
rm -rf "$TECLITAS_DATA_DIR"
"$MAKE_RECORDS" 1 1 0 0 1 || fail "could not prepare the records"
start_game
wait_window
wait_menu
key Return Return Return # Start, Championship, New
wait_for_selection
key Return
sleep 8 # the title and the walk to the line
for _ in $(seq 60); do
    word_showing && break
    key space # a key ends each of the runners' lines
    sleep 0.3
done
word_showing || fail "the race never showed a word"
sleep 2
close_and_ask race
key y
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "yes in a race must end with status 0 (got $STATUS)"
[ "$(record race_progress)" = 261 ] || fail "the race's place was not kept: $(record race_progress)"
[ "$(record seconds_played)" -ge 2 ] || fail "the time raced was not kept: $(record seconds_played)"
"$RECORDS_OK" >/dev/null || fail "the records do not read back"
echo "closed in a race: asked, kept the game after yes"
e2e_pass
