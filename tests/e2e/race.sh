#!/bin/bash
# A championship in the real program under Xvfb, played the way a child
# would, in Spanish on a US keyboard (the race reads ';' as ñ and the
# apostrophe as the accent key): from the menu ("Inicio", "Campeonato")
# through the selection screen into the race, the whole text typed key by
# key, the result screens, back to the menu and its music; then
# "Continuar", a few words and Escape. The players' file must hold what
# the race wrote, and their history the race, which the statistics' second
# page draws.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
e2e_init "$@"
RECORDS=$3
[ -s "$RUNDIR/assets/mp06/nivel11.txt" ] || fail "no race text"
# The first words of the race's text: enough to win it by typing, and the
# game cuts the race there.
export TECLITAS_RACE_WORDS=8
TEXT="$WORK/words.txt"
iconv -f latin1 -t utf-8 "$RUNDIR/assets/mp06/nivel11.txt" | tr -s ' \n' '\n\n' | grep -v '^$' |
    head -"$TECLITAS_RACE_WORDS" | iconv -f utf-8 -t latin1 >"$TEXT"

# Spanish, race levels up to 3 unlocked.
"$RECORDS" prepare 0 3 || fail "could not prepare the records"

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

# A UTF-8 locale for the accented letters of the text.
export LC_ALL=C.UTF-8
start_x
setxkbmap us
start_game
T0=$(date +%s.%N)
wait_window
since() { echo "$(date +%s.%N) - $T0" | bc; }

# type_word WORD: its keys one by one at a child's pace, then a look at
# the next word.
type_word() {
    local w=$1 i c keys=()
    for ((i = 0; i < ${#w}; i++)); do
        c=${w:i:1}
        case "$c" in
        á) keys+=(apostrophe a) ;;
        é) keys+=(apostrophe e) ;;
        í) keys+=(apostrophe i) ;;
        ó) keys+=(apostrophe o) ;;
        ú) keys+=(apostrophe u) ;;
        ñ) keys+=(semicolon) ;;
        ,) keys+=(comma) ;;
        .) keys+=(period) ;;
        *) keys+=("$c") ;;
        esac
    done
    keys_at_pace "${keys[@]}"
    sleep 0.45
}

show() { "$RECORDS" show; }
# near NAME X Y R G B: exit 0 when the pixel is within 40 of the colour.
near() {
    local r g b
    IFS=, read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    [ $(((r - $4) * (r - $4) + (g - $5) * (g - $5) + (b - $6) * (b - $6))) -lt 1600 ]
}
field() { show | awk "{print \$$1}"; }

# The menu shows at about 20 s (see menu.sh).
wait_menu
shot menu
key Return Return Return Left Left Return # Inicio, Campeonato, Nuevo, difficulty 1
wait_for_selection
shot select-pablo
[ "$(colours select-pablo)" -gt 50 ] || fail "the selection screen is blank"
key Right
sleep 0.5
shot select-calvin
differ select-pablo select-calvin || fail "Right did not change the runner"
key Return
sleep 1.2
shot select-chosen

wait_for_word
RACE_AT=$(since)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
CPU0=$(cpu_ticks)
shot race-start
N=0
for w in $(iconv -f latin1 -t utf-8 "$TEXT"); do
    type_word "$w"
    N=$((N + 1))
    [ $N -eq 12 ] && shot race-middle
done
TYPED_AT=$(since)
CPU1=$(cpu_ticks)
# The game's share of one core while the child typed (a figure for the
# benchmarks' notes, not a pass mark: this machine may be busy).
echo "game CPU during the race: $(echo "scale=1; 100 * ($CPU1 - $CPU0) / $(getconf CLK_TCK) / ($TYPED_AT - $RACE_AT)" | bc) % of one core"
shot finish
PICS="$RUNDIR/assets/mp11/pictures"
wait_for_face 1 "$PICS/avatar_01_1_calvin.bmp" "$PICS/avatar_01_2_calvin.bmp" ||
    fail "Calvin's happy portrait never showed: the race was not won"
sleep 5; shot statistics
sleep 7; shot score

# Back in the menu, the records were saved.
for _ in $(seq 60); do
    [ "$(field 5)" -gt 0 ] && break
    sleep 0.5
