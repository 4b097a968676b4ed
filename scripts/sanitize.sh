#!/usr/bin/env bash
# Runs the whole test suite (the UI monkey included) under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-asan/. Extra arguments go to ctest (e.g. -R core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/asan-build.sh
source scripts/sanitizer-env.sh
cd build-asan
ctest --output-on-failure -j2 "$@"
