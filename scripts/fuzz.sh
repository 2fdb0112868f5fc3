#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a short, bounded time,
# from its seed corpus: 30 s, or VARNIC_FUZZ_SECONDS for this run
# (VARNIC_FUZZ_SECONDS=600 runs each ten minutes; scripts/fuzz-long.sh runs
# them for an hour each and keeps what they learn). Exits non-zero when a
# fuzzer finds a crash or a broken rule; the input lands in
# build-fuzz/fuzz/artifacts/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VARNIC_FUZZ_SECONDS:-30}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "VARNIC_FUZZ_SECONDS must be a whole number of seconds, not '$seconds'" >&2
    exit 2
fi
source scripts/packages.sh
PACKAGES=("${FUZZ_PACKAGES[@]}")
BUILD_DIR=build-fuzz
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVARNIC_FUZZ=ON
            "-DVARNIC_FUZZ_SECONDS=$seconds")
source scripts/setup.sh

# setup.sh configures a new build folder only, and a time set for an earlier
# run must not stay: test.sh runs this too and expects the short one.
if ! grep -qx "VARNIC_FUZZ_SECONDS:STRING=$seconds" "$BUILD_DIR/CMakeCache.txt"; then
    cmake "$BUILD_DIR" "-DVARNIC_FUZZ_SECONDS=$seconds" >/dev/null
fi

# Testing is switched on in fuzz/ alone, so that is where ctest looks. One
# fuzzer at a time, each with a core to itself.
ctest --test-dir "$BUILD_DIR/fuzz" --output-on-failure -j1

# How much each fuzzer did, from libFuzzer's closing statistics.
awk '/^[0-9]+\/[0-9]+ Test: fuzz_/ { name = $3 }
     /^stat::number_of_executed_units:/ { print name ": " $2 " inputs run" }' \
    "$BUILD_DIR/fuzz/Testing/Temporary/LastTest.log"
