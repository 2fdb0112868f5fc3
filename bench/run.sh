#!/usr/bin/env bash
# Builds the benchmarks in Release (in build-bench) and runs every one of
# them: five runs each, reported as mean, median and spread. Arguments go to
# the benchmark program, e.g. --benchmark_filter=File.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh
exec "$BUILD_DIR/bench/varnic_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
