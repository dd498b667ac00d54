#!/bin/bash
# A championship in the real program under Xvfb, played the way a child
# would, in Spanish on a US keyboard (the race reads ';' as ñ and the
# apostrophe as the accent key): from the menu ("Inicio", "Campeonato")
# through the selection screen into the race, the whole text typed key by
# key, the result screens, back to the menu and its music; then
# "Continuar", a few words and Escape. The players' file must hold what
# the race wrote.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
e2e_init "$@"
RECORDS=$3
TEXT="$RUNDIR/assets/mp06/nivel11.txt"
[ -s "$TEXT" ] || fail "no race text at $TEXT"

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
[ "$SECONDS" -gt 20 ] || fail "seconds_played $SECONDS is too small for a whole race"
[ "$KPM" -gt 60 ] || fail "best keys per minute $KPM is too small"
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
