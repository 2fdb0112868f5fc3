# What every benchmark script does first: install what is missing and build
# the benchmarks in Release, in build-bench. Sourced from the project's root.
source scripts/packages.sh
PACKAGES=("${TEST_PACKAGES[@]}")
BUILD_DIR=build-bench
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Release)
source scripts/setup.sh
