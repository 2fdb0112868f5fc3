#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test: the unit and window suites, the same again built with AddressSanitizer
# and UndefinedBehaviorSanitizer, the end-to-end test in a real X server, and
# a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-liberation
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool e2fsprogs
          clang libclang-rt-14-dev)
export QT_QPA_PLATFORM=offscreen

BUILD_DIR=build-test
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNIC_WERROR=ON)
source scripts/setup.sh
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)")

scripts/sanitize.sh
scripts/fuzz.sh
