#!/bin/bash
# The options screen in the real program, played as a child would: make a
# user with a Spanish name (ñ and an accent typed with the key translation),
# a wrong password refused, the language and the music volume changed, the
# statistics, another user removed; then, after a score is recorded, start
# again and find it all as it was left.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
MAKE_RECORDS=$3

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
# wait_colour NAME GEOMETRY R G B: screenshots until that part shows the
# colour (a password check takes as long as the machine needs); 1 after 5 s.
wait_colour() {
    local i
    for i in $(seq 50); do
        shot "$1"
        has_colour "$@" && return 0
        sleep 0.1
    done
    return 1
}

open_options() { # from the menu's top level
    key Down Return
    sleep 4.5
}

# ---- First run ----
start_game
wait_window
sleep 21
shot menu
open_options
shot en-list
[ "$(colours en-list)" -gt 20 ] || fail "the options screen is blank"
key Left Return
sleep 0.4
shot es-list
differ en-list es-list || fail "Enter on Spanish did not change the language"

# The music slider: Up twice, then Left held for a second (fast repeat).
key Up Up
shot es-music-before
xdotool keydown Left; sleep 1.2; xdotool keyup Left; sleep 0.3
shot es-music-after
same_part es-music-before es-music-after 100x30+520+305 && fail "holding Left did not lower the music"

# A new user: Users, Select, the header's New, name and password.
key Up Return
sleep 0.3
shot es-users
key Up Right Return
sleep 0.3
typed "Nu;ez [Angel"
shot es-name
key Return
sleep 0.3
typed "gato7"
shot es-password
key Return
sleep 3
shot es-after-new
# Its statistics: View data.
key Right Return
sleep 0.4
shot es-statistics
has_colour es-statistics 400x50+200+95 0 64 128 || fail "the new user's name is not in the colour of level 1"
key space
sleep 0.3

# A wrong password for Teclitas is refused, then Teclitas is removed.
key Left Return
sleep 0.3
key Return
typed "nada"
xdotool key Return
wait_colour es-wrong-password 300x40+250+180 255 0 0 || fail "no wrong-password message"
sleep 1.5
shot es-back-to-list
key Up Right Right Return Return
sleep 0.3
typed "ZumiGartol"
key Return
sleep 3
shot es-after-remove
differ es-users es-after-remove || fail "the user list did not change after removing"
key Escape
sleep 0.3
key Escape
sleep 6
shot menu-again
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "the first run must end with status 0 (got $STATUS)"

# A championship ends with a total that enters the table.
"$MAKE_RECORDS" --score 0 "Nu$(printf '\xf1')ez $(printf '\xc1')ngel" 4500 2 || fail "could not record a score"

# ---- Second run: everything as it was left ----
start_game
wait_window
sleep 21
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
key space
key Up Up Up Up Left Return
sleep 0.4
shot second-users
key Escape
sleep 0.3
key Escape
sleep 6
key Escape
wait_exit 15
[ "$STATUS" -eq 0 ] || fail "the second run must end with status 0 (got $STATUS)"
e2e_pass
