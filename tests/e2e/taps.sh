#!/bin/bash
# Key taps of 5 ms, far shorter than a 40 ms frame, in the real program's
# main menu and on the options screen: every one must count once. Down
# moves the menu's cursor one row, so after each tap (or pair of taps
# inside one frame) the black, large row must be the expected one. Enter
# and Escape are tapped as briefly. On the options screen, taps move
# between rows and slide the volumes one step each.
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
echo "taps of 5 ms in the menu: $COUNTED of $SENT counted"

# The options screen: rows and sliders. From the language row, two Ups
# reach the music; each Left tap there takes one step off it, whatever
# its length. The volumes leave with the screen, so the file tells what
# counted: a lost Up or Down moves the wrong slider, a lost Left leaves
# a step on it, a lost Escape never leaves.
#
# A slider key held for a quarter of a second repeats, as it should. On a
# starved machine xdotool can be put to sleep between a key's down and up,
# and a tap becomes such a hold. So the X server's own record of each
# press is kept (xev on the game's window): a wrong count with every
# press short is a fault; with a press stretched past 100 ms, the attempt
# is not a tap test and is tried again.

# longest_hold LOG: the longest press in an xev log, in ms.
longest_hold() {
    awk '/^KeyPress/ { ev = "p" } /^KeyRelease/ { ev = "r" }
        /time [0-9]+/ { match($0, /time [0-9]+/); t = substr($0, RSTART + 5, RLENGTH - 5) }
        /keycode/ {
            match($0, /keycode [0-9]+/); k = substr($0, RSTART + 8, RLENGTH - 8)
            if (ev == "p") down[k] = t
            else if (k in down) { if (t - down[k] > m) m = t - down[k]; delete down[k] }
        }
        END { print m + 0 }' "$1"
}

# options_attempt N: one run of the options taps. Sets MUSIC, EFFECTS and
# HOLD (the longest press X saw, in ms).
options_attempt() {
    printf 'Teclitas Volumen;1.0\n200;200\n' >"$TECLITAS_DATA_DIR/volumen.dat"
    start_game
    wait_window
    wait_menu
    sleep 0.3
    # With no window manager the keys go to the window under the pointer:
    # Allegro's drawing window inside the frame.
    local inner
    inner=$(xwininfo -children -id "$WID" | awk '/^ +0x/ { print $1; exit }')
    xev -id "${inner:-$WID}" -event keyboard >"$WORK/xev-$1.log" 2>&1 &
    local xev_pid=$!
    sleep 0.3
    tap Down; tap Return # Options
    # Listening once its white page and its arrow show, at full colour, the
    # arrow on the language row.
    for i in $(seq 75); do
        shot options-wait
        [ "$(pixel options-wait 250 240)" = 255,255,255 ] && [ "$(pixel options-wait 650 520)" = 255,255,255 ] &&
            convert "$SHOTS/options-wait.png" -crop 40x16+115+392 +repage -fuzz 8% -fill black \
            -opaque 'rgb(255,158,24)' -fill white +opaque black -format '%[fx:minima.r]' info: | grep -q '^0' && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended on its way to the options"
        sleep 0.2
    done
    [ "$i" -lt 75 ] || fail "the options screen did not show its arrow on the language row"
    SENT=2
    tap Up; tap Up
    SENT=$((SENT + 2))
    for i in $(seq 12); do
        tap Left
        sleep 0.05
    done
    for i in $(seq 6); do
        tap Left 2 # both inside one frame, most of the time
        sleep 0.05
    done
    tap Down
    for i in $(seq 5); do
        tap Left 2
        sleep 0.05
    done
    SENT=$((SENT + 12 + 12 + 1 + 10))
    shot options-after-taps
    tap Escape # leaves the options (the volumes are saved)
    sleep 2.5
    tap Escape # leaves the game
    SENT=$((SENT + 2))
    wait_exit 10
    kill "$xev_pid" 2>/dev/null
    wait "$xev_pid" 2>/dev/null
    [ "$STATUS" -eq 0 ] || fail "leaving after the options must end with status 0 (got $STATUS)"
    local volumes
    volumes=$(sed -n 2p "$TECLITAS_DATA_DIR/volumen.dat")
    MUSIC=${volumes%;*}
    EFFECTS=${volumes#*;}
    HOLD=$(longest_hold "$WORK/xev-$1.log")
    grep -q '^KeyPress' "$WORK/xev-$1.log" || fail "xev saw no key on the game's window"
    echo "attempt $1: music $MUSIC (200 - 24 expected), effects $EFFECTS (200 - 10 expected), longest press $HOLD ms"
}

for attempt in 1 2 3; do
    options_attempt "$attempt"
    if [ "$MUSIC" = 176 ] && [ "$EFFECTS" = 190 ]; then
        echo "taps of 5 ms in the options: $SENT of $SENT counted"
        e2e_pass
    fi
    [ "$HOLD" -gt 100 ] ||
        fail "taps of 5 ms lost in the options: music $MUSIC, effects $EFFECTS (176 and 190 expected)"
    echo "the machine stretched a press to $HOLD ms: not a tap, trying again"
done
fail "three attempts in a row had a press stretched past 100 ms; last: music $MUSIC, effects $EFFECTS"
