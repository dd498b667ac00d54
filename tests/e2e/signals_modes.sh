#!/bin/bash
# A logout (SIGHUP, SIGTERM) or Ctrl+C (SIGINT) while a child plays: in a
# race, in a kitchen level and on the options screen (its credits too).
# Every run must end through the game's normal road: status 0 within 3 s,
# no screen left to the last-resort exit, the players' database reading
# back, and in a race or a kitchen level the game kept to be continued, as
# a confirmed Escape keeps it.
#
# RUNS runs (12 by default; TECLITAS_SIGNAL_RUNS changes it), a third in
# each place, at moments drawn from TECLITAS_TEST_SEED (printed; set it to
# repeat a run). Each lane has its own display, so that its keys reach its
# own game; LANES lanes run side by side.
# Usage: signals_modes.sh GAME BUILD_DIR MAKE_RECORDS SHOW_RECORDS RECORDS_OK
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/race_lib.sh"
e2e_init "$@"
MAKE_RECORDS=$3
SHOW_RECORDS=$4
RECORDS_OK=$5
RUNS=${TECLITAS_SIGNAL_RUNS:-12}
LANES=${TECLITAS_SIGNAL_LANES:-6}
SEED=${TECLITAS_TEST_SEED:-$(date +%s)}
echo "seed $SEED, $RUNS runs in $LANES lanes"
export TECLITAS_KITCHEN_LOG=1
ALL_SHOTS=$SHOTS
TOP=$WORK

# One line per run: place, moment in it (s), signal, and whether the child
# types meanwhile (1) or, on the options screen, opens the credits (1).
awk -v seed="$SEED" -v runs="$RUNS" 'BEGIN {
    srand(seed)
    split("TERM INT HUP", sigs, " ")
    split("race kitchen options", places, " ")
    for (i = 0; i < runs; i++) {
        place = places[1 + i % 3]
        m = place == "options" ? 0.2 + rand() * 6 : rand() * 10
        # The way there takes about 25 s to a race, 12 to the kitchen, 5
        # to the options: longest first, dealt in turn, the lanes end
        # together.
        way = place == "race" ? 25 : place == "kitchen" ? 12 : 5
        busy = rand() < 0.5
        # Options runs take turns at staying and opening the credits, so
        # that both are always tried.
        if (place == "options") busy = int(i / 3) % 2
        printf "%06.2f %s %.2f %s %d\n", way + m, place, m, sigs[1 + int(rand() * 3)], busy
    }
}' | sort -r | cut -d' ' -f2- >"$WORK/plan"
[ "$(wc -l <"$WORK/plan")" -eq "$RUNS" ] || fail "no plan of runs"

# record FIELD: one figure of the lane's player record.
record() {
    "$SHOW_RECORDS" | sed -n "s/^$1=//p"
}

