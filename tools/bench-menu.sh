#!/bin/bash
# Start-up and idle cost of the real program under Xvfb:
#  - time from the start of the process to the intro's first picture (the
#    white page), polled on the window every few milliseconds;
#  - CPU used during the intro (fades all the way) and while the main menu
#    sits idle for 10 s.
# Usage: tools/bench-menu.sh [BUILD_DIR [GAME FLAGS...]]
# e.g. BENCH_DESKTOP=2560x1440 tools/bench-menu.sh build --scale 2
BUILD=$(cd "${1:-build}" && pwd)
shift
N=78
Xvfb ":$N" -screen 0 "${BENCH_DESKTOP:-1024x768}x24" -noreset -nolisten tcp >/dev/null 2>&1 &
XPID=$!
WORK=$(mktemp -d)
trap 'kill $GPID $XPID 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=":$N" TECLITAS_DATA_DIR="$WORK" ALSOFT_DRIVERS=null
sleep 1
cd "$BUILD"
T0=$(date +%s%N)
./teclitas "$@" >/dev/null 2>&1 &
GPID=$!
white=""
while [ -z "$white" ]; do
    wid=$(xdotool search --onlyvisible --name '^Teclitas$' 2>/dev/null | head -1)
    if [ -n "$wid" ]; then
        px=$(import -window "$wid" -crop 1x1+400+300 -depth 8 txt:- 2>/dev/null | tail -1)
        case "$px" in *"#FFFFFF"*) white=$(date +%s%N) ;; esac
    fi
done
echo "start to first intro picture: $(( (white - T0) / 1000000 )) ms"
t0=$(awk '{print $14 + $15}' "/proc/$GPID/stat")
sleep 22   # the intro (about 16.6 s) and the menu's fade-in
t1=$(awk '{print $14 + $15}' "/proc/$GPID/stat")
hz=$(getconf CLK_TCK)
echo "CPU during the intro and the menu's fade-in: $(echo "scale=1; 100 * ($t1 - $t0) / $hz / 22" | bc) % of one core"
sleep 10
t2=$(awk '{print $14 + $15}' "/proc/$GPID/stat")
hz=$(getconf CLK_TCK)
echo "CPU while the menu idles: $(echo "scale=1; 100 * ($t2 - $t1) / $hz / 10" | bc) % of one core"
