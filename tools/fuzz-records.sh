#!/bin/sh
# Fuzzes the records parsers and the replay reader with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer. Not part of the normal build or of CI.
#
#   tools/fuzz-records.sh [user_db|hiscores|replay|all] [seconds]
#
# Defaults: all targets, 600 seconds each, one after the other, at the lowest
# priority (the machine is shared). Builds in build-fuzz/ (or $FUZZ_DIR);
# the corpus grows in build-fuzz/corpus-<target>/ and any crashing input is
# saved there as crash-*. Installs clang and libFuzzer's runtime for itself
# when they are missing.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
WHICH=${1:-all}
SECONDS_EACH=${2:-600}
OUT=${FUZZ_DIR:-$ROOT/build-fuzz}

# libFuzzer's runtime comes with libclang-rt-dev, not with clang itself.
if ! command -v clang++ >/dev/null 2>&1 || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q "install ok installed"; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
fi

mkdir -p "$OUT/generated"
# The same build settings the game gets from CMakeLists.txt.
setting() {
    sed -n "s/^set($1 \"\\([^\"]*\\)\".*/\\1/p" "$ROOT/CMakeLists.txt"
}
sed -e "s/@PROJECT_VERSION@/fuzz/" \
    -e "s/@TECLITAS_DATA_KEY_A@//" -e "s/@TECLITAS_DATA_KEY_B@//" \
    -e "s/@TECLITAS_DEFAULT_USER_PASSWORD@/$(setting TECLITAS_DEFAULT_USER_PASSWORD)/" \
    -e "s/@TECLITAS_RECORDS_KEY@/$(setting TECLITAS_RECORDS_KEY)/" \
    "$ROOT/shell/build_config.h.in" > "$OUT/generated/build_config.h"

FLAGS="-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I$ROOT -I$OUT/generated"
TEXT_SOURCES="$ROOT/records/errors.cpp $ROOT/records/fields.cpp $ROOT/records/scramble.cpp"

build() {
    case $1 in
        user_db) clang++ $FLAGS -o "$OUT/fuzz_user_db" "$ROOT/tests/fuzz/fuzz_user_db.cpp" \
                     $TEXT_SOURCES "$ROOT/records/user_db.cpp" ;;
        hiscores) clang++ $FLAGS -o "$OUT/fuzz_hiscores" "$ROOT/tests/fuzz/fuzz_hiscores.cpp" \
                      $TEXT_SOURCES "$ROOT/records/hiscore_text.cpp" ;;
        replay) clang++ $FLAGS -o "$OUT/fuzz_replay" "$ROOT/tests/fuzz/fuzz_replay.cpp" "$ROOT/shell/replay.cpp" ;;
    esac
}

# Seeds: a valid file of each kind and a few near misses.
seed() {
    mkdir -p "$OUT/seeds-user_db" "$OUT/seeds-hiscores" "$OUT/corpus-user_db" "$OUT/corpus-hiscores" \
        "$OUT/seeds-replay" "$OUT/corpus-replay"
    cp "$ROOT"/tests/replays/*.txt "$OUT/seeds-replay/" 2>/dev/null || true
    printf 'Teclitas Archivo de Usuarios;2.0;1;Ingles\nTeclitas;UNO;0;0;0;1;0;0;0;0;1;0;0;0;ZumiGartol' \
        > "$OUT/seeds-user_db/default"
    printf 'Teclitas Archivo de Usuarios;2.0;2;Espanol\nAna;UNO;-5;2;1;3;0;10;0;4;2;60;120;900;$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaA\nLuis;UNO;0;0;0;1;0;0;0;0;1;0;0;0;plain;pw\n' \
        > "$OUT/seeds-user_db/two"
    printf 'Teclitas Archivo de Usuarios;1.5;25;Ingles\n;;Ana;;UNO;1;2\n' > "$OUT/seeds-user_db/odd"
    printf 'Teclitas Archivo de High-Scores;2.0\nZorvaquen;5000;1\nZorvaquen;4000;2\nZorvaquen;3000;3\nZorvaquen;2000;4\nZorvaquen;1000;5\n' \
        > "$OUT/seeds-hiscores/default"
    printf 'Teclitas Archivo de High-Scores;2\nAna;-7;1\n;;Luis;;9;;2\n' > "$OUT/seeds-hiscores/odd"
    cat > "$OUT/records.dict" <<'DICT'
";"
"\x0A"
"2.0"
"Ingles"
"Espanol"
"Teclitas Archivo de Usuarios"
"Teclitas Archivo de High-Scores"
"-2147483648"
"99999999999"
"nan"
"1e9"
"teclitas-replay 1"
"result done=1 won=1 ms="
"end"
"%20"
DICT
}

run() {
    build "$1"
    # Inputs a little longer than the readers look at, so the limits are hit.
    case $1 in
        user_db) max_len=12288 ;;
        hiscores) max_len=6144 ;;
        replay) max_len=16384 ;;
    esac
    echo "== fuzz_$1 for $SECONDS_EACH s"
    (cd "$OUT/corpus-$1" && nice -n 19 "$OUT/fuzz_$1" -max_total_time="$SECONDS_EACH" -max_len=$max_len \
        -print_final_stats=1 -dict="$OUT/records.dict" -artifact_prefix="$OUT/corpus-$1/" \
        "$OUT/corpus-$1" "$OUT/seeds-$1")
}

seed
case $WHICH in
    all) run user_db; run hiscores; run replay ;;
    user_db|hiscores|replay) run "$WHICH" ;;
    *) echo "usage: $0 [user_db|hiscores|replay|all] [seconds]" >&2; exit 2 ;;
esac
