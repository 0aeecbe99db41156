#!/usr/bin/env bash
# The disk syncs of a play and what they cost in wall time.
#
# For an hour's play and for the boot alone (--seconds 0), each on a fresh data folder:
#  - under strace, counts the calls that wait for the disk (fsync, fdatasync, sync_file_range, syncfs,
#    sync) and the player document's saves (its temporary file moved into place), and checks the count
#    against two per save plus ten;
#  - times the same play with its data folder on disk and on a memory file system (/dev/shm),
#    alternating, and checks the disk's median wall time against 1.25 times the memory's.
#
# Usage: bench/disk_syncs.sh [path/to/quorbit]   (default: build/release/apps/quorbit/quorbit)
# ROUNDS (default 5) sets the timed runs of each kind; DISK_DIR (default build/) where the disk folders go.
# Exits 1 when a bound is missed.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
quorbit=${1:-$repo/build/release/apps/quorbit/quorbit}
rounds=${ROUNDS:-5}
disk_parent=${DISK_DIR:-$repo/build}
memory_parent=/dev/shm

for tool in strace "$quorbit"; do
    command -v "$tool" >/dev/null || { echo "disk_syncs: '$tool' not found" >&2; exit 2; }
done
mkdir -p "$disk_parent"
if [[ $(stat -f -c %T "$disk_parent") == tmpfs ]]; then
    echo "disk_syncs: '$disk_parent' is a memory file system; set DISK_DIR to a folder on disk" >&2
    exit 2
fi

disk_root=$(mktemp -d "$disk_parent/disk-syncs.XXXXXX")
memory_root=$(mktemp -d "$memory_parent/disk-syncs.XXXXXX")
trap 'rm -rf "$disk_root" "$memory_root"' EXIT
missed=0

# A fresh, unused data folder under the given root.
fresh_folder() { mktemp -u "$1/data.XXXXXX"; }

play() {  # seconds data-folder [command before quorbit…]
    local seconds=$1 folder=$2
    shift 2
    "$@" "$quorbit" play --seconds "$seconds" --data-dir "$folder" >/dev/null 2>&1 ||
        { echo "disk_syncs: the play of $seconds s failed" >&2; exit 2; }
}

count_syncs() {  # seconds
    local seconds=$1 trace=$disk_root/trace.txt
    play "$seconds" "$(fresh_folder "$disk_root")" \
        strace -f -qq -y -e trace=fsync,fdatasync,sync_file_range,syncfs,sync,rename,renameat,renameat2 -o "$trace"
    local syncs saves bound
    syncs=$(grep -cE '^[0-9]+ +(fsync|fdatasync|sync_file_range|syncfs|sync)\(' "$trace" || true)
    saves=$(grep -cE '^[0-9]+ +rename[a-z0-9]*\(.*PlayerData\.save\.tmp", .*PlayerData\.save"[^)]*\) = 0' "$trace" ||
        true)
    bound=$((2 * saves + 10))
    local verdict=within
    ((syncs <= bound)) || { verdict=OVER; missed=1; }
    echo "play --seconds $seconds: $syncs disk syncs, $saves player-document saves, bound $bound: $verdict"
    # Which files they were for, so a new one stands out.
    grep -oE '^[0-9]+ +[a-z_]*sync[a-z_]*\([0-9]+<[^>]*>' "$trace" |
        sed -E "s/^[0-9]+ +//; s/\([0-9]+</ /; s/>$//; s#$disk_root/data\.[^/]*#<data>#" |
        sort | uniq -c | sed 's/^/    /'
}

wall_seconds() {  # seconds root
    local start=$EPOCHREALTIME
    play "$1" "$(fresh_folder "$2")"
    local end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.4f", $2 - $1 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# The median of each, so that one run held up by another process's disk traffic does not decide it.
compare_wall_time() {  # seconds
    local seconds=$1 disk_times=() memory_times=()
    for ((round = 1; round <= rounds; ++round)); do
        disk_times+=("$(wall_seconds "$seconds" "$disk_root")")
        memory_times+=("$(wall_seconds "$seconds" "$memory_root")")
    done
    echo "    disk:   ${disk_times[*]} s"
    echo "    memory: ${memory_times[*]} s"
    local disk memory ratio verdict
    disk=$(printf '%s\n' "${disk_times[@]}" | median)
    memory=$(printf '%s\n' "${memory_times[@]}" | median)
    ratio=$(awk -v d="$disk" -v m="$memory" 'BEGIN { printf "%.3f", d / m }')
    verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.25 ? "within" : "OVER") }')
    [[ $verdict == within ]] || missed=1
    echo "play --seconds $seconds: median wall time on disk / in memory = $ratio over $rounds runs each, bound 1.25: $verdict"
}

for seconds in 3600 0; do
    count_syncs "$seconds"
    compare_wall_time "$seconds"
done
exit "$missed"
