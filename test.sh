#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-liberation
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
BUILD_DIR=build-test
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNIC_WERROR=ON)
source scripts/setup.sh
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
