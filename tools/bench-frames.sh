#!/bin/sh
# Frame pacing and CPU of the real 25 fps loop in a window under Xvfb.
# Usage: tools/bench-frames.sh [BUILD_DIR] [SECONDS]
BUILD=${1:-build}
SECS=${2:-20}
N=77
Xvfb ":$N" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null' EXIT
sleep 1
DISPLAY=":$N" "$BUILD/bench/teclitas_frame_bench" "$SECS"
