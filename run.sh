#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
PACKAGES=("${EDITOR_PACKAGES[@]}")
BUILD_DIR=build
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Release -DVARNIC_TESTS=OFF)
source scripts/setup.sh
exec "$BUILD_DIR/VarnicCodes"
