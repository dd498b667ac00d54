#!/bin/bash
# The last race of a championship in the real program: a child with only
# difficulty 1 who left Calvin's championship before its ninth race finds
# "Continue", types the ninth race's text (quickly), wins
# it and the championship, sees the celebration on the podium, and is back
# at the menu with difficulty 2 open, a new runner to see, the total in the
# high scores and nothing left to continue.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
e2e_init "$@"
RECORDS=$3
MAKE_RECORDS=$4
[ -s "$RUNDIR/assets/mp05/nivel19.txt" ] || fail "no race text"
# The first words of the ninth race: enough to win it, and the game cuts
# the race there.
export TECLITAS_RACE_WORDS=10
TEXT="$WORK/words.txt"
tr -s ' \n' '\n\n' <"$RUNDIR/assets/mp05/nivel19.txt" | grep -v '^$' | head -"$TECLITAS_RACE_WORDS" >"$TEXT"

# English, difficulty 1 only; five tries, race level 8, difficulty 1.
STORED=$((1 * 256 + 8 * 16 + 5))
"$RECORDS" prepare 1 1 || fail "could not prepare the records"
"$RECORDS" place $STORED 2 || fail "could not store the championship"

start_x
setxkbmap us
start_game
wait_window
wait_menu

key Return Return Down # Start, Championship, Continue
sleep 0.8
shot menu-continue
key Return
wait_for_word
shot race9-start
# Fast fingers: each key down for 40 ms, the next 80 ms later; a look at
# each new word once its pause is over.
for w in $(tr -s ' \n' '\n\n' <"$TEXT" | grep -v '^$'); do
    args=()
    for ((i = 0; i < ${#w}; i++)); do
        c=${w:i:1}
        args+=(keydown "$c" sleep 0.04 keyup "$c" sleep 0.08)
    done
    xdotool "${args[@]}"
    sleep 0.45
done
shot race9-finish
PICS="$RUNDIR/assets/mp11/pictures"
wait_for_face 1 "$PICS/avatar_01_1_calvin.bmp" "$PICS/avatar_01_2_calvin.bmp" ||
    fail "Calvin's happy portrait never showed: the ninth race was not won"

# The result screens, then the podium; a key ends it only after its first
# moments.
wait_for_podium
sleep 2.5
shot celebration
podium_showing celebration || fail "the podium went away too soon"
# The title in sunshine letters on the scoreboard.
LIT=$(convert "$SHOTS/celebration.png" -crop 600x40+100+26 +repage -fuzz 12% -fill red -opaque 'rgb(255,210,63)' \
    -fill black +opaque red -format '%[fx:int(mean.r*10000)]' info:)
[ "$LIT" -gt 50 ] || fail "no sunshine words on the scoreboard ($LIT)"

# The records changed before the celebration showed.
read -r PROGRESS SCORE CHARACTER SECONDS KEYS KPM <<<"$("$RECORDS" show)"
read -r MAX CONTENDERS <<<"$("$RECORDS" unlocks)"
echo "after the championship: progress $PROGRESS score $SCORE max $MAX contenders $CONTENDERS keys $KEYS"
[ "$PROGRESS" -eq 0 ] || fail "a won championship leaves nothing to continue, progress $PROGRESS"
[ "$MAX" -eq 2 ] || fail "difficulty 2 should be open, race_max_level $MAX"
[ "$CONTENDERS" -eq 1 ] || fail "one more runner should show, race_contenders $CONTENDERS"
[ "$SCORE" -gt 0 ] || fail "the total is kept"
"$MAKE_RECORDS" --scores 0 >"$WORK/scores"
grep -q "^Teclitas;$SCORE;1$" "$WORK/scores" || fail "the total $SCORE is not in the race high scores: $(tr '\n' ' ' <"$WORK/scores")"

key space
wait_menu
shot menu-back
[ "$(colours menu-back)" -gt 20 ] || fail "the menu did not come back"
# Start, Championship, New: now the difficulty line opens on 2.
key Return Return Return
sleep 0.8
shot menu-difficulty
differ menu-continue menu-difficulty || fail "the menu looks as before the championship"
key Escape # back to the top
sleep 1
key Escape # and out
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving through the menu must end with status 0 (got $STATUS)"
e2e_pass
