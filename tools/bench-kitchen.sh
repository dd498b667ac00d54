#!/bin/bash
# CPU of the real program while a kitchen level runs, under Xvfb: through
# the intro and the menu into Mom's Kitchen, past the cook's balloons, then
# 10 s of the first bill with its time bar filling and the music playing.
# Uses the kitchen's test hook (TECLITAS_KITCHEN_LOG) to know when play starts.
# Usage: tools/bench-kitchen.sh [BUILD_DIR]
BUILD=$(cd "${1:-build}" && pwd)
N=79
Xvfb ":$N" -screen 0 1024x768x24 -noreset -nolisten tcp -r >/dev/null 2>&1 &
XPID=$!
WORK=$(mktemp -d)
trap 'kill $GPID $XPID 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=":$N" TECLITAS_DATA_DIR="$WORK" ALSOFT_DRIVERS=null TECLITAS_KITCHEN_LOG=1
sleep 1
cd "$BUILD"
./teclitas >"$WORK/out" 2>/dev/null &
GPID=$!
for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Teclitas$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
done
xdotool mousemove --window "$wid" 400 300
press() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.3; }
sleep 21     # the intro and the menu's fade-in
press Return; press Down; press Return
for i in 1 2 3 4; do
    until [ "$(grep -c 'kitchen balloon' "$WORK/out")" -ge "$i" ]; do sleep 0.1; done
    sleep 0.4
    press space
done
until grep -q 'kitchen play' "$WORK/out"; do sleep 0.1; done
t1=$(awk '{print $14 + $15}' "/proc/$GPID/stat")
sleep 10
t2=$(awk '{print $14 + $15}' "/proc/$GPID/stat")
hz=$(getconf CLK_TCK)
echo "CPU while a kitchen level runs: $(echo "scale=1; 100 * ($t2 - $t1) / $hz / 10" | bc) % of one core"
