#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a short, bounded time.
set -euo pipefail
