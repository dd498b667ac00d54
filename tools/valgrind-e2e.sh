#!/bin/sh
# The real program under valgrind's memcheck through a whole race and a
# kitchen level, in a private Xvfb (tests/e2e/valgrind.sh). Not part of
# the suite: it takes a quarter of an hour or more.
#
#   tools/valgrind-e2e.sh
#
# Builds the game, its data and the records helpers in build/ (or
# $BUILD_DIR); memcheck's reports land in build/screenshots/e2e-valgrind/
# (race.log, kitchen.log) beside the screenshots. Suppressions: only
# what lies inside system libraries, each with its reason, in
# tools/valgrind.supp. VALGRIND_WORD_WAIT (seconds after each word of the
# race, 4 by default) may need raising on a slow machine.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j"${JOBS:-2}" --target teclitas game_data race_records make_records
exec bash "$ROOT/tests/e2e/valgrind.sh" "$BUILD/teclitas" "$BUILD" "$BUILD/tests/e2e/race_records" \
    "$BUILD/tests/e2e/make_records" "$ROOT/tools/valgrind.supp"
