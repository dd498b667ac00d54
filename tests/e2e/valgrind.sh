#!/bin/bash
# The real program under valgrind's memcheck, twice: a whole championship
# race typed in Spanish, then a kitchen level with every price right. Under
# valgrind the game runs many times slower, so this script waits on what
# the game shows (the screen, the kitchen's test hook) rather than on the
# clock. Each run must end with no memcheck error and no leak in our code;
# what is inside system libraries is suppressed by tools/valgrind.supp,
# which says why for each entry. Too slow for the suite: tools/valgrind-e2e.sh
# runs it. VALGRIND_RUNS ("race kitchen" by default) picks the runs.
# Usage: valgrind.sh GAME BUILD_DIR RACE_RECORDS MAKE_RECORDS SUPPRESSIONS
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
e2e_init "$@"
RECORDS=$3
MAKE_RECORDS=$4
SUPPRESSIONS=$5
# Seconds to wait after each word of the race: the word's keys are judged
# one a frame, and keys typed during the pause before the next word are
# thrown away (as a child's are).
WORD_WAIT=${VALGRIND_WORD_WAIT:-4}
export TECLITAS_KITCHEN_LOG=1
export LC_ALL=C.UTF-8

# start_game RUN: the game under memcheck, its report in $SHOTS/RUN.log.
start_game() {
    VG_LOG=$SHOTS/$1.log
    (cd "$RUNDIR" && exec valgrind --tool=memcheck --error-exitcode=99 --num-callers=40 \
        --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
        --suppressions="$SUPPRESSIONS" --gen-suppressions=all --log-file="$VG_LOG" \
        "$GAME" >"$WORK/stdout" 2>"$WORK/stderr") &
    GAME_PID=$!
}

# patiently SECONDS COMMAND...: runs COMMAND every second until it succeeds.
patiently() {
    local limit=$1 i
    shift
    for i in $(seq "$limit"); do
        "$@" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $*"
        sleep 1
    done
    fail "waited $limit s for: $*"
}

window_up() {
    WID=$(xdotool search --onlyvisible --name '^Teclitas$' 2>/dev/null | head -1)
    [ -n "$WID" ] && xdotool mousemove --window "$WID" 400 300
}

# The main menu is up: the arrow at "Start" and the heart on the cook's
# stand show, still a second later (the fade-in is over).
menu_pixels() {
    shot probe
    [ "$(pixel probe 378 488)" = "255,174,57" ] && [ "$(pixel probe 685 402)" = "239,69,107" ]
}
menu_up() {
    menu_pixels && sleep 1 && menu_pixels
}

# The selection screen has faded in (its sea and trophy, as race_lib.sh).
selection_up() {
    shot probe
    [ "$(pixel probe 300 160)" = "173,223,247" ] && [ "$(pixel probe 760 60)" = "255,211,57" ]
}

# Memcheck's verdict on a run that has ended.
check_report() {
    grep -q "ERROR SUMMARY: 0 errors" "$VG_LOG" || {
        grep -A30 "^==[0-9]*== [A-Z]" "$VG_LOG" | head -80 >&2
        fail "memcheck found errors in $1 (report: $VG_LOG)"
    }
    echo "$1: $(grep -o 'ERROR SUMMARY: .*' "$VG_LOG"); $(grep -o 'definitely lost: .*' "$VG_LOG")"
}

start_x
setxkbmap us

