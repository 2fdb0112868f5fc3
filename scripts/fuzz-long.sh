#!/usr/bin/env bash
# Runs every fuzzer for a long time each: an hour, or the seconds given
# (scripts/fuzz-long.sh 600), as many at once as there are cores
# (VARNIC_FUZZ_JOBS to set it). Each starts from its seed corpus in
# fuzz/corpus/NAME and what earlier long runs learned in
# build-fuzz/fuzz/long/NAME; afterwards the inputs that reach code the seeds
# do not are merged into the seed corpus (only those: it stays small),
# and each target's figures are printed: inputs run, inputs a second, the
# edges of code reached, and how many seeds it keeps.
#
# VARNIC_FUZZ_TARGETS="names clipboard" runs those only, in that order;
# VARNIC_FUZZ_RUNS=10000000 stops each target at that many inputs, if it
# gets there before its time is up. With --figures, it runs nothing and
# prints the figures of the last runs again.
#
# A crash or a broken rule stops its target; the input lands in
# build-fuzz/fuzz/artifacts/NAME/, to be kept in fuzz/regressions/NAME/ once
# mended, and the script ends non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
figuresOnly=0
if [ "${1:-}" = --figures ]; then
    figuresOnly=1
    shift
fi
seconds=${1:-3600}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz-long.sh [--figures] [SECONDS]   (an hour by default)" >&2
    exit 2
fi
jobs=${VARNIC_FUZZ_JOBS:-$(nproc)}
most=${VARNIC_FUZZ_RUNS:--1}

# Built as scripts/fuzz.sh builds them; the figures alone need no build.
BUILD_DIR=build-fuzz
fuzz=$BUILD_DIR/fuzz
if [ "$figuresOnly" = 1 ]; then
    if [ ! -f "$fuzz/targets.txt" ]; then
        echo "no long run has been made here yet" >&2
        exit 1
    fi
else
    source scripts/packages.sh
    PACKAGES=("${FUZZ_PACKAGES[@]}")
    CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVARNIC_FUZZ=ON)
    source scripts/setup.sh
fi

mapfile -t targets <"$fuzz/targets.txt"
if [ -n "${VARNIC_FUZZ_TARGETS:-}" ]; then
    # In the order given: the longest first keeps the cores busy to the end.
    wanted=()
    for name in $VARNIC_FUZZ_TARGETS; do
        wanted+=("$(grep -E "^$name " "$fuzz/targets.txt")") || {
            echo "no fuzz target named $name" >&2
            exit 2
        }
    done
    targets=("${wanted[@]}")
fi

# One target: run it, then merge what it found new into the seeds.
run() {
    local name=$1 max_len=$2
    local learned=$fuzz/long/$name artifacts=$fuzz/artifacts/$name/ log=$fuzz/long/$name.log
    mkdir -p "$learned" "$artifacts"
    local status=0
    "$fuzz/${name}_fuzz" -max_total_time="$seconds" -runs="$most" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$learned" "fuzz/corpus/$name" >"$log" 2>&1 || status=$?
    # Edges only, not how often each is taken: the seeds stay a few hundred
    # short inputs at most.
    "$fuzz/${name}_fuzz" -merge=1 -use_counters=0 -max_len="$max_len" -rss_limit_mb=2048 \
        "fuzz/corpus/$name" "$learned" >"$log.merge" 2>&1 || status=$?
    return $status
}

pids=()
names=()
failed=0
for line in "${targets[@]}"; do
    read -r name max_len <<<"$line"
    names+=("$name")
    [ "$figuresOnly" = 1 ] && continue
    run "$name" "$max_len" &
    pids+=($!)
    # No more at once than there are cores.
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || failed=1
    done
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done

printf '%-12s %12s %10s %8s %8s\n' target inputs 'a second' edges seeds
for name in "${names[@]}"; do
    log=$fuzz/long/$name.log
    if [ ! -f "$log" ]; then
        printf '%-12s %12s\n' "$name" 'not run'
        continue
    fi
    runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
    # As libFuzzer counts it, over the time the target ran.
    rate=$(awk '/^stat::average_exec_per_sec:/ { print $2 }' "$log")
    edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    seeds=$(find "fuzz/corpus/$name" -type f | wc -l)
    printf '%-12s %12s %10s %8s %8s\n' "$name" "${runs:-?}" "${rate:-?}" \
        "${edges:-?}" "$seeds"
    if grep -q 'broken:\|ERROR: libFuzzer\|ERROR: AddressSanitizer' "$log"; then
        echo "  $name stopped on an input: see $log and $fuzz/artifacts/$name/" >&2
    fi
done
exit $failed
