#!/usr/bin/env bash
# Start-up of the editor's window beside two floors built the same way: the
# text floor, a window of the same size showing one label and one line edit
# in the entry font (the least any window with text loads), and a bare
# window. Each is timed from launching the process to its window being drawn
# on a real X server (Xvfb), the three launched in turn, run after run, so
# that a busy machine weighs on all of them alike; callgrind counts the
# instructions to the same moment, which hold steady where milliseconds do
# not.
#   RUNS=21     launches of each program
#   COUNTS=3    callgrind runs of each program (0: none)
#   VARNIC_PROBE=path   another build's editor probe in place of this one's
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
RUNS=${RUNS:-21}
COUNTS=${COUNTS:-3}
probes=("${VARNIC_PROBE:-$BUILD_DIR/startup_varnic}" "$BUILD_DIR/bench/startup_floor"
        "$BUILD_DIR/bench/startup_bare")
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# One launch: prints "microseconds KiB". The clock is read by the shell that
# then becomes the program, so the figure holds no shell of its own.
launch() {
    local start shown rss
    read -r start shown rss < <(printf '%s ' "${EPOCHREALTIME/./}" && exec "$1")
    echo "$((shown - start)) $rss"
}

# Instructions of one launch to the window drawn, every thread counted. A
# process the toolkit forks reports its own count beside it: the launch's
# is the largest.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : //p' | sort -n | tail -n 1
}

for probe in "${probes[@]}"; do launch "$probe" >/dev/null; done # warm the file cache
for run in $(seq "$RUNS"); do
    for i in "${!probes[@]}"; do echo "time $i $(launch "${probes[$i]}")" >>"$results"; done
done
for run in $(seq "$COUNTS"); do
    for i in "${!probes[@]}"; do echo "count $i $(instructions "${probes[$i]}")" >>"$results"; done
done

# Median and quartiles of one column for one program.
stat() {
    awk -v kind="$1" -v program="$2" -v column="$3" '$1 == kind && $2 == program { print $column }' \
        "$results" | sort -n | awk '{ v[NR] = $1 } END {
            if (NR == 0) { print "- - -"; exit }
            printf "%s %s %s\n", v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[NR + 1 - int((NR + 3) / 4)] }'
}
read -r t0 t0lo t0hi < <(stat time 0 3)
read -r t1 t1lo t1hi < <(stat time 1 3)
read -r t2 t2lo t2hi < <(stat time 2 3)
read -r m0 m0lo m0hi < <(stat time 0 4)
read -r m1 m1lo m1hi < <(stat time 1 4)
read -r m2 m2lo m2hi < <(stat time 2 4)
read -r i0 i0lo i0hi < <(stat count 0 3)
read -r i1 i1lo i1hi < <(stat count 1 3)
read -r i2 i2lo i2hi < <(stat count 2 3)
awk -v runs="$RUNS" -v counts="$COUNTS" \
    -v t0="$t0" -v t0lo="$t0lo" -v t0hi="$t0hi" -v t1="$t1" -v t1lo="$t1lo" -v t1hi="$t1hi" \
    -v t2="$t2" -v t2lo="$t2lo" -v t2hi="$t2hi" \
    -v m0="$m0" -v m0lo="$m0lo" -v m0hi="$m0hi" -v m1="$m1" -v m1lo="$m1lo" -v m1hi="$m1hi" \
    -v m2="$m2" -v m2lo="$m2lo" -v m2hi="$m2hi" \
    -v i0="$i0" -v i0lo="$i0lo" -v i0hi="$i0hi" -v i1="$i1" -v i1lo="$i1lo" -v i1hi="$i1hi" \
    -v i2="$i2" -v i2lo="$i2lo" -v i2hi="$i2hi" 'BEGIN {
    printf "start-up, medians (quartiles)   Varnic Codes            text floor              bare window             ÷ floor  ÷ bare\n"
    printf "window shown, %2d launches  %7.1f ms (%.1f-%.1f)  %7.1f ms (%.1f-%.1f)  %7.1f ms (%.1f-%.1f)  %6.2f  %6.2f\n",
        runs, t0/1000, t0lo/1000, t0hi/1000, t1/1000, t1lo/1000, t1hi/1000, t2/1000, t2lo/1000, t2hi/1000, t0/t1, t0/t2
    printf "peak resident memory       %7.1f MiB (%.1f-%.1f) %7.1f MiB (%.1f-%.1f) %7.1f MiB (%.1f-%.1f) %6.2f  %6.2f\n",
        m0/1024, m0lo/1024, m0hi/1024, m1/1024, m1lo/1024, m1hi/1024, m2/1024, m2lo/1024, m2hi/1024, m0/m1, m0/m2
    if (counts > 0)
        printf "instructions, %2d runs      %7.1f M (%.1f-%.1f)   %7.1f M (%.1f-%.1f)   %7.1f M (%.1f-%.1f)   %6.2f  %6.2f\n",
            counts, i0/1e6, i0lo/1e6, i0hi/1e6, i1/1e6, i1lo/1e6, i1hi/1e6, i2/1e6, i2lo/1e6, i2hi/1e6, i0/i1, i0/i2
}'
