#!/bin/bash
# The options screen in the real program, played as a child would: make a
# user with a Spanish name (ñ and an accent typed with the key translation),
# a wrong password refused, another user removed; the language and the
# music volume changed; then start again and find it all as it was left;
# then, the new user's championship stored at its ninth race, "Continuar",
# that race won, the high score and the statistics it leaves.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
e2e_init "$@"
MAKE_RECORDS=$3
RACE_RECORDS=$4
# The race's verdict is what counts here: a short one will do.
export TECLITAS_RACE_WORDS=10

"$MAKE_RECORDS" 1 1 0 0 || fail "could not prepare the records"
start_x
# The key translation is for keyboards without ñ: type on a US layout.
setxkbmap us 2>/dev/null

# crop NAME GEOMETRY: a part of a screenshot, for comparing runs.
crop() {
    convert "$SHOTS/$1.png" -crop "$2" +repage "$SHOTS/$1-part.png"
}
same_part() { # same_part A B GEOMETRY
    crop "$1" "$3"
    crop "$2" "$3"
    local d
    d=$(compare -metric AE -fuzz 5% "$SHOTS/$1-part.png" "$SHOTS/$2-part.png" null: 2>&1)
    [ "${d%% *}" -lt 30 ] 2>/dev/null
}
# near NAME X Y R G B: exit 0 when the pixel is within 40 of the colour.
near() {
    local c r g b
    c=$(pixel "$1" "$2" "$3")
    IFS=, read -r r g b <<<"$c"
    [ $(( (r - $4) * (r - $4) + (g - $5) * (g - $5) + (b - $6) * (b - $6) )) -lt 1600 ]
}
# has_colour NAME GEOMETRY R G B: some pixel of that part is the colour.
has_colour() {
    convert "$SHOTS/$1.png" -crop "$2" +repage -fuzz 10% -fill black -opaque "rgb($3,$4,$5)" \
        -fill white +opaque black -format '%[fx:minima.r]' info: | grep -q '^0'
}
typed() { xdotool type --delay 120 "$1"; sleep 0.3; }
# seen_colour NAME GEOMETRY R G B: for 5 s (a password check takes as long
# as the machine needs), a screenshot every tenth of a second, each by its
# own process so that a slow one cannot delay the next past a message
# shown for under a second; 0 when one of them shows the colour in that
# part, kept as NAME.
seen_colour() {
    local i pids=() found=1
    for i in $(seq 50); do
        import -window "$WID" "$SHOTS/$1-$i.png" 2>/dev/null &
        pids+=($!)
        sleep 0.1
    done
    wait "${pids[@]}"
    for i in $(seq 50); do
        if [ $found = 1 ] && [ -s "$SHOTS/$1-$i.png" ]; then
            mv "$SHOTS/$1-$i.png" "$SHOTS/$1.png"
            has_colour "$@" && found=0
        fi
        rm -f "$SHOTS/$1-$i.png"
    done
    return $found
}

open_options() { # from the menu's top level
    key Down Return
    sleep 4.5
}

# ---- First run ----
start_game
wait_window
wait_menu
shot menu
open_options
shot en-list
[ "$(colours en-list)" -gt 20 ] || fail "the options screen is blank"

# A new user: Users, Select, the header's New, name and password.
key Up Up Up Left Return
sleep 0.3
shot en-users
key Up Right Return
sleep 0.3
typed "Nu;ez [Angel"
shot en-name
key Return
sleep 0.3
typed "gato7"
shot en-password
key Return
sleep 3
shot en-after-new
# Its statistics: View data.
key Right Return
sleep 0.4
shot en-statistics-new
has_colour en-statistics-new 400x50+200+95 0 64 128 || fail "the new user's name is not in the colour of level 1"
key space
sleep 0.3

# A wrong password for Teclitas is refused, then Teclitas is removed.
key Left Return
sleep 0.3
key Return
typed "nada"
xdotool key Return
seen_colour en-wrong-password 300x40+250+180 255 0 0 || fail "no wrong-password message"
shot en-back-to-list
key Up Right Right Return Return
sleep 0.3
typed "ZumiGartol"
key Return
sleep 3
shot en-after-remove
differ en-users en-after-remove || fail "the user list did not change after removing"
key Escape
sleep 0.3
key Escape
sleep 6
shot menu-again

