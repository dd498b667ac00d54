#!/bin/bash
# The race tutorial in a real window, as a child plays it: from the menu
# ("Inicio", "Campeonato", "Tutorial") a lesson typed on the Spanish keymap
# (ñ with its key, accents with the dead accent key, composed by X), the
# same ñ lesson on a US keymap with the on-screen keyboard switched to US
# (F2; ñ is the ; key there), and an English lesson. Each ends on its
# result; the stars and the keyboard are found in the lessons file.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
RECORDS=$3
LESSONS_ES="$E2E_DIR/../../assets/mp19/lecciones_es.txt"
LESSONS_EN="$E2E_DIR/../../assets/mp19/lecciones_en.txt"
FILE=$TECLITAS_DATA_DIR/lecciones.dat

# lines FILE N: the lines of lesson N (from 1) of a lesson source.
lines() {
    awk -v n="$2" '/^#/ {next} /^@ / {k++; next} k == n && NF {print}' "$1"
}

# type_lesson FILE N KEYMAP: types each line of lesson N, a key every
# quarter of a second, and waits for the next line to show.
type_lesson() {
    local line i c args
    while IFS= read -r line; do
        args=()
        for ((i = 0; i < ${#line}; i++)); do
            c=${line:i:1}
            case "$c" in
            á) args+=(dead_acute a) ;; é) args+=(dead_acute e) ;; í) args+=(dead_acute i) ;;
            ó) args+=(dead_acute o) ;; ú) args+=(dead_acute u) ;;
            ñ) [ "$3" = us ] && args+=(semicolon) || args+=(ntilde) ;;
            ' ') args+=(space) ;; ,) args+=(comma) ;; .) args+=(period) ;;
            *) args+=("$c") ;;
            esac
        done
        local xargs=() k
        for k in "${args[@]}"; do
            xargs+=(keydown "$k" sleep 0.08 keyup "$k" sleep 0.17)
        done
        xdotool "${xargs[@]}"
        sleep 0.8 # the finished line makes way for the next
    done < <(lines "$1" "$2")
}

# stars USER LESSON: what the lessons file keeps for a user's lesson.
stars() {
    sed -n "s/^$1;$2;//p" "$FILE" 2>/dev/null
}

# wait_shown NAME: waits up to 10 s for the tutorial's screen, faded in
# (its paper card white at the top left; the menu's and the music's fades
# come first), then keeps it as NAME.
wait_shown() {
    for _ in $(seq 40); do
        shot "$1"
        case "$(pixel "$1" 60 30)" in 2[4-5][0-9],2[4-5][0-9],2[3-5][0-9]) return 0 ;; esac
        sleep 0.25
    done
    fail "$1: the tutorial did not show"
}

export LC_ALL=C.UTF-8
start_x # Spanish keymap

# 1. Spanish, the Spanish keymap: lesson 5 (G, H and Ñ), then lesson 12
# (the accents). Only difficulty 1 is unlocked: the tutorial is reachable.
"$RECORDS" prepare 0 1 || fail "could not prepare the records"
start_game
wait_window
wait_menu
key Return Return Up Return # Inicio, Campeonato, Tutorial
wait_shown es-list
key Down Down Down Down Return
sleep 1.2
shot es-lesson-start
differ es-list es-lesson-start || fail "Enter did not open the lesson"
type_lesson "$LESSONS_ES" 5 es
sleep 0.5
shot es-result
[ "$(stars Teclitas carrera-es-5)" = 3 ] || fail "lesson 5 kept $(stars Teclitas carrera-es-5), not 3 stars: $(cat "$FILE")"
key Return
sleep 1.5
# The list opens the next lesson; go down to the accents (lesson 12).
key Down Down Down Down Down Down Return
sleep 1.2
type_lesson "$LESSONS_ES" 12 es
sleep 0.5
shot es-accents-result
[ "$(stars Teclitas carrera-es-12)" = 3 ] || fail "the accents lesson kept $(stars Teclitas carrera-es-12): $(cat "$FILE")"
key Return
sleep 1.5
shot es-list-after
differ es-list es-list-after || fail "the list shows no new stars"
key Escape
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended with the tutorial"
key Escape Escape
wait_exit 10

# 2. The same ñ lesson on a US keymap, the on-screen keyboard switched to US.
setxkbmap us
start_game
wait_window
wait_menu
key Return Return Up Return
wait_shown es-list-before-switch
key F2
sleep 0.5
shot es-list-us
[ "$(stars Teclitas @teclado)" = 1 ] || fail "the US keyboard was not kept: $(cat "$FILE")"
key Down Down Down Down Return # from lesson 1 (the first not passed) to 5
sleep 1.2
shot es-us-lesson-start
type_lesson "$LESSONS_ES" 5 us
sleep 0.5
shot es-us-result
grep -q '^Teclitas;carrera-es-5;3$' "$FILE" || fail "the US keymap's lesson was lost: $(cat "$FILE")"
key Return
sleep 1.5
key Escape
sleep 2
key Escape Escape
wait_exit 10

# 3. English on the US keymap: the first lesson.
"$RECORDS" prepare 1 1 || fail "could not prepare the records"
start_game
wait_window
wait_menu
key Return Return Up Return # Start, Championship, Tutorial
wait_shown en-list
key Return
sleep 1.2
shot en-lesson-start
type_lesson "$LESSONS_EN" 1 us
sleep 0.5
shot en-result
[ "$(stars Teclitas carrera-en-1)" = 3 ] || fail "the English lesson kept $(stars Teclitas carrera-en-1): $(cat "$FILE")"
key Return
sleep 1.5
key Escape
sleep 2
key Escape Escape
wait_exit 10
e2e_pass