done
read -r PROGRESS SCORE CHARACTER SECONDS KEYS KPM <<<"$(show)"
echo "after the race: progress $PROGRESS score $SCORE character $CHARACTER seconds $SECONDS keys $KEYS kpm $KPM"
[ "$CHARACTER" -eq 2 ] || fail "the runner chosen was Calvin (2), the file says $CHARACTER"
[ "$PROGRESS" -eq $((1 * 256 + 5)) ] || fail "race_progress should be 261 (difficulty 1, five tries), got $PROGRESS"
[ "$SCORE" -eq 0 ] || fail "race_score is 0 at a new championship, got $SCORE"
# Every letter a key, every accented vowel two.
KEYS_NEEDED=$(iconv -f latin1 -t utf-8 "$TEXT" | sed 's/[áéíóú]/&&/g' | tr -d ' \n' | wc -m)
[ "$KEYS" -eq "$KEYS_NEEDED" ] || fail "keys_typed $KEYS, but the text takes $KEYS_NEEDED keys"
[ "$SECONDS" -ge 5 ] || fail "seconds_played $SECONDS is too small for the race typed"
[ "$KPM" -gt 60 ] || fail "best keys per minute $KPM is too small"
# The race was recorded, and its recording plays to the same result.
REPLAY=$(ls "$TECLITAS_DATA_DIR"/replays/*-carrera-ultima.txt 2>/dev/null | head -1)
[ -s "$REPLAY" ] || fail "no recording of the race in $TECLITAS_DATA_DIR/replays"
"$GAME" --replay "$REPLAY" --check >"$WORK/replay-check" 2>&1 ||
    fail "the race's recording does not replay to its result: $(cat "$WORK/replay-check")"
echo "the race's recording: $(wc -c <"$REPLAY") bytes"
sleep 5
MENU_BACK_AT=$(since)
shot menu-back
[ "$(colours menu-back)" -gt 20 ] || fail "the menu did not come back"
for s in race-start race-middle finish statistics score; do
    [ "$(colours $s)" -gt 30 ] || fail "$s is blank"
done
differ race-start race-middle || fail "the race did not move on"
differ finish score || fail "no result screens after the finish"

# Continuar: Inicio, Campeonato, Continuar.
key Return Return Down Return
wait_for_word
shot continued
# The first two words of the text, then Escape.
FIRST=$(iconv -f latin1 -t utf-8 "$TEXT" | tr -s ' ' '\n' | head -2)
for w in $FIRST; do
    type_word "$w"
done
FIRST_KEYS=$(echo "$FIRST" | sed 's/[áéíóú]/&&/g' | tr -d ' \n' | wc -m)
sleep 0.5
key Escape
sleep 1
shot leave-question
key s # "Sí"
for _ in $(seq 60); do
    [ "$(field 5)" -gt "$KEYS" ] && break
    sleep 0.5
done
read -r PROGRESS2 SCORE2 CHARACTER2 SECONDS2 KEYS2 KPM2 <<<"$(show)"
echo "after leaving: progress $PROGRESS2 score $SCORE2 character $CHARACTER2 seconds $SECONDS2 keys $KEYS2"
[ "$PROGRESS2" -eq 261 ] || fail "leaving stores five tries, level 0 and difficulty 1 (261), got $PROGRESS2"
[ "$CHARACTER2" -eq 2 ] || fail "Continue plays the stored runner"
[ "$KEYS2" -eq $((KEYS + FIRST_KEYS)) ] || fail "the $FIRST_KEYS keys typed before leaving ($(echo $FIRST)) were not added ($KEYS -> $KEYS2)"
sleep 5
shot menu-after-leaving
[ "$(colours menu-after-leaving)" -gt 20 ] || fail "the menu did not come back after leaving"

# The history holds the finished race (the one left with Escape adds no
# line), and the statistics' second page draws its curve.
HISTORY=$(ls "$TECLITAS_DATA_DIR"/historial/*.csv 2>/dev/null | head -1)
[ -s "$HISTORY" ] || fail "no history file after a race"
[ "$(wc -l <"$HISTORY")" -eq 2 ] || fail "the history should hold its header and one race: $(cat "$HISTORY")"
[ "$(sed -n 2p "$HISTORY" | cut -d, -f2,9)" = "carrera,1" ] || fail "the race's line: $(sed -n 2p "$HISTORY")"
key Down Return # Opciones
sleep 4.5
key Up Up Up Right Return # Usuarios: Ver datos
sleep 0.5
shot statistics-totals
key Right
sleep 0.5
shot statistics-progress
differ statistics-totals statistics-progress || fail "Right did not turn to the progress page"
# The chart's dark frame where the first page has none (the window is
# not enlarged), and the one game starred as the best inside it.
near statistics-progress 190 200 43 34 51 || fail "no chart on the progress page"
near statistics-totals 190 200 43 34 51 && fail "a chart on the first page"
[ "$(convert "$SHOTS/statistics-progress.png" -crop 420x144+190+124 +repage -fuzz 2% -fill black \
    -opaque "rgb(255,210,63)" -fill white +opaque black -format '%[fx:int(w*h*(1-mean))]' info:)" -gt 100 ] ||
    fail "the game's star is not on the chart"
key Escape # back to the options
sleep 0.3
key Escape # and to the menu
sleep 4
shot menu-after-options
[ "$(colours menu-after-options)" -gt 20 ] || fail "the menu did not come back after the options"
key Escape
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "leaving through the menu must end with status 0 (got $STATUS)"

# The race music plays during the race and the menu music is back after it.
[ -s "$WORK/out.wav" ] || fail "no audio was recorded"
rms() { sox "$WORK/out.wav" -n trim "$1" 1.0 stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }
RACE_RMS=$(rms "$(echo "$RACE_AT + 5" | bc)")
MENU_RMS=$(rms "$(echo "$MENU_BACK_AT + 0.5" | bc)")
echo "race music RMS $RACE_RMS, menu music RMS $MENU_RMS; race typed in $(echo "$TYPED_AT - $RACE_AT" | bc) s"
[ "$(echo "$RACE_RMS > 0.01" | bc)" = 1 ] || fail "the race music is not audible"
[ "$(echo "$MENU_RMS > 0.01" | bc)" = 1 ] || fail "the menu music is not back"
e2e_pass
