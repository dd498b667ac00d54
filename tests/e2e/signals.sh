#!/bin/bash
# A logout (SIGHUP, SIGTERM) or Ctrl+C (SIGINT) at any moment of the real
# program ends it through its normal road: status 0 within 3 s, and the
# players' database still reads back. Then: an inherited "ignore" stays
# ignored, and a display that goes away ends the game with a message and
# status 1, the records untouched.
#
# RUNS runs (100 by default; TECLITAS_SIGNAL_RUNS changes it) at moments
# drawn from TECLITAS_TEST_SEED (printed; set it to repeat a run): about two
# thirds in the first three seconds (start-up, the white page, the first
# pictures), a fifth in the rest of the intro with its fades, the rest in
# the menu's fade-in and the menu. The intro alone lasts 17 s, so the runs
# go in LANES games at a time on one display to keep the suite short.
. "$(dirname "$0")/lib.sh"
E2E_INTRO=1 # this script is about what happens before and during the intro
e2e_init "$@"
RECORDS_OK=$3
RUNS=${TECLITAS_SIGNAL_RUNS:-100}
LANES=8
SEED=${TECLITAS_TEST_SEED:-$(date +%s)}
echo "seed $SEED, $RUNS runs in $LANES lanes"

start_x

# One line per run: moment (s) and signal, longest first, dealt to the
# lanes in turn so that they end together.
awk -v seed="$SEED" -v runs="$RUNS" 'BEGIN {
    srand(seed)
    split("TERM INT HUP", sigs, " ")
    for (i = 0; i < runs; i++) {
        r = rand()
        if (r < 0.65)      m = 0.1 + rand() * 2.9
        else if (r < 0.85) m = 3.0 + rand() * 13.6
        else               m = 16.8 + rand() * 4.7
        printf "%.2f %s\n", m, sigs[1 + int(rand() * 3)]
    }
}' | sort -rn >"$WORK/plan"
[ "$(wc -l <"$WORK/plan")" -eq "$RUNS" ] || fail "no plan of runs"

# lane N: runs its share of the plan; one result line per run.
lane() {
    local n=$1 moment sig pid records
    export TECLITAS_DATA_DIR=$WORK/records$n
    awk -v n="$n" -v lanes="$LANES" '(NR - 1) % lanes == n' "$WORK/plan" |
    while read -r moment sig; do
        (cd "$RUNDIR" && exec env --default-signal=INT,TERM,HUP "$GAME" \
            >"$WORK/out$n" 2>"$WORK/err$n") &
        pid=$!
        # Moments count from the game's own start, not from the shell's
        # fork: a signal to the shell before it runs the game is not ours,
        # and neither is one that comes while the system is still loading
        # its libraries (on a starved machine that can take longer than
        # the earliest moment): the start is when the game catches SIGINT.
        for _ in $(seq 400); do
            [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$GAME" ] &&
                (( 0x$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0) & 2 )) && break
            sleep 0.005
        done
        sleep "$moment"
        signal_game "$pid" "$sig" "$WORK/err$n"
        if "$RECORDS_OK" >/dev/null 2>&1; then records=ok; else records=broken; fi
        echo "$moment $sig $SIG_STATUS $SIG_MS $records"
        [ "$SIG_STATUS" = 0 ] || { echo "--- run at $moment s ($sig):"; tail -5 "$WORK/err$n"; } >>"$WORK/failures"
    done >"$WORK/lane$n"
}
LANE_PIDS=()
for n in $(seq 0 $((LANES - 1))); do
    lane "$n" &
    LANE_PIDS+=($!)
done
wait "${LANE_PIDS[@]}"
cat "$WORK"/lane* >"$WORK/results"
echo "slowest runs (moment s, signal, status, exit ms, records):"
sort -k4 -n "$WORK/results" | tail -3
signal_verdict "$WORK/results" '$3 == 0 && $5 == "ok"' 4 "signal runs (status 0, readable records)"
export TECLITAS_DATA_DIR=$WORK/records0

# Started in the background by a script, SIGINT comes ignored: it stays so.
(cd "$RUNDIR" && exec env --ignore-signal=INT "$GAME" >"$WORK/stdout" 2>"$WORK/stderr") &
GAME_PID=$!
sleep 1.5
kill -INT "$GAME_PID"
sleep 1.5
kill -0 "$GAME_PID" 2>/dev/null || fail "an ignored SIGINT ended the game"
kill -TERM "$GAME_PID"
wait_exit 3
[ "$STATUS" -eq 0 ] || fail "SIGTERM after an ignored SIGINT must end with status 0 (got $STATUS)"

# The display goes away in the middle of the intro's big fade.
"$RECORDS_OK" >/dev/null || fail "no records to compare"
SUM=$(md5sum <"$TECLITAS_DATA_DIR/base_datos.dat")
start_game
wait_window
sleep 7
kill -9 "$XVFB_PID"
XVFB_PID=
wait_exit 5
[ "$STATUS" -eq 1 ] || fail "a lost display must end with status 1 (got $STATUS)"
grep -q "The connection to the display was lost" "$WORK/stderr" || fail "no message for the lost display"
[ "$(md5sum <"$TECLITAS_DATA_DIR/base_datos.dat")" = "$SUM" ] || fail "the records changed"
e2e_pass
