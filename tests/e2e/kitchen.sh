#!/bin/bash
# Mom's Kitchen in the real program under Xvfb, played as a child plays it:
# from the menu ("Inicio", "Cocina de Mamá"), read each bill and type its
# prices; a game in Spanish passed and left at the next level, then one in
# English failed, tried again and left, then continued. The game's test
# hook (TECLITAS_KITCHEN_LOG) tells on standard output what each bill
# expects and when a balloon waits for a key.
# Usage: kitchen.sh GAME BUILD_DIR MAKE_RECORDS SHOW_RECORDS
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
MAKE_RECORDS=$3
SHOW_RECORDS=$4
. "$(dirname "$0")/kitchen_lib.sh"

# play_bill N MODE [SHOT]: MODE right types each price, wrong confirms
# each item with nothing typed; KEYS grows by the keys the game counts.
# SHOT is taken while the second item's mark draws.
play_bill() {
    local v values item=0
    next_line "kitchen bill $1:*" 60
    values=${LINE#*:}
    [ "$1" -eq 1 ] && next_line "kitchen play*" 30
    for v in $values; do
        if [ "$2" = right ]; then
            type_number "$v"
            KEYS=$((KEYS + 1 + ${#v}))
        else
            key Return
            KEYS=$((KEYS + 1))
        fi
        item=$((item + 1))
        if [ -n "${3:-}" ] && [ $item -eq 2 ]; then
            sleep 0.08
            shot "$3"
        fi
        # The mark draws for five frames; ENTER waits for it.
        sleep 0.3
    done
}

# play_level MODE PREFIX: five bills with "Next bill..." between them.
play_level() {
    local b
    KEYS=0
    play_bill 1 "$1" "$2-mark"
    for b in 2 3 4 5; do
        if [ $b -eq 2 ]; then
            answer "Next bill..." space "$2-next-bill"
        else
            answer "Next bill..."
        fi
        play_bill $b "$1"
    done
}

# from_menu PREFIX [difficulty]: Start, Mom's Kitchen; with only level 1
# unlocked it starts at once, else Return on the difficulty line starts it.
from_menu() {
    key Return; sleep 0.3
    key Down; sleep 0.3
    shot "$1-menu"
    key Return; sleep 0.3
    key Return # New
    [ -n "${2:-}" ] && { sleep 0.3; key Return; }
}

start_x

# ---- A game in Spanish, every price right: passed; the next level is
# left with Escape and yes, its place kept. ----
"$MAKE_RECORDS" 1 1 0 0 0 || fail "could not prepare the records"
start_game
wait_window
wait_menu
shot es-menu-top
[ "$(colours es-menu-top)" -gt 20 ] || fail "the menu is not there"
from_menu es
answer_intro es-balloon-hola
# The first bill is drawn before the level title; play starts after it.
play_level right es
sleep 6; shot es-results-statistics
sleep 9; shot es-results-score
answer "Finished." space es-balloon-finished
answer "You didn't make any mistakes!" space es-balloon-perfect
answer "Congratulations!" space es-balloon-congratulations
answer "On to the next one!" space es-balloon-next-level
next_line "kitchen bill 1:*" 60
next_line "kitchen play: type 1 sublevel 2" 30
sleep 0.5; shot es-second-level
key Escape; sleep 0.5
shot es-quit
key s
next_line "kitchen end" 30
sleep 3.5; shot es-back-in-menu
[ "$(colours es-back-in-menu)" -gt 20 ] || fail "the menu did not come back after the kitchen"
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving through the menu must end with status 0 (got $STATUS)"
[ "$(record kitchen_progress)" -eq $((0x1125)) ] || fail "the place at the second level: $(record kitchen_progress)"
[ "$(record kitchen_score)" -gt 0 ] || fail "the total kept with the place: $(record kitchen_score)"
[ "$(record keys_typed)" -eq "$KEYS" ] || fail "keys typed: $(record keys_typed), typed $KEYS"
[ "$(record seconds_played)" -ge 10 ] || fail "seconds played: $(record seconds_played)"
[ "$(record best_keys_per_minute)" -gt 20 ] || fail "best keys per minute: $(record best_keys_per_minute)"
echo "passed game: $KEYS keys, $(record seconds_played) s, best $(record best_keys_per_minute) keys a minute"

# ---- A game in English at level 2, every item left empty: failed, tried
# again, left with Escape; then "Continue" from the menu, one price, and
# Escape. ----
"$MAKE_RECORDS" 1 2 0 0 1 || fail "could not prepare the records"
KEYS_BEFORE=$(record keys_typed)
LOG_SEEN=0
start_game
wait_window
wait_menu
from_menu en difficulty
answer_intro en-balloon-hi
play_level wrong en
sleep 6; shot en-results-statistics
answer "Finished." space
answer "You made a lot of mistakes." space en-balloon-mistakes
answer "We're going to get fired!" space en-balloon-fired
answer "Want to continue? yes/no" space en-balloon-continue
# Any other key asks again; Y plays the level again, a life less.
answer "Want to continue? yes/no" y
next_line "kitchen bill 1:*" 60
next_line "kitchen play: type 1 sublevel 1" 30
sleep 0.5
key Escape; sleep 0.5
key y
next_line "kitchen end" 30
sleep 3.5
[ "$(record kitchen_progress)" -eq $((0x1214)) ] || fail "the place after a life lost: $(record kitchen_progress)"
[ "$(record keys_typed)" -eq $((KEYS_BEFORE + KEYS)) ] || \
    fail "keys typed: $(record keys_typed), before $KEYS_BEFORE, typed $KEYS"
echo "failed game: $KEYS keys"

# Start, Mom's Kitchen, Continue.
KEYS_BEFORE=$(record keys_typed)
key Return; sleep 0.3
key Down; sleep 0.3
key Return; sleep 0.3
key Down; sleep 0.3
shot en-menu-continue
key Return
answer_intro
next_line "kitchen bill 1:*" 60
first=$(echo "${LINE#*:}" | awk '{print $1}')
next_line "kitchen play*" 30
type_number "$first"
sleep 0.5
key Escape; sleep 0.5
shot en-quit
key y
next_line "kitchen end" 30
sleep 3.5
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving through the menu must end with status 0 (got $STATUS)"
[ "$(record kitchen_progress)" -eq $((0x1214)) ] || fail "the place after quitting: $(record kitchen_progress)"
[ "$(record keys_typed)" -eq $((KEYS_BEFORE + 1 + ${#first})) ] || \
    fail "keys typed after quitting: $(record keys_typed), before $KEYS_BEFORE, one price $first"

for s in es-balloon-hola es-mark es-next-bill es-results-statistics es-results-score es-balloon-perfect \
         es-balloon-next-level es-second-level es-quit \
         en-mark en-results-statistics en-balloon-fired en-balloon-continue en-menu-continue en-quit; do
    [ "$(colours "$s")" -gt 20 ] || fail "$s is blank"
done
differ es-balloon-hola es-mark || fail "the bill did not show"
e2e_pass
