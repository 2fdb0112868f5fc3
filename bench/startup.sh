#!/usr/bin/env bash
# Start-up time and memory of the editor's window beside a bare Qt Widgets
# window built the same way: from launching the process to its window being
# exposed on a real X server (Xvfb), median of RUNS launches each.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
PACKAGES=("${TEST_PACKAGES[@]}")
BUILD_DIR=build-bench
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Release)
source scripts/setup.sh

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
RUNS=${RUNS:-21}

# Prints "median-milliseconds median-KiB" for one probe.
measure() {
    local probe=$1 times=() sizes=() start shown rss
    for _ in $(seq "$RUNS"); do
        start=$(date +%s%N)
        read -r shown rss < <("$probe")
        times+=($(((shown - start) / 1000)))
        sizes+=("$rss")
    done
    local middle=$((RUNS / 2))
    printf '%s %s\n' \
        "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((middle + 1))p")" \
        "$(printf '%s\n' "${sizes[@]}" | sort -n | sed -n "$((middle + 1))p")"
}

"$BUILD_DIR/bench/startup_bare" >/dev/null # warm the file cache first
"$BUILD_DIR/bench/startup_varnic" >/dev/null
read -r bare_us bare_kib < <(measure "$BUILD_DIR/bench/startup_bare")
read -r ours_us ours_kib < <(measure "$BUILD_DIR/bench/startup_varnic")
awk -v bu="$bare_us" -v bk="$bare_kib" -v ou="$ours_us" -v ok="$ours_kib" -v runs="$RUNS" 'BEGIN {
    printf "start-up, median of %d launches   Varnic Codes   bare Qt window   ratio\n", runs
    printf "launch to window shown            %8.1f ms    %8.1f ms     %.2f\n", ou/1000, bu/1000, ou/bu
    printf "peak resident memory              %8.1f MiB   %8.1f MiB    %.2f\n", ok/1024, bk/1024, ok/bk
}'
