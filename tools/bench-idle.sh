#!/bin/bash
# What the real program costs when nobody types, per thread, under Xvfb
# without sound (ALSOFT_DRIVERS=null): medians of RUNS runs (3) of
#  - the first picture (the intro's white page) after the start, on a
#    first start (no records folder) and with the records folder there;
#  - the idle main menu, 10 s after its fade-in;
#  - the same at --scale 2 (a 1600x1200 window);
#  - a race left idle: the opponents run and the board waits, 10 s;
#  - a kitchen level's first bill with its time bar filling, 10 s.
# CPU is each thread's run time (/proc/PID/task/*/sched) over the window,
# as a share of one core. Threads are named by what they wait in: the
# main thread, Allegro's background thread (select), OpenAL's mixer
# (nanosleep) and its event thread.
# Usage: tools/bench-idle.sh [GAME_DIR [RUNS [SCENARIOS...]]]
#   GAME_DIR holds teclitas, datos/ and musica/ (a build folder, or a copy
#   of an older game); scenarios: first menu scale2 race kitchen.
# The first-picture probe is bench/teclitas_first_picture of the build
# next to this script (BENCH_PROBE overrides it). BENCH_SHOTS=DIR keeps a
# screenshot of each measured moment there.
set -u
HERE=$(cd "$(dirname "$0")/.." && pwd)
GAME_DIR=$(cd "${1:-build}" && pwd)
RUNS=${2:-3}
shift $(($# > 2 ? 2 : $#))
SCENARIOS=${*:-first menu scale2 race kitchen}
PROBE=${BENCH_PROBE:-$HERE/build/bench/teclitas_first_picture}
WINDOW=10
[ -x "$GAME_DIR/teclitas" ] || { echo "no $GAME_DIR/teclitas" >&2; exit 2; }

WORK=$(mktemp -d)
XPID= GPID=
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
export ALSOFT_DRIVERS=null TECLITAS_DIALOG_LOG=1 TECLITAS_KITCHEN_LOG=1

# start_x SIZE: a private Xvfb that picks its own display number.
start_x() {
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -noreset -nolisten tcp -r 3>"$WORK/display" >/dev/null 2>&1 &
    XPID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(cat "$WORK/display")"
}
stop_x() {
    kill "$XPID" 2>/dev/null
    wait "$XPID" 2>/dev/null
    XPID=
}
start_game() {
    (cd "$GAME_DIR" && exec ./teclitas "$@") >"$WORK/out" 2>/dev/null &
    GPID=$!
    local wid
    for _ in $(seq 200); do
        wid=$(xdotool search --onlyvisible --name '^Teclitas$' 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.05
    done
    xdotool mousemove --window "$wid" 100 100
}
stop_game() {
    kill "$GPID" 2>/dev/null
    wait "$GPID" 2>/dev/null
    GPID=
}
press() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.3; }

# What a thread waits in, from the system call it sits in most.
thread_role() {
    local pid=$1 tid=$2 n s calls=""
    if [ "$tid" = "$pid" ]; then echo main; return; fi
    n=$(cat "/proc/$pid/task/$tid/comm" 2>/dev/null)
    if [ "$n" != teclitas ]; then echo "$n"; return; fi
    for _ in 1 2 3 4 5; do
        s=$(cut -d' ' -f1 "/proc/$pid/task/$tid/syscall" 2>/dev/null)
        calls="$calls $s "
        sleep 0.01
    done
    case "$calls" in
    *" 270 "* | *" 23 "*) echo allegro-bg ;;
    *" 230 "* | *" 35 "*) echo openal-mixer ;;
    *" 202 "*) echo openal-events ;;
    *) echo "thread-$tid" ;;
    esac
}
# Run time of every thread in ms: "TID MS" lines.
thread_times() {
    local t
    for t in /proc/"$1"/task/*; do
        echo "$(basename "$t") $(awk '/se.sum_exec_runtime/ {print $3}' "$t/sched" 2>/dev/null)"
    done
}
# measure LABEL: per-thread share of a core over WINDOW seconds, appended
# to the results as "LABEL ROLE PERCENT" (and a "total").
measure() {
    local label=$1 before after tid ms0 ms1 total=0 role p
    [ -n "${BENCH_SHOTS:-}" ] && import -window root "$BENCH_SHOTS/$label.png"
    before=$(thread_times "$GPID")
    sleep "$WINDOW"
    after=$(thread_times "$GPID")
    while read -r tid ms1; do
        ms0=$(awk -v t="$tid" '$1 == t {print $2}' <<<"$before")
        [ -z "$ms0" ] && ms0=0
        role=$(thread_role "$GPID" "$tid")
        p=$(echo "scale=3; ($ms1 - $ms0) / ($WINDOW * 10)" | bc)
        echo "$label $role $p" >>"$WORK/results"
        total=$(echo "$total + $p" | bc)
    done <<<"$after"
    echo "$label total $total" >>"$WORK/results"
}

run_first() {
    local ms
    [ -x "$PROBE" ] || { echo "no probe $PROBE (build teclitas_first_picture)" >&2; return; }
    start_x 1024x768
    export TECLITAS_DATA_DIR="$WORK/records"
    rm -rf "$TECLITAS_DATA_DIR"
    unset TECLITAS_SKIP_INTRO
    ms=$(cd "$GAME_DIR" && "$PROBE" ./teclitas)
    echo "first-start first-picture-ms $ms" >>"$WORK/results"
    # The folder made by a whole start: the game left at its menu.
    export TECLITAS_SKIP_INTRO=1
    start_game
    sleep 4
    stop_game
    unset TECLITAS_SKIP_INTRO
    ms=$(cd "$GAME_DIR" && "$PROBE" ./teclitas)
    echo "records-there first-picture-ms $ms" >>"$WORK/results"
    stop_x
}

# Past the intro: the menu's fade-in takes about 2 s.
run_menu() {
    local label=$1 size=$2
    shift 2
    start_x "$size"
    export TECLITAS_DATA_DIR="$WORK/records" TECLITAS_SKIP_INTRO=1
    rm -rf "$TECLITAS_DATA_DIR"
    start_game "$@"
    sleep 5
    measure "$label"
    stop_game
    stop_x
}

# Answers the two characters' words before the race with a key each,
# then lets the countdown (about 4 s) pass.
answer_dialogs_until_quiet() {
    local seen=0 n quiet=0
    while [ $seen -lt 2 ] || [ $quiet -lt 50 ]; do
        n=$(grep -c '^dialog: ' "$WORK/out")
        if [ "$n" -gt "$seen" ]; then
            sleep 0.4
            press space
            seen=$((seen + 1))
            quiet=0
        else
            sleep 0.1
            quiet=$((quiet + 1))
        fi
    done
}

# The default user's first championship race: Start, Championship, New,
# the easiest difficulty, the first runner; then the race waits for keys.
run_race() {
    start_x 1024x768
    export TECLITAS_DATA_DIR="$WORK/records" TECLITAS_SKIP_INTRO=1
    rm -rf "$TECLITAS_DATA_DIR"
    start_game
    sleep 4
    press Return; press Return; press Return; press Left; press Left; press Return
    sleep 2
    press Return
    answer_dialogs_until_quiet
    measure race
    stop_game
    stop_x
}

run_kitchen() {
    start_x 1024x768
    export TECLITAS_DATA_DIR="$WORK/records" TECLITAS_SKIP_INTRO=1
    rm -rf "$TECLITAS_DATA_DIR"
    start_game
    sleep 4
    press Return; press Down; press Return; press Return # New
    local i
    for i in 1 2 3 4; do
        until [ "$(grep -c 'kitchen balloon' "$WORK/out")" -ge "$i" ]; do sleep 0.1; done
        sleep 0.4
        press space
    done
    until grep -q 'kitchen play' "$WORK/out"; do sleep 0.1; done
    measure kitchen
    stop_game
    stop_x
}

: >"$WORK/results"
for ((run = 1; run <= RUNS; run++)); do
    for s in $SCENARIOS; do
        case "$s" in
        first) run_first ;;
        menu) run_menu menu 1024x768 ;;
        scale2) run_menu menu-scale2 1700x1300 --scale 2 ;;
        race) run_race ;;
        kitchen) run_kitchen ;;
        *) echo "unknown scenario $s" >&2 ;;
        esac
    done
done

# Medians by figure and thread (a thread missing from a run counts 0).
echo "figure               thread          median   (runs)"
awk -v runs="$RUNS" '
    { key = $1 " " $2; v[key] = v[key] " " $3; if (!(key in order)) { order[key] = ++n; keys[n] = key } }
    END {
        for (i = 1; i <= n; i++) {
            k = keys[i]
            c = split(v[k], a, " ")
            for (j = c + 1; j <= runs; j++) a[j] = 0
            m = runs > c ? runs : c
            for (x = 1; x <= m; x++) for (y = x + 1; y <= m; y++) if (a[y] + 0 < a[x] + 0) { t = a[x]; a[x] = a[y]; a[y] = t }
            split(k, f, " ")
            unit = f[2] == "first-picture-ms" ? " ms" : " %"
            printf "%-20s %-15s %7.2f%s  (%s)\n", f[1], f[2], a[int((m + 1) / 2)], unit, substr(v[k], 2)
        }
    }' "$WORK/results"
