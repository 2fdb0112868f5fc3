#!/usr/bin/env bash
# Peak memory of opening a 10 MiB listing file through the window's Open,
# beside reading it with QFile::readAll into a QStringList: the growth of the
# process's peak resident memory, median of RUNS runs each.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh
RUNS=${RUNS:-5}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
file=$folder/ten.lst
# 10 MiB of listing lines, numbered 000 to 999 over and over.
awk 'BEGIN { while (size < 10485760) { line = sprintf("%03d 42 STO\r\n", n++ % 1000);
             printf "%s", line; size += length(line) } }' > "$file"

measure() {
    for _ in $(seq "$RUNS"); do
        "$BUILD_DIR/bench/open_memory" "$1" "$file" | cut -d' ' -f1
    done | median
}
lines=$("$BUILD_DIR/bench/open_memory" editor "$file" | cut -d' ' -f2)
ours=$(measure editor)
floor=$(measure floor)
awk -v o="$ours" -v f="$floor" -v l="$lines" -v runs="$RUNS" 'BEGIN {
    printf "opening a 10 MiB listing file (%d lines), peak memory growth, median of %d\n", l, runs
    printf "  Varnic Codes Open, shown        %8.1f MiB\n", o / 1024
    printf "  QFile::readAll into QStringList %8.1f MiB\n", f / 1024
    printf "  ratio                           %8.2f\n", o / f
}'
