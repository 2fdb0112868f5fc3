#!/usr/bin/env bash
# The test suites built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Builds everything in build-asan with g++ (Debug, warnings as errors) and runs
# the tests there; any sanitizer report fails its test, and so this script.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

source scripts/packages.sh
PACKAGES=("${TEST_PACKAGES[@]}")
BUILD_DIR=build-asan
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++
            -DVARNIC_SANITIZE=ON -DVARNIC_WERROR=ON)
source scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
# Every report stops the program with a failing exit code. Leaks are checked
# at exit; stack use after return and the order of static initialisation are
# checked beyond the defaults. strict_string_checks stays off: it reads a
# string given to strndup up to its terminator, past the length it was given,
# and so flags libxkbcommon-x11, which lawfully copies a counted, unterminated
# name that way when the program starts under X.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0

# Left out:
#  - e2e: the end-to-end test drives the separately built release program,
#    which carries no sanitizer, so running it here checks nothing more.
#  - install_layout and debian_package: they install and package the
#    program and look at the files; a sanitized build adds nothing to what
#    the main suite already checks, and is no program to package.
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" -E 'e2e|^install_layout$|^debian_package$'
