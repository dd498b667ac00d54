#!/bin/sh
# The long soak: RACES championship races and LEVELS kitchen levels (all
# three game types) in one process, typed by a simulated child, built with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. Any
# finding ends the run with its report; at the end the soak prints the
# memory in use after the first, the tenth and the last round.
#
#   tools/soak.sh [RACES [LEVELS [SEED]]]      (default: 1000 1000 1)
#
# The sanitizer build lives in build-soak/ (or $SOAK_DIR) and builds only
# the soak; the game data come from the normal build in build/ (or
# $BUILD_DIR), which is configured and brought up to date when needed. The
# run is niced: the machine is shared. A full run takes hours.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
RACES=${1:-1000}
LEVELS=${2:-1000}
SEED=${3:-1}
BUILD=${BUILD_DIR:-$ROOT/build}
SAN=${SOAK_DIR:-$ROOT/build-soak}
JOBS=${JOBS:-2}

[ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j"$JOBS" --target game_data

FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$SAN/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$SAN" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTECLITAS_DATA=OFF \
        -DTECLITAS_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$FLAGS" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build "$SAN" -j"$JOBS" --target soak

# The soak reads datos/ and musica/ from the folder it runs in.
RUN=$SAN/run
mkdir -p "$RUN"
ln -sfn "$BUILD/datos" "$RUN/datos"
ln -sfn "$BUILD/musica" "$RUN/musica"
cd "$RUN"
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec nice -n 10 "$SAN/tests/soak/soak" "$RACES" "$LEVELS" "$SEED"
