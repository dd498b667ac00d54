#!/bin/sh
# What presenting a frame costs in a real window under Xvfb, with the
# window's rows sent straight from Allegro's X image and through Allegro's
# blit. Usage: tools/bench-present.sh [BUILD_DIR] [benchmark options...]
BUILD=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
WORK=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1700x1300x24 -noreset -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
done
[ -s "$WORK/display" ] || { echo "bench-present: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$WORK/display")" TECLITAS_DATA="$BUILD"
echo "== straight from Allegro's X image"
"$BUILD/bench/teclitas_present_bench" "$@"
echo "== through Allegro's blit"
"$BUILD/bench/teclitas_present_bench" --allegro "$@"
