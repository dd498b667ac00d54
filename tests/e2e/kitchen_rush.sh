#!/bin/bash
# The last level with extras and the way into the rush, in the real program
# under Xvfb: a kitchen game kept at game type 3, sublevel 6 (a tip, then a
# discount) is continued from the menu, its five bills typed right, and the
# cook opens the rush with her balloons; the rush's start is the place kept.
# Usage: kitchen_rush.sh GAME BUILD_DIR MAKE_RECORDS SHOW_RECORDS
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
MAKE_RECORDS=$3
SHOW_RECORDS=$4
. "$(dirname "$0")/kitchen_lib.sh"
ANSWER_WAIT=0.15
T0=$SECONDS
at() { echo "$(($SECONDS - T0)) s: $1"; }

start_x
# English; difficulty 1 only; type 3, difficulty 1, sublevel 6, 5 lives.
"$MAKE_RECORDS" 1 1 0 $((0x3165)) 1 || fail "could not prepare the records"
start_game
wait_window
wait_menu
# Start, Mom's Kitchen, Continue: reachable with only difficulty 1 open.
key Return; sleep 0.3
key Down; sleep 0.3
key Return; sleep 0.3
key Down; sleep 0.4
shot menu-continue
[ "$(selected menu-continue)" = 1 ] || fail "Mom's Kitchen's Continue is not selected"
key Return
at menu
answer_intro
at intro
# The extras, explained to a child who comes back to them.
for i in 1 2 3 4 5; do
    next_line "kitchen balloon: *" 30
    [ $i -eq 3 ] && { sleep 0.4; shot balloon-tip; }
    key space
done
for b in 1 2 3 4 5; do
    [ $b -gt 1 ] && answer "Next bill..."
    next_line "kitchen bill $b:*" 30
    v=${LINE#*: }
    [ $b -eq 1 ] && next_line "kitchen play: type 3 sublevel 6" 30
    type_number "$v"
    [ $b -eq 1 ] && { sleep 0.1; shot extras-mark; }
    sleep 0.3
done
at bills
# The results: each key hurries their lines, until the cook speaks.
for _ in $(seq 60); do
    grep -q "^kitchen balloon: Finished." "$WORK/stdout" && break
    xdotool key space
    sleep 0.15
done
answer "Finished."
at results
answer "You didn't make any mistakes!"
answer "Congratulations!"
next_line "kitchen balloon: *" 30 # the cook's word on the way to the rush
key space
at rush
ANSWER_WAIT=0.4
answer "It's the evening rush! Everyone is hungry." space rush-balloon
ANSWER_WAIT=0.15
answer "The bills keep coming, one after another."
answer "A right price lowers the bar, a wrong one raises it."
answer "Serve 20 bills before the bar is full!" space rush-balloon-20
answer "Then keep going for more points."
at balloons
# The rush's start is kept on disk before it is played.
[ "$(record kitchen_progress)" -eq $((0x2110)) ] || fail "the rush's place: $(record kitchen_progress)"
[ "$(record kitchen_score)" -gt 0 ] || fail "the total kept at the rush's start: $(record kitchen_score)"
kill -TERM "$GAME_PID"
wait_exit 20
[ "$(record kitchen_progress)" -eq $((0x2110)) ] || fail "the rush's place after leaving: $(record kitchen_progress)"
at end
for s in balloon-tip extras-mark rush-balloon rush-balloon-20; do
    [ "$(colours "$s")" -gt 20 ] || fail "$s is blank"
done
differ extras-mark rush-balloon || fail "the rush looks like the extras"
e2e_pass
