#!/bin/bash
# The intro and the main menu, played in the real program under Xvfb the way
# a child would: watch the intro, move through the menu, leave with Escape.
# The menu music is recorded through OpenAL's wave writer and must be heard.
. "$(dirname "$0")/lib.sh"
E2E_INTRO=1 # this script is about what happens before and during the intro
e2e_init "$@"
MAKE_RECORDS=$3

# A player with race levels up to 3 unlocked.
"$MAKE_RECORDS" 3 1 0 0 || fail "could not prepare the records"

cat >"$WORK/alsoft.conf" <<CONF
[general]
drivers = wave
channels = stereo
frequency = 44100
sample-type = int16
[wave]
file = $WORK/out.wav
CONF
export ALSOFT_CONF="$WORK/alsoft.conf"
unset ALSOFT_DRIVERS

start_x
start_game
T0=$(date +%s.%N)
wait_window
since() { echo "$(date +%s.%N) - $T0" | bc; }
# The intro opens on a white page; its moments below count from when that
# page shows, so that a start slowed by a busy machine shifts nothing.
# One process a look, and the time taken before it: a slow look must not
# make the intro seem to start later than it did.
INTRO0=
for _ in $(seq 300); do
    t=$(date +%s.%N)
    case "$(import -window "$WID" -crop 1x1+400+300 +repage -depth 8 txt:- 2>/dev/null | tail -1)" in
    *'#FFFFFF'*) INTRO0=$t; break ;;
    esac
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its intro"
    sleep 0.03
done
[ -n "$INTRO0" ] || fail "the intro's white page never showed"
at() { # at SECONDS: sleeps until that many seconds after the intro began
    local left
    left=$(echo "$1 - ($(date +%s.%N) - $INTRO0)" | bc)
    [ "$(echo "$left > 0" | bc)" = 1 ] && sleep "$left"
}

at 0.6; shot intro-white
at 2.2; shot intro-first
at 4.0; shot intro-second
at 6.2; shot intro-cook
at 9.5; shot intro-presents
at 14.5; shot intro-logo
for s in intro-first intro-second intro-cook intro-presents intro-logo; do
    [ "$(colours $s)" -gt 8 ] || fail "$s is blank"
done
differ intro-first intro-second || fail "the intro does not move on (first/second)"
differ intro-second intro-cook || fail "the intro does not move on (second/cook)"
differ intro-presents intro-logo || fail "the intro does not move on (presents/logo)"

# The menu: intro ends at about 16.7 s, then 2 s of fade-in.
at 20.5; shot menu-top
[ "$(colours menu-top)" -gt 20 ] || fail "the menu is blank"
MENU_SHOWN=$(since)
key Down; sleep 0.3; shot menu-options
differ menu-top menu-options || fail "Down did not move the cursor"
key Up Return; sleep 0.4; shot menu-mode
differ menu-options menu-mode || fail "Enter on Start did not show the modes"
key Return; sleep 0.4; shot menu-new
differ menu-mode menu-new || fail "Championship did not open New / Continue / Tutorial"
key Return; sleep 0.4; shot menu-difficulty
differ menu-new menu-difficulty || fail "New did not open the difficulty line"
# The difficulty line opens at 3 with only the left arrow (orange) showing.
case "$(pixel menu-difficulty 551 487)" in 2[4-5][0-9],*) ;; *) fail "no left arrow on the difficulty line" ;; esac
case "$(pixel menu-difficulty 611 487)" in 2[4-5][0-9],1[0-9][0-9],[0-9]) fail "a right arrow at the highest level" ;; esac
key Left; sleep 0.3; shot menu-difficulty-2
case "$(pixel menu-difficulty-2 611 487)" in 2[4-5][0-9],*) ;; *) fail "no right arrow below the highest level" ;; esac
key Escape; sleep 0.4; shot menu-back-to-top
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving through the menu must end with status 0 (got $STATUS)"
LEFT_AT=$(since)

# The menu music must be audible while the menu shows: RMS of a second of
# the recording taken after the menu appeared.
[ -s "$WORK/out.wav" ] || fail "no audio was recorded"
RMS=$(sox "$WORK/out.wav" -n trim "$MENU_SHOWN" 1.0 stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
[ -n "$RMS" ] || fail "could not measure the recording"
[ "$(echo "$RMS > 0.01" | bc)" = 1 ] || fail "the menu music is not audible (RMS $RMS)"
echo "menu music RMS $RMS; menu left after $LEFT_AT s"
e2e_pass
