# lib.sh -- shared by the end-to-end scripts: a private Xvfb, the real game
# in a real window, keys through xdotool, screenshots through ImageMagick.
# Usage in a script: . lib.sh; e2e_init "$@"; ...; e2e_pass
set -u

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_init() {
    GAME=$1
    RUNDIR=$2
    NAME=$(basename "$0" .sh)
    WORK=$(mktemp -d "/tmp/teclitas-e2e-$NAME.XXXXXX")
    SHOTS=$RUNDIR/screenshots/e2e-$NAME
    mkdir -p "$SHOTS"
    export TECLITAS_DATA_DIR=$WORK/records
    export PATH="$E2E_DIR/bin:$PATH"
    export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
    GAME_PID=
    XVFB_PID=
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}

fail() {
    echo "FAIL: $NAME: $*" >&2
    [ -f "$WORK/stdout" ] && { echo "--- game stdout:" >&2; tail -20 "$WORK/stdout" >&2; }
    [ -f "$WORK/stderr" ] && { echo "--- game stderr:" >&2; tail -20 "$WORK/stderr" >&2; }
    exit 1
}

e2e_pass() {
    echo "PASS: $NAME"
    exit 0
}

# Starts a private Xvfb (no auto-repeat, -noreset keeps the keymap) with a
# Spanish keymap, so that accented characters arrive as a child types them.
# XVFB_SIZE (WxH) sets the desktop's size, 1024x768 by default.
start_x() {
    local n
    for n in $(seq 91 140); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${XVFB_SIZE:-1024x768}x24" -noreset -nolisten tcp -r >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do
            xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        if xdpyinfo >/dev/null 2>&1; then
            setxkbmap es 2>/dev/null
            return 0
        fi
        kill "$XVFB_PID" 2>/dev/null
    done
    fail "no Xvfb display could be started"
}

# Starts the game with the given flags, from the build folder unless
# GAME_CWD names another (the game finds its data from anywhere).
start_game() {
    (cd "${GAME_CWD:-$RUNDIR}" && exec "$GAME" "$@" >"$WORK/stdout" 2>"$WORK/stderr") &
    GAME_PID=$!
}

# Waits until the game's window is mapped and puts the pointer on it (with
# no window manager, keys go to the window under the pointer).
wait_window() {
    local wid=
    for _ in $(seq 100); do
        wid=$(xdotool search --onlyvisible --name '^Teclitas$' 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared"
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no game window"
    WID=$wid
    xdotool mousemove --window "$WID" 400 300
}

# key NAME...: presses keys one at a time, as a child would: each held for
# a tenth of a second (screens that read held keys look once a frame).
key() {
    local k
    for k in "$@"; do
        xdotool keydown "$k"
        sleep 0.1
        xdotool keyup "$k"
        sleep 0.15
    done
}

# shot NAME [WINDOW]: screenshot of the game window (or of another, such
# as root) into $SHOTS/NAME.png
shot() {
    import -window "${2:-$WID}" "$SHOTS/$1.png" 2>/dev/null || fail "screenshot $1"
}

# crisp NAME SCALE: exit 0 when every SCALE x SCALE block of the screenshot
# is one colour (whole-pixel enlargement, no smoothing).
crisp() {
    local d w h
    w=$(identify -format '%w' "$SHOTS/$1.png")
    h=$(identify -format '%h' "$SHOTS/$1.png")
    d=$(convert "$SHOTS/$1.png" -sample "$((w / $2))x$((h / $2))!" -sample "${w}x${h}!" miff:- |
        compare -metric AE "$SHOTS/$1.png" - null: 2>&1)
    [ "${d%% *}" = 0 ]
}

# size NAME: "WxH" of a screenshot.
size() {
    identify -format '%wx%h' "$SHOTS/$1.png"
}

# colours NAME: how many distinct colours the screenshot has (1 = blank).
colours() {
    convert "$SHOTS/$1.png" -format '%k' info:
}

# differ A B: exit 0 when two screenshots differ noticeably.
differ() {
    local d
    d=$(compare -metric AE -fuzz 5% "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1)
    [ "${d%% *}" -gt 1000 ] 2>/dev/null
}

# pixel NAME X Y: "r,g,b" of one pixel of a screenshot.
pixel() {
    convert "$SHOTS/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# wait_exit SECONDS: waits for the game to end; sets STATUS.
wait_exit() {
    local i
    for i in $(seq $(($1 * 10))); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end within $1 s"
    wait "$GAME_PID"
    STATUS=$?
    GAME_PID=
}
