#!/usr/bin/env bash
# The test suites built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
