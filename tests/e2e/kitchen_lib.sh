# kitchen_lib.sh -- shared by the kitchen's end-to-end scripts: the game's
# test hook (TECLITAS_KITCHEN_LOG) tells on standard output what each bill
# expects and when a balloon waits for a key, so a script can play as a
# child does. Source it after lib.sh and e2e_init; SHOW_RECORDS must be set.
export TECLITAS_KITCHEN_LOG=1
LOG_SEEN=0

# next_line PATTERN SECONDS: waits for the next hook line (after those
# already seen) and leaves it in LINE; fails when the game says something
# else or nothing in time. (No subshells: they would lose LOG_SEEN.)
next_line() {
    local line i
    for i in $(seq $(($2 * 10))); do
        line=$(grep '^kitchen ' "$WORK/stdout" 2>/dev/null | sed -n "$((LOG_SEEN + 1))p")
        if [ -n "$line" ]; then
            LOG_SEEN=$((LOG_SEEN + 1))
            case "$line" in $1) LINE=$line; return 0 ;; esac
            fail "expected '$1', the game said '$line'"
        fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for '$1'"
        sleep 0.1
    done
    fail "waited $2 s for '$1'"
}

# answer TEXT [KEY] [SHOT]: waits for the balloon with TEXT, looks at it
# (for ANSWER_WAIT seconds, 0.4 by default), then closes it with KEY (space
# by default).
answer() {
    next_line "kitchen balloon: $1" 60
    sleep "${ANSWER_WAIT:-0.4}"
    [ -n "${3:-}" ] && shot "$3"
    key "${2:-space}"
}

# type_number N: its digits one by one, then Return.
type_number() {
    local n=$1 i keys=()
    for i in $(seq 0 $((${#n} - 1))); do
        keys+=("${n:$i:1}")
    done
    keys_at_pace "${keys[@]}" Return
}

# record FIELD: one figure of the default player's record.
record() {
    "$SHOW_RECORDS" | sed -n "s/^$1=//p"
}

# The kitchen's opening words, said at every start.
answer_intro() {
    answer "Hi! Thanks for coming to help." space "${1:-}"
    answer "Try typing the numbers that appear on the bill..."
    answer "and press 'ENTER' when you complete a number."
    answer "If you need help, choose 'Tutorial' in the menu."
}
