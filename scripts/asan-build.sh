#!/usr/bin/env bash
# Configures (once) and builds build-asan/: every target under AddressSanitizer and
# UndefinedBehaviorSanitizer with clang, plus the fuzz targets. Extra arguments go to the build
# (e.g. --target fuzz_answer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --hardening-packages
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [[ ! -f build-asan/CMakeCache.txt ]]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DKALVORA_SANITIZE=ON -DKALVORA_FUZZ=ON -DKALVORA_BENCH=OFF
fi
cmake --build build-asan -j2 "$@"
