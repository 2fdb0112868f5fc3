#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds in
# a build folder. Sourced by run.sh and test.sh with:
#   PACKAGES  - the packages this command needs
#   BUILD_DIR - the build folder
#   CMAKE_ARGS - extra configure arguments (an array)
set -euo pipefail

missing=()
for package in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
    else
        echo "These Debian packages are missing. Install them as root, then run this again:"
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Reconfigure only when the build folder is new; later runs build incrementally.
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$BUILD_DIR" -G Ninja "${CMAKE_ARGS[@]}"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
