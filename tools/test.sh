#!/bin/sh
# Installs what the build and the tests need, builds the code and the game
# data, and runs the whole suite: unit, screen and end-to-end tests.
set -e
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
# Three tests a core: the end-to-end scripts spend most of their
# time waiting on the game's real-time frames and a child's typing pace,
# not on the processor; the signal runs, which play several games at once,
# count for two.
exec ctest --output-on-failure -j"$(($(nproc) * 3))"
