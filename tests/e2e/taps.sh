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

# selected NAME: the menu row (0..2) drawn in black, from a screenshot.
selected() {
    local row best=-1 most=0 dark
    for row in 0 1 2; do
        dark=$(convert "$SHOTS/$1.png" -crop "236x32+404+$((472 + 40 * row))" +repage \
            -colorspace gray -threshold 25% -format '%[fx:int((1-mean)*w*h+0.5)]' info:)
        if [ "$dark" -gt "$most" ]; then
            most=$dark
            best=$row
        fi
    done
    [ "$most" -gt 40 ] || best=-1
    echo "$best"
}

# grey_on_row NAME ROW: pixels of the unselected items' grey on a row;
# row 2 is empty at the mode level and shows "Exit" at the top level.
grey_on_row() {
    convert "$SHOTS/$1.png" -crop "236x32+404+$((472 + 40 * $2))" +repage -fuzz 4% \
        -fill red -opaque 'rgb(128,128,128)' -fuzz 0 -fill black +opaque red -fill white -opaque red \
        -colorspace gray -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The intro (about 16.7 s) and the menu's fade-in (2 s): the menu is there
# when Start is black and Options and Exit grey.
menu_top() {
    [ "$(selected "$1")" = 0 ] && [ "$(grey_on_row "$1" 1)" -gt 20 ] && [ "$(grey_on_row "$1" 2)" -gt 20 ]
}
sleep 15
for _ in $(seq 100); do
    sleep 0.1
    shot menu-wait
    menu_top menu-wait && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its menu"
done
menu_top menu-wait || fail "the menu did not show with Start selected"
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
