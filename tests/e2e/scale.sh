#!/bin/bash
# The window on large screens: --fullscreen fills a 2560x1440 desktop with
# the picture enlarged twice and centred on black, keys still work; a
# --scale the desktop cannot hold still opens; a wrong --scale is refused.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

"$GAME" --scale 5 >/dev/null 2>"$WORK/stderr"
[ $? -eq 2 ] || fail "--scale 5 must be refused with status 2"
grep -q "from 1 to 4" "$WORK/stderr" || fail "no clear message for a wrong --scale"
"$GAME" --fullscreen --bogus >/dev/null 2>"$WORK/stderr"
[ $? -eq 2 ] || fail "an unknown option must be refused with status 2"

XVFB_SIZE=2560x1440
start_x
start_game --fullscreen
# Full screen is a borderless window over the whole desktop, without a name.
for _ in $(seq 100); do
    xwininfo -root -children 2>/dev/null | grep -q ' 2560x1440+0+0' && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before it filled the screen"
    sleep 0.1
done
xwininfo -root -children | grep -q ' 2560x1440+0+0' || fail "nothing covers the desktop"
WID=root
xdotool mousemove 1280 720
wait_menu root 1600x1200+480+120
shot full-root root
[ "$(size full-root)" = 2560x1440 ] || fail "the screenshot of the desktop is $(size full-root)"
for p in "5 5" "470 700" "2100 700" "1280 110" "1280 1330" "2554 1434"; do
    [ "$(pixel full-root $p)" = "0,0,0" ] || fail "the border at $p is not black"
done
convert "$SHOTS/full-root.png" -crop 1600x1200+480+120 +repage "$SHOTS/full-picture.png"
[ "$(colours full-picture)" -gt 20 ] || fail "the menu is not in the middle of the screen"
crisp full-picture 2 || fail "the full-screen picture is not enlarged in whole pixels"
key Down
wait_row_scaled full-root-options 1 root 1600x1200+480+120 || fail "Down did not move the cursor in full screen"
key Up
wait_row_scaled full-root-back 0 root 1600x1200+480+120 || fail "Up did not move the cursor back in full screen"
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving from full screen must end with status 0 (got $STATUS)"
e2e_pass
