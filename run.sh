#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")"
PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-liberation)
BUILD_DIR=build
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Release -DVARNIC_TESTS=OFF)
source scripts/setup.sh
exec "$BUILD_DIR/VarnicCodes"
