#!/bin/bash
# A race lost by a slow child on a Spanish keyboard: the game in Spanish,
# the Spanish keymap, capitals with Shift, accents typed with the dead
# accent key and ñ with its own key (the X server composes them; the race
# takes the composed letters), a key a second. A championship stored at
# difficulty 4, second race ("Pablo vive en México. Niño..."), continued
# from the menu and cut to its first words. The race must be lost, the
# result screens shown, the menu back, and the time and keys added to the
# player's file.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
e2e_init "$@"
RECORDS=$3
[ -s "$RUNDIR/assets/mp06/nivel42.txt" ] || fail "no race text"
export TECLITAS_RACE_WORDS=5
TEXT="$WORK/words.txt"
iconv -f latin1 -t utf-8 "$RUNDIR/assets/mp06/nivel42.txt" | tr -s ' \n' '\n\n' | grep -v '^$' |
    head -"$TECLITAS_RACE_WORDS" | iconv -f utf-8 -t latin1 >"$TEXT"
iconv -f latin1 -t utf-8 "$TEXT" | grep -q ñ || fail "the words typed have no ñ: $(cat "$TEXT")"

# Spanish, difficulties up to 4; a championship at difficulty 4 stored at
# its second race (level 1), five tries, Pablo running.
PROGRESS0=$((4 * 256 + 1 * 16 + 5))
"$RECORDS" prepare 0 4 "$PROGRESS0" 1 || fail "could not prepare the records"

# A child's desktop has a UTF-8 locale, where X composes the dead keys.
export LC_ALL=C.UTF-8
start_x # Spanish keymap
start_game
wait_window

# slow KEYS...: like key, but a second for each key, as a beginner types.
slow() {
    local k
    for k in "$@"; do
        xdotool keydown "$k"
        sleep 0.1
        xdotool keyup "$k"
        sleep 0.9
    done
}

type_word() {
    local w=$1 i c
    for ((i = 0; i < ${#w}; i++)); do
        c=${w:i:1}
        case "$c" in
        á) slow dead_acute a ;;
        é) slow dead_acute e ;;
        í) slow dead_acute i ;;
        ó) slow dead_acute o ;;
        ú) slow dead_acute u ;;
        ñ) slow ntilde ;;
        ,) slow comma ;;
        .) slow period ;;
        [A-Z]) slow "$c" ;; # xdotool holds Shift for a capital
        *) slow "$c" ;;
        esac
    done
    sleep 0.45
}

show() { "$RECORDS" show; }

wait_menu
shot menu
key Return Return Down Return # Inicio, Campeonato, Continuar
wait_for_word
shot carrera-empieza
N=0
for w in $(iconv -f latin1 -t utf-8 "$TEXT"); do
    type_word "$w"
    N=$((N + 1))
done
shot final
PICS="$RUNDIR/assets/mp11/pictures"
wait_for_face 2 "$PICS/avatar_00_1_pablo.bmp" "$PICS/avatar_00_2_pablo.bmp" ||
    fail "Pablo's sad portrait never showed: the race was not lost"
sleep 5; shot estadisticas
sleep 7; shot puntos
for _ in $(seq 60); do
    [ "$(show | awk '{print $5}')" -gt 0 ] && break
    sleep 0.5
done
read -r PROGRESS SCORE CHARACTER SECONDS KEYS KPM <<<"$(show)"
echo "after the lost race: progress $PROGRESS score $SCORE character $CHARACTER seconds $SECONDS keys $KEYS kpm $KPM"
[ "$CHARACTER" -eq 1 ] || fail "Pablo (1) was chosen, the file says $CHARACTER"
[ "$PROGRESS" -eq "$PROGRESS0" ] || fail "a lost race keeps the championship's place ($PROGRESS0), got $PROGRESS"
[ "$SECONDS" -gt 20 ] || fail "seconds_played $SECONDS is too small for a slow race"
LETTERS=$(iconv -f latin1 -t utf-8 "$TEXT" | tr -d ' \n' | wc -m)
[ "$KEYS" -ge "$LETTERS" ] || fail "keys_typed $KEYS is less than the $LETTERS letters typed"
sleep 5
shot menu-vuelve
[ "$(colours menu-vuelve)" -gt 20 ] || fail "the menu did not come back"
for s in carrera-empieza final estadisticas puntos; do
    [ "$(colours $s)" -gt 30 ] || fail "$s is blank"
done
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving through the menu must end with status 0 (got $STATUS)"
e2e_pass