RUNS=${VALGRIND_RUNS:-race kitchen}
if [[ " $RUNS " == *" race "* ]]; then
# ---- A race: Inicio, Campeonato, difficulty 1, Pablo, the whole text. ----
"$RECORDS" prepare 0 3 || fail "could not prepare the records"
TEXT="$RUNDIR/assets/mp06/nivel11.txt"
start_game race
patiently 300 window_up
patiently 900 menu_up
key Return Return Return Left Left Return
patiently 600 selection_up
key Return
patiently 600 word_showing
for w in $(iconv -f latin1 -t utf-8 "$TEXT"); do
    for ((i = 0; i < ${#w}; i++)); do
        c=${w:i:1}
        case "$c" in
        á) key apostrophe a ;; é) key apostrophe e ;; í) key apostrophe i ;;
        ó) key apostrophe o ;; ú) key apostrophe u ;; ñ) key semicolon ;;
        ,) key comma ;; .) key period ;; *) key "$c" ;;
        esac
    done
    sleep "$WORD_WAIT"
done
shot race-typed
KEYS_NEEDED=$(iconv -f latin1 -t utf-8 "$TEXT" | sed 's/[áéíóú]/&&/g' | tr -d ' \n' | wc -m)
race_saved() { [ "$("$RECORDS" show | awk '{print $5}')" -gt 0 ]; }
patiently 1800 race_saved
KEYS=$("$RECORDS" show | awk '{print $5}')
[ "$KEYS" -eq "$KEYS_NEEDED" ] || fail "keys_typed $KEYS, but the text takes $KEYS_NEEDED keys: a key was lost"
patiently 600 menu_up
key Escape
wait_exit 600
[ "$STATUS" -eq 0 ] || fail "the race run ended with status $STATUS"
check_report race
fi

if [[ " $RUNS " == *" kitchen "* ]]; then
# ---- A kitchen level in English, every price typed, then the next left. ----
# The hook's lines drive the child: a bill's prices are typed, a balloon
# is read and closed, "continue?" is answered no, until the kitchen ends.
"$MAKE_RECORDS" 1 1 0 0 1 || fail "could not prepare the records"
SEEN=0
next_line() {
    local i
    for i in $(seq 1200); do
        LINE=$(grep '^kitchen ' "$WORK/stdout" 2>/dev/null | sed -n "$((SEEN + 1))p")
        [ -n "$LINE" ] && { SEEN=$((SEEN + 1)); return 0; }
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended in the kitchen"
        sleep 0.5
    done
    fail "the kitchen said nothing for 10 minutes"
}
start_game kitchen
patiently 300 window_up
patiently 900 menu_up
key Return; sleep 1; key Down; sleep 1; key Return; sleep 1; key Return
PLAYED=0
PERFECT=0
type_prices() {
    local v i
    for v in $1; do
        for ((i = 0; i < ${#v}; i++)); do
            key "${v:i:1}"
        done
        key Return
        # ENTER waits for the previous mark to finish drawing.
        sleep 3
    done
}
while next_line; do
    case "$LINE" in
    # The first bill is drawn before the level's title: its prices are
    # typed once play starts.
    "kitchen bill 1:"*) FIRST=${LINE#*:} ;;
    "kitchen bill "*) type_prices "${LINE#*:}" ;;
    # The first level is played; the next one, once it starts, is left
    # with Escape and yes (its place kept for "Continue").
    "kitchen play"*)
        PLAYED=$((PLAYED + 1))
        if [ "$PLAYED" -eq 1 ]; then
            type_prices "$FIRST"; shot kitchen-play
        else
            sleep 3; key Escape; sleep 5; key y
        fi ;;
    "kitchen balloon: Want to continue? yes/no") sleep 1; key n ;;
    "kitchen balloon: You didn't make any mistakes!") PERFECT=1; sleep 1; key space ;;
    "kitchen balloon: "*) echo "$LINE"; sleep 1; key space ;;
    "kitchen end") break ;;
    esac
done
[ "$PLAYED" -eq 2 ] || fail "the kitchen started $PLAYED levels, not two (one played, one left)"
[ "$PERFECT" -eq 1 ] || fail "every price was typed right, yet the cook counted mistakes"
patiently 600 menu_up
key Escape
wait_exit 600
[ "$STATUS" -eq 0 ] || fail "the kitchen run ended with status $STATUS"
check_report kitchen
fi
e2e_pass
