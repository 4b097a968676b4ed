#!/usr/bin/env bash
# Trains the handwritten-digit recogniser on Debian's digit sheet (package opencv-doc) and writes the
# model the marker ships, share/kalvora/marking/digit_model.yml.gz. Seeded: a run gives the same model.
# Pass --candidates to also train and score the other classifiers that were considered.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build -j2 --target train_digits
mkdir -p share/kalvora/marking
build/src/marking/train_digits "$@" share/kalvora/marking/digit_model.yml.gz
