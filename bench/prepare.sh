# What every benchmark script does first: install what is missing and build
# the benchmarks in Release, in build-bench; and the median they report.
# Sourced from the project's root.
source scripts/packages.sh
PACKAGES=("${TEST_PACKAGES[@]}")
BUILD_DIR=build-bench
CMAKE_ARGS=(-DCMAKE_BUILD_TYPE=Release)
source scripts/setup.sh

# The median of the numbers on the standard input, one a line.
median() { sort -n | awk 'NF { v[++n] = $1 } END { if (n > 0) print v[int((n + 1) / 2)] }'; }
