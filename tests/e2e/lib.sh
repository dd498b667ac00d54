# lib.sh -- shared by the end-to-end scripts: a private Xvfb, the real game
# in a real window, keys through xdotool, screenshots through ImageMagick.
# Usage in a script: . lib.sh; e2e_init "$@"; ...; e2e_pass
set -u

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

e2e_init() {
    GAME=$1
    RUNDIR=$2
    NAME=${E2E_NAME:-$(basename "$0" .sh)}
    WORK=$(mktemp -d "/tmp/teclitas-e2e-$NAME.XXXXXX")
    SHOTS=$RUNDIR/screenshots/e2e-$NAME
    mkdir -p "$SHOTS"
    export TECLITAS_DATA_DIR=$WORK/records
    export PATH="$E2E_DIR/bin:$PATH"
    export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
    # The game starts at the menu unless a script is about the intro
    # (E2E_INTRO=1 before e2e_init): 17 s saved on each run.
    if [ "${E2E_INTRO:-0}" = 1 ]; then
        unset TECLITAS_SKIP_INTRO
    else
        export TECLITAS_SKIP_INTRO=1
    fi
    # The game says when a character's dialog shows (see race_lib.sh).
    export TECLITAS_DIALOG_LOG=1
    DIALOGS_SEEN=0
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
    # Xvfb picks a free display itself and tells which (-displayfd), so
    # that scripts running side by side never share one.
    local try n
    for try in 1 2 3; do
        rm -f "$WORK/display"
        Xvfb -displayfd 3 -screen 0 "${XVFB_SIZE:-1024x768}x24" -noreset -nolisten tcp -r \
            3>"$WORK/display" >/dev/null 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 100); do
            [ -s "$WORK/display" ] && break
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        n=$(head -n1 "$WORK/display" 2>/dev/null)
        if [ -n "$n" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
            export DISPLAY=":$n"
            for _ in $(seq 50); do
                xdpyinfo >/dev/null 2>&1 && break
                sleep 0.1
            done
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

# keys_at_pace KEY...: the keys as key presses them, in one xdotool call:
# on a busy machine, starting two processes for every key slows a typed
# text more than a race against the clock can bear.
keys_at_pace() {
    local args=() k
    for k in "$@"; do
        args+=(keydown "$k" sleep 0.1 keyup "$k" sleep 0.15)
    done
    xdotool "${args[@]}"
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

# signal_game PID SIGNAL STDERR: sends the signal and gives the game 3 s
# to end; sets SIG_STATUS (the exit status, "late" when it had to be
# killed, "unanswered" when a screen left it to the last-resort exit)
# and SIG_MS (how long the end took).
signal_game() {
    local t
    kill -s "$2" "$1" 2>/dev/null
    t=$(date +%s%N)
    for _ in $(seq 150); do # 3 s in steps of 20 ms
        kill -0 "$1" 2>/dev/null || break
        sleep 0.02
    done
    if kill -0 "$1" 2>/dev/null; then
        kill -9 "$1"
        wait "$1" 2>/dev/null
        SIG_STATUS=late
    else
        wait "$1"
        SIG_STATUS=$?
    fi
    SIG_MS=$((($(date +%s%N) - t) / 1000000))
    # That exit also ends with status 0; no screen may need it.
    grep -q "did not answer the request to quit" "$3" && SIG_STATUS=unanswered
}

# signal_verdict RESULTS CLEAN MS_FIELD WHAT: one line per run in RESULTS;
# prints the summary and fails unless all $RUNS runs reported and match
# the awk condition CLEAN. MS_FIELD is the field with the exit's ms. The
# details of failed runs are in $WORK/failures.
signal_verdict() {
    local n clean slowest
    n=$(wc -l <"$1")
    clean=$(awk "$2" "$1" | wc -l)
    slowest=$(awk -v f="$3" 'BEGIN {m = 0} $f > m {m = $f} END {print m}' "$1")
    echo "$4: $clean of $n ended cleanly; slowest exit ${slowest} ms after its signal"
    [ "$n" -eq "$RUNS" ] || fail "only $n of $RUNS runs reported"
    if [ "$clean" -ne "$RUNS" ]; then
        awk "!($2)" "$1" >&2
        cat "$WORK/failures" >&2 2>/dev/null
        fail "some runs did not end cleanly (seed $SEED)"
    fi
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

# selected NAME: the menu row (0..2) drawn in black, from a screenshot.
selected() {
    local row best=-1 most=0 dark
    for row in 0 1 2; do
        dark=$(convert "$SHOTS/$1.png" -crop "236x32+404+$((472 + 40 * row))" +repage \
            -colorspace gray -threshold 25% -format '%[fx:int((1-mean)*w*h+0.5)]' info:)
        if [ "$dark" -gt "$most" ]; then
            most=$dark
            best=$row
        fi
    done
    [ "$most" -gt 40 ] || best=-1
    echo "$best"
}

# grey_on_row NAME ROW: pixels of the unselected items' grey on a row;
# row 2 is empty at the mode level and shows "Exit" at the top level.
grey_on_row() {
    convert "$SHOTS/$1.png" -crop "236x32+404+$((472 + 40 * $2))" +repage -fuzz 4% \
        -fill red -opaque 'rgb(128,128,128)' -fuzz 0 -fill black +opaque red -fill white -opaque red \
        -colorspace gray -format '%[fx:int(mean*w*h+0.5)]' info:
}

# menu_top NAME: the screenshot shows the menu's top level, Start selected.
menu_top() {
    [ "$(selected "$1")" = 0 ] && [ "$(grey_on_row "$1" 1)" -gt 20 ] && [ "$(grey_on_row "$1" 2)" -gt 20 ]
}

# wait_menu [WINDOW CROP]: waits through the intro (about 16.7 s, unless
# skipped) and the menu's fade-in (2 s) until the menu shows Start selected
# and Options and Exit in grey. WINDOW and CROP are for a game shown at
# twice its size (see scaled_view).
wait_menu() {
    local view=menu-wait
    [ -n "${TECLITAS_SKIP_INTRO:-}" ] || sleep 15
    for _ in $(seq 100); do
        sleep 0.1
        if [ $# -eq 2 ]; then
            scaled_view menu-wait "$1" "$2"
            view=menu-wait-view
        else
            shot menu-wait
        fi
        menu_top "$view" && { menu_faded_in "$view" "$@"; return 0; }
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its menu"
    done
    fail "the menu did not show with Start selected"
}

# menu_faded_in VIEW [WINDOW CROP]: Start shows selected before the menu's
# fade-in ends, and keys sent then wait until it does. A patch of the still
# background keeps its brightness from one look to the next once the fade
# is over.
menu_faded_in() {
    local view=$1 last= now
    shift
    for _ in $(seq 40); do
        now=$(convert "$SHOTS/$view.png" -crop 40x20+380+250 -format '%[fx:mean]' info:)
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.1
        if [ $# -eq 2 ]; then
            scaled_view menu-wait "$1" "$2"
        else
            shot menu-wait
        fi
    done
}

# scaled_view NAME WINDOW CROP: a screenshot of a game shown at twice its
# size (its picture at CROP, WxH+X+Y, within WINDOW), brought back to
# 800x600 as NAME-view, so that the menu's helpers read it. Whole-pixel
# enlargement makes the reduction exact.
scaled_view() {
    shot "$1" "$2"
    convert "$SHOTS/$1.png" -crop "$3" +repage -sample '800x600!' "$SHOTS/$1-view.png"
}

# wait_row_scaled NAME ROW WINDOW CROP: waits up to 10 s for the menu's
# cursor, in a game shown at twice its size, to stand on ROW.
wait_row_scaled() {
    for _ in $(seq 40); do
        scaled_view "$1" "$3" "$4"
        [ "$(selected "$1-view")" = "$2" ] && return 0
        sleep 0.25
    done
    return 1
}
