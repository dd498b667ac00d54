#!/bin/sh
# Installs what the game needs, builds the code and the game data, and
# starts the game from the build folder (where datos/ and musica/ are).
set -e
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
exec ./teclitas "$@"
