#!/bin/bash
# Key taps of 5 ms, far shorter than a 40 ms frame, in the real program's
# main menu: every one must count once. Down moves the cursor one row, so
# after each tap (or pair of taps inside one frame) the black, large row
# must be the expected one. Enter and Escape are tapped as briefly.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

start_x
start_game
wait_window

# tap KEY [COUNT]: COUNT presses of 5 ms, 5 ms apart, in one xdotool call.
tap() {
    local args=() i
    for i in $(seq "${2:-1}"); do
        args+=(keydown "$1" sleep 0.005 keyup "$1" sleep 0.005)
    done
    xdotool "${args[@]}"
}

wait_menu
sleep 0.3

ROW=0
COUNTED=0
SENT=0
# expect_row NAME: the cursor is where the taps so far put it.
expect_row() {
    sleep 0.15
    shot "$1"
    local got
    got=$(selected "$1")
    [ "$got" = "$ROW" ] || fail "$1: row $got selected, $ROW expected after $SENT taps"
    COUNTED=$SENT
}

for i in $(seq 20); do
    tap Down
    SENT=$((SENT + 1)); ROW=$(((ROW + 1) % 3))
    expect_row "tap-$i"
done
for i in $(seq 10); do
    tap Down 2 # both inside one frame, most of the time
    SENT=$((SENT + 2)); ROW=$(((ROW + 2) % 3))
    expect_row "pair-$i"
done

# Enter on Start shows the modes (Championship selected); Escape comes back.
while [ "$ROW" -ne 0 ]; do
    tap Down; SENT=$((SENT + 1)); ROW=$(((ROW + 1) % 3))
done
expect_row level-0
[ "$(grey_on_row level-0 2)" -gt 20 ] || fail "no Exit on the top level"
tap Return; SENT=$((SENT + 1))
sleep 0.15; shot level-1
[ "$(grey_on_row level-1 2)" -eq 0 ] || fail "a 5 ms Enter was lost (still on the top level)"
[ "$(selected level-1)" = 0 ] || fail "the mode level does not show Championship selected"
tap Escape; SENT=$((SENT + 1))
sleep 0.15; shot back-to-0
[ "$(grey_on_row back-to-0 2)" -gt 20 ] || fail "a 5 ms Escape was lost (still on the mode level)"
COUNTED=$SENT

tap Escape; SENT=$((SENT + 1))
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "a 5 ms Escape at the top must leave with status 0 (got $STATUS)"
COUNTED=$SENT
echo "taps of 5 ms: $COUNTED of $SENT counted"
e2e_pass