# The statistics and the race records; then Spanish and a quieter music.
open_options
key Up Up Up Right Return
sleep 0.4
shot en-statistics
key space Down Down Down Down Left Return
sleep 0.4
shot en-race-records
key space
key Up Left Return
sleep 0.4
shot es-list
differ en-list es-list || fail "Enter on Spanish did not change the language"
key Up Up
shot es-music-before
xdotool keydown Left; sleep 1.2; xdotool keyup Left; sleep 0.3
shot es-music-after
same_part es-music-before es-music-after 100x30+520+305 && fail "holding Left did not lower the music"
key Up Right Return
sleep 0.4
shot es-statistics
key space
key Escape
sleep 6
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "the first run must end with status 0 (got $STATUS)"

# The new user (now the first) left a championship before its ninth race:
# five tries, race level 8, difficulty 1, Calvin.
"$RACE_RECORDS" place $((1 * 256 + 8 * 16 + 5)) 2 || fail "could not store the championship"

# ---- Second run: everything as it was left ----
start_game
wait_window
wait_menu
shot menu-second
open_options
shot second-list
differ en-list second-list || fail "the language was not kept"
same_part es-list second-list 570x40+120+385 || fail "the language row differs from the first run"
key Up Up
shot second-music
same_part es-music-after second-music 100x30+520+305 || fail "the music volume was not kept"
key Up Right Return
sleep 0.4
shot second-statistics
same_part es-statistics second-statistics 600x350+100+90 || fail "the statistics differ after a restart"
key space Down Down Down Down Left Return
sleep 0.4
shot second-race-records
same_part en-race-records second-race-records 500x260+150+190 || fail "the race high scores differ after a restart"
key space
key Up Up Up Up Left Return
sleep 0.4
shot second-users
key Escape
sleep 0.3
key Escape
sleep 6

# Inicio, Campeonato, Continuar; the ninth race, in Spanish on the US
# layout (';' is ñ), typed quickly.
key Return Return Down Return
wait_for_word
for w in $(iconv -f latin1 -t utf-8 "$RUNDIR/assets/mp06/nivel19.txt" | tr -s ' \n' '\n\n' | grep -v '^$' |
    head -"$TECLITAS_RACE_WORDS"); do
    args=()
    for ((i = 0; i < ${#w}; i++)); do
        c=${w:i:1}
        case "$c" in
        ñ) c=semicolon ;;
        ,) c=comma ;;
        .) c=period ;;
        esac
        args+=(keydown "$c" sleep 0.04 keyup "$c" sleep 0.08)
    done
    xdotool "${args[@]}"
    sleep 0.45
done
# The championship is won: its total enters the race table at once. A
# child hurries the last words and the results with a key meanwhile (the
# celebration that follows takes no key in its first 2 s).
for _ in $(seq 90); do
    "$MAKE_RECORDS" --scores 0 | grep -q "^Nu$(printf '\xf1')ez $(printf '\xc1')ngel;" && break
    xdotool key space
    sleep 0.5
done
"$MAKE_RECORDS" --scores 0 >"$WORK/race-scores"
grep -q "^Nu$(printf '\xf1')ez $(printf '\xc1')ngel;[0-9]*;1$" "$WORK/race-scores" ||
    fail "the championship's total is not in the race high scores: $(tr '\n' ' ' <"$WORK/race-scores")"
wait_for_podium
sleep 2.5
key space # the celebration
wait_menu
open_options
key Up Up Up Right Return
sleep 0.4
shot second-statistics-after
differ second-statistics second-statistics-after || fail "the statistics did not change after the race"
key space Down Down Down Down Left Return
sleep 0.4
shot second-race-records-after
differ second-race-records second-race-records-after || fail "the race high scores did not change"
key space
key Escape
sleep 6
key Escape
wait_exit 15
[ "$STATUS" -eq 0 ] || fail "the second run must end with status 0 (got $STATUS)"
e2e_pass
