# race_lib.sh -- what the race's end-to-end scripts share: waiting for the
# word on the board and telling the portrait of the last words.

# word_showing: the grey letters of the word to type are on the board, and
# no dialog band darkens it (a portrait has greys of its own).
word_showing() {
    shot probe
    local n face
    face=$(convert "$SHOTS/probe.png" -format '%[fx:int(255*p{300,165}.r)],%[fx:int(255*p{300,165}.g)],%[fx:int(255*p{300,165}.b)]' info:)
    [ "$face" = "33,52,99" ] || return 1
    n=$(convert "$SHOTS/probe.png" -crop 360x60+60+50 +repage -fuzz 4% -fill '#ff0000' -opaque '#808080' \
        -fill black +opaque '#ff0000' -format '%[fx:int(mean.r*10000)]' info:)
    [ "$n" -gt 30 ]
}

# answer_dialogs: a key for each dialog shown since the last look, once
# the child has had a moment to read it (a key ends a dialog's wait; the
# race throws away keys typed before its start).
answer_dialogs() {
    local n
    n=$(grep -c '^dialog: ' "$WORK/stdout" 2>/dev/null)
    [ "${n:-0}" -lt "$DIALOGS_SEEN" ] && DIALOGS_SEEN=0 # a new run of the game
    while [ "${n:-0}" -gt "$DIALOGS_SEEN" ]; do
        sleep 0.3
        xdotool key space
        DIALOGS_SEEN=$((DIALOGS_SEEN + 1))
    done
}

wait_for_word() {
    for _ in $(seq 120); do
        answer_dialogs
        word_showing && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
        sleep 0.5
    done
    fail "the race never showed a word"
}

# portrait_prepare PICTURE: the middle of a portrait's picture and where
# it shows in the dialog, worked out once; sets PORTRAIT to their files.
portrait_prepare() {
    local w h
    PORTRAIT="$WORK/portrait-$(basename "$1" .bmp)"
    [ -f "$PORTRAIT.at" ] && return 0
    w=$(identify -format %w "$1")
    h=$(identify -format %h "$1")
    convert "$1" -crop "60x60+$((w / 2 - 30))+$((h / 2 - 30))" +repage "$PORTRAIT.png"
    echo "$((25 + w / 2 - 30)) $((50 + (210 - h) / 2 + h / 2 - 30))" >"$PORTRAIT.at"
}

# face_distance SHOT PICTURE: how many pixels of the middle of the dialog
# portrait (left side, band at y 50) differ from the portrait's picture.
face_distance() {
    local x y
    portrait_prepare "$2"
    read -r x y <"$PORTRAIT.at"
    convert "$SHOTS/$1.png" -crop "60x60+$x+$y" +repage "$WORK/face.png"
    compare -metric AE -fuzz 10% "$WORK/face.png" "$PORTRAIT.png" null: 2>&1 | cut -d' ' -f1
}

# wait_for_face N HAPPY SAD: watches the last words after a race for up to
# 25 s and succeeds when the player's portrait N (1 won, 2 lost) shows:
# its middle matches that picture closely and the other one less. Called
# right after the last key: the portrait shows for a few seconds only,
# and a busy machine makes each look slow.
wait_for_face() {
    local want=$1 a b i=0 until=$((SECONDS + 25))
    portrait_prepare "$2"
    portrait_prepare "$3"
    while [ "$SECONDS" -lt "$until" ]; do
        i=$((i + 1))
        shot "last-words-$i"
        a=$(face_distance "last-words-$i" "$2")
        b=$(face_distance "last-words-$i" "$3")
        if [ "$want" = 1 ] && [ "$a" -lt 300 ] && [ "$a" -lt "$b" ]; then
            mv "$SHOTS/last-words-$i.png" "$SHOTS/last-words.png"
            return 0
        fi
        if [ "$want" = 2 ] && [ "$b" -lt 300 ] && [ "$b" -lt "$a" ]; then
            mv "$SHOTS/last-words-$i.png" "$SHOTS/last-words.png"
            return 0
        fi
        rm -f "$SHOTS/last-words-$i.png"
        sleep 0.2
    done
    return 1
}

# wait_for_selection: the selection screen has faded in (its sea and its
# trophy show their own colours); fails after 30 s.
wait_for_selection() {
    local sea trophy
    for _ in $(seq 60); do
        shot probe
        sea=$(pixel probe 300 160)
        trophy=$(pixel probe 760 60)
        [ "$sea" = "173,223,247" ] && [ "$trophy" = "255,211,57" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
        sleep 0.5
    done
    fail "the selection screen never showed"
}

# podium_showing NAME: the championship's celebration is on the screen: its
# gold, silver and bronze steps in their colours (two of the three will
# do, as confetti may fall on one).
podium_showing() {
    local n=0 at want r g b x y R G B
    for at in "340 520 255 211 57" "190 470 206 211 222" "600 520 231 170 107"; do
        read -r x y R G B <<<"$at"
        IFS=, read -r r g b <<<"$(pixel "$1" "$x" "$y")"
        [ $(((r - R) * (r - R) + (g - G) * (g - G) + (b - B) * (b - B))) -lt 1600 ] && n=$((n + 1))
    done
    [ $n -ge 2 ]
}

# wait_for_podium: the celebration after the last race has shown; fails
# after 45 s.
wait_for_podium() {
    for _ in $(seq 90); do
        shot probe
        podium_showing probe && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
        sleep 0.5
    done
    fail "the celebration never showed"
}
