#!/bin/sh
# A --realtime play signalled after its boot: SIGINT ends it as the game quits, with the summary, the
# save on disk and status 0; a second signal (SIGTERM, then SIGINT) ends it at once with status 130.
# SIGTERM during a boot held at an entry ends it too, with the summary saying where the boot stood.
# Usage: QuitSignalsTest.sh <quorbit> <work folder>
set -u
quorbit=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
HOME=$work/home XDG_DATA_HOME=$work/xdg
export HOME XDG_DATA_HOME

fail() {
    echo "FAIL: $*"
    for file in "$work"/*.out "$work"/*.err; do echo "--- $file"; cat "$file"; done
    [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
    exit 1
}

# Starts a play in the data folder named $1 with the options after $3 and waits for a log line
# matching $2 (a grep pattern).
play_until() {
    name=$1
    line=$2
    shift 2
    "$quorbit" play --realtime --seconds 30 --data-dir "$work/$name" "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pid=$!
    tries=0
    until grep -q "$line" "$work/$name.err"; do
        kill -0 "$pid" 2>/dev/null || fail "$name: the play ended before the line '$line'"
        tries=$((tries + 1))
        [ "$tries" -le 600 ] || fail "$name: no line '$line' within 60 s"
        sleep 0.1
    done
}

play_until_booted() { play_until "$1" '^\[Halvicorn.Boot\] Boot sequence complete\.$'; }

# Waits for the play and checks its exit status is $2.
expect_status() {
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq "$2" ] || fail "$1: exited with $status, not $2"
    ! grep -qE 'Sanitizer|runtime error:|double free|corrupted (double-linked list|size)' "$work/$1.err" || fail "$1: a memory fault was reported"
}

play_until_booted interrupted
kill -INT "$pid"
expect_status interrupted 0
grep -q '^ended by: SIGINT$' "$work/interrupted.out" || fail "interrupted: the summary does not say SIGINT ended it"
grep -q '^boot: complete (28/28 entries)$' "$work/interrupted.out" || fail "interrupted: the boot is not complete"
grep -qx "save: $work/interrupted/Save/PlayerData.save" "$work/interrupted.out" || fail "interrupted: no save line"
[ -s "$work/interrupted/Save/PlayerData.save" ] || fail "interrupted: the save file is missing"

play_until_booted twice
kill -TERM "$pid"
kill -INT "$pid"
expect_status twice 130
[ ! -s "$work/twice.out" ] || fail "twice: the play went on to its summary"
# The server time never arrives, so the boot holds at its entry until the signal.
play_until held 'ServerTimeBootStep awaiting' --backend http://127.0.0.1:9
kill -TERM "$pid"
expect_status held 1
grep -q '^ended by: SIGTERM$' "$work/held.out" || fail "held: the summary does not say SIGTERM ended it"
grep -q '^boot: not complete (20/28 entries) at ServerTimeBootStep: ' "$work/held.out" || fail "held: no boot line naming the held entry"

echo "quit signals: SIGINT quits and saves, a second signal exits at once, SIGTERM ends a held boot"
