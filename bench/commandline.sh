#!/usr/bin/env bash
# The command line as a whole process: converting a code file of 2005 codes
# to a listing, beside `cat` of the same file and a bare QCoreApplication
# that exits at once (starting a process is most of the cost, so the floors
# include it); and printing the 2005-line listing to a PDF. Median of RUNS
# runs each, interleaved.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh
RUNS=${RUNS:-21}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for _ in $(seq 2005); do printf '85\r\n'; done >"$folder/codes.txt"
program=$BUILD_DIR/VarnicCodes
"$program" --to-listing "$folder/codes.txt" -o "$folder/long.lst" 2>/dev/null || true
# The listing of 1000 steps the conversion gives, twice and a bit: 2005 lines.
{ cat "$folder/long.lst" "$folder/long.lst"; head -n 5 "$folder/long.lst"; } >"$folder/long2005.lst"

# Microseconds one run of a command takes.
time_once() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

declare -A times
names=(convert cat bare pdf)
for _ in $(seq "$RUNS"); do
    times[convert]+="$(time_once "$program" --to-listing "$folder/codes.txt") "
    times[cat]+="$(time_once cat "$folder/codes.txt") "
    times[bare]+="$(time_once "$BUILD_DIR/bench/bare_core") "
    times[pdf]+="$(time_once "$program" --pdf "$folder/long2005.lst" -o "$folder/long.pdf") "
done
for name in "${names[@]}"; do
    declare "m_$name=$(tr ' ' '\n' <<<"${times[$name]}" | median)"
done
awk -v c="$m_convert" -v k="$m_cat" -v b="$m_bare" -v p="$m_pdf" -v runs="$RUNS" 'BEGIN {
    printf "the command line, whole processes, median of %d runs\n", runs
    printf "  --to-listing of 2005 codes     %7.1f ms\n", c / 1000
    printf "  cat of the same file           %7.1f ms   ratio %.1f\n", k / 1000, c / k
    printf "  bare QCoreApplication          %7.1f ms   ratio %.2f\n", b / 1000, c / b
    printf "  --pdf of 2005 lines            %7.1f ms\n", p / 1000
}'
