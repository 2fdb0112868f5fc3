#!/usr/bin/env bash
# The command line as a whole process, beside `cat` of the same file
# (starting a process is most of the cost, so the floor includes it):
# converting a code file of 2005 codes to a listing, beside the program
# started for nothing but its version; converting a program of 1000 steps
# written by key names, beside converting the same program's code file; and
# printing the 2005-line listing to a PDF. Median of RUNS runs
# each, interleaved.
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
# A program of 1000 steps, 000 to 999, as codes and as names.
for _ in $(seq 125); do printf '76\r\n11\r\n42\r\n01\r\n43\r\n01\r\n85\r\n91\r\n'; done >"$folder/prog.txt"
"$program" --to-listing "$folder/prog.txt" -o "$folder/prog.lst"
"$program" --to-names "$folder/prog.lst" -o "$folder/names.txt"

# Microseconds one run of a command takes.
time_once() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

declare -A times
names=(convert cat version names codes pdf)
for _ in $(seq "$RUNS"); do
    times[convert]+="$(time_once "$program" --to-listing "$folder/codes.txt") "
    times[cat]+="$(time_once cat "$folder/codes.txt") "
    times[version]+="$(time_once "$program" --version) "
    times[names]+="$(time_once "$program" --from-names "$folder/names.txt") "
    times[codes]+="$(time_once "$program" --to-listing "$folder/prog.txt") "
    times[pdf]+="$(time_once "$program" --pdf "$folder/long2005.lst" -o "$folder/long.pdf") "
done
for name in "${names[@]}"; do
    declare "m_$name=$(tr ' ' '\n' <<<"${times[$name]}" | median)"
done
awk -v c="$m_convert" -v k="$m_cat" -v v="$m_version" -v n="$m_names" -v o="$m_codes" -v p="$m_pdf" -v runs="$RUNS" 'BEGIN {
    printf "the command line, whole processes, median of %d runs\n", runs
    printf "  --to-listing of 2005 codes           %7.2f ms   ratio to cat %.2f\n", c / 1000, c / k
    printf "  cat of the same file                 %7.2f ms\n", k / 1000
    printf "  --version                            %7.2f ms   ratio to cat %.2f\n", v / 1000, v / k
    printf "  --from-names of 1000 steps           %7.2f ms   ratio to the codes %.2f\n", n / 1000, n / o
    printf "  --to-listing of the same 1000 codes  %7.2f ms   ratio to cat %.2f\n", o / 1000, o / k
    printf "  --pdf of 2005 lines                  %7.2f ms\n", p / 1000
}'
