#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test: the unit and window suites with the end-to-end test in a real X
# server, the same suites built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
PACKAGES=("${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}")
export QT_QPA_PLATFORM=offscreen

BUILD_DIR=build-test
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNIC_WERROR=ON)
source scripts/setup.sh

summaries=$(mktemp)
trap 'rm -f "$summaries"' EXIT
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)") | tee -a "$summaries"
scripts/sanitize.sh | tee -a "$summaries"
scripts/fuzz.sh | tee -a "$summaries"

# One line for the three runs together.
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "all suites: %d passed, %d failed\n", total - failed, failed }' "$summaries"