# wait_log PATTERN SECONDS: the game's kitchen hook has said a line
# matching PATTERN.
wait_log() {
    local i
    for i in $(seq $(($2 * 10))); do
        grep -q "$1" "$LW/stdout" 2>/dev/null && return 0
        kill -0 "$GAME_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# typing SECONDS: a child typing at about four keys a second, letters in
# a race, digits and Return in the kitchen. The kitchen counts a price's
# keys when Return judges it, so there the first key is a Return.
typing() {
    local end keys k
    end=$(echo "$(date +%s.%N) + $1" | bc)
    keys=(a s d f j k l e)
    [ "$PLACE" = kitchen ] && keys=(1 2 5 Return 7 0 Return)
    while [ "$(echo "$(date +%s.%N) < $end" | bc)" = 1 ]; do
        k=${keys[RANDOM % ${#keys[@]}]}
        [ "$PLACE" = kitchen ] && [ "$TYPED" -eq 0 ] && k=Return
        key "$k"
        TYPED=$((TYPED + 1))
    done
}

# One run: to the place, the moment, the signal; prints its result line.
run_one() {
    local moment=$2 sig=$3 busy=$4 status ms records kept where
    PLACE=$1
    TYPED=0
    RUN_T0=$(date +%s)
    rm -rf "$TECLITAS_DATA_DIR"
    "$MAKE_RECORDS" 1 1 0 0 1 >/dev/null || { echo "$PLACE $moment $sig setup - broken no"; return; }
    (cd "$RUNDIR" && exec env --default-signal=INT,TERM,HUP "$GAME" >"$LW/stdout" 2>"$LW/stderr") &
    GAME_PID=$!
    wait_window
    sleep 1.8 # the menu's fade-in: fewer screenshots to wait for it
    wait_menu
    where=$PLACE
    case $PLACE in
    race)
        key Return Return Return # Start, Championship, New: level 1 starts at once
        wait_for_selection
        key Return
        # The title and the walk to the line take 8 s; then the runners'
        # words, a key ending each line.
        sleep 8
        for _ in $(seq 60); do
            word_showing && break
            kill -0 "$GAME_PID" 2>/dev/null || break
            key space
            sleep 0.3
        done
        word_showing || where=before-race
        ;;
    kitchen)
        key Return Down Return Return # Start, Mom's Kitchen, New
        local b
        for b in "Hi! Thanks" "Try typing" "and press" "If you need help"; do
            wait_log "balloon: $b" 30 || break
            sleep 0.2
            key space
        done
        wait_log "kitchen play" 30 || where=before-kitchen
        ;;
    options)
        key Down Return
        sleep 0.5
        # Down twice from the language row is the credits.
        [ "$busy" = 1 ] && { key Down Down Return; where=credits; }
        busy=0
        ;;
    esac
    if [ "$busy" = 1 ]; then
        typing "$moment"
    else
        sleep "$moment"
    fi
    signal_game "$GAME_PID" "$sig" "$LW/stderr"
    GAME_PID=
    status=$SIG_STATUS
    ms=$SIG_MS
    if "$RECORDS_OK" >/dev/null 2>&1; then records=ok; else records=broken; fi
    # Kept to be continued: a new game's place (level 1), the time raced
    # since the word showed (the clock starts with it) or the kitchen's
    # level, and the keys it took, which only leaving stores.
    kept=yes
    case $where in
    race)
        [ "$(record race_progress)" = 261 ] || kept=no
        [ "$(record seconds_played)" -ge "${moment%.*}" ] || kept=no
        ;;
    kitchen)
        [ "$(record kitchen_progress)" = 4373 ] || kept=no
        [ "$TYPED" -eq 0 ] || [ "$(record keys_typed)" -gt 0 ] || kept=no
        ;;
    esac
    echo "$where $moment $sig $status $ms $records $kept $(($(date +%s) - RUN_T0))s"
    if [ "$status" != 0 ] || [ "$records" != ok ] || [ "$kept" != yes ]; then
        {
            echo "--- $where at $moment s ($sig, typed $TYPED): status $status, records $records, kept $kept"
            "$SHOW_RECORDS" 2>&1 | tr '\n' ' '
            echo
            tail -5 "$LW/stderr"
        } >>"$TOP/failures"
    fi
}

# lane N: its own display and records; runs its share of the plan.
lane() {
    local n=$1 place moment sig busy
    LW=$TOP/lane$n
    mkdir -p "$LW"
    WORK=$LW # start_x and the helpers keep their files there
    SHOTS=$ALL_SHOTS/lane$n
    mkdir -p "$SHOTS"
    export TECLITAS_DATA_DIR=$LW/records
    trap '[ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null; kill "$XVFB_PID" 2>/dev/null' EXIT
    start_x
    awk -v n="$n" -v lanes="$LANES" '(NR - 1) % lanes == n' "$TOP/plan" |
        while read -r place moment sig busy; do
            run_one "$place" "$moment" "$sig" "$busy" </dev/null
        done >"$TOP/results$n"
}

LANE_PIDS=()
for n in $(seq 0 $((LANES - 1))); do
    lane "$n" 2>"$WORK/lane-errors$n" &
    LANE_PIDS+=($!)
done
wait "${LANE_PIDS[@]}"
cat "$WORK"/results* >"$WORK/results"
cat "$WORK"/lane-errors* >&2
echo "place moment signal status exit-ms records kept:"
cat "$WORK/results"
echo "runs by place (race, kitchen, options, credits; before-* when the way there was slow):"
awk '{print $1}' "$WORK/results" | sort | uniq -c
signal_verdict "$WORK/results" '$4 == 0 && $6 == "ok" && $7 == "yes"' 5 \
    "signal runs in play (status 0, readable records, the game kept)"
# A way there that is always too slow would leave a place untested.
for place in $(awk '{print $1 == "options" && $4 == 1 ? "credits" : $1}' "$WORK/plan" | sort -u); do
    awk -v p="$place" '$1 == p' "$WORK/results" | grep -q . || fail "no run reached the $place (seed $SEED)"
done
e2e_pass
