#!/usr/bin/env bash
# Installs what Kalvora needs on Debian 12 (only what is missing) and builds it into build/.
# With --hardening-packages it also installs clang and its sanitizer and fuzzer runtimes (for
# scripts/sanitize.sh and scripts/fuzz.sh) and stops there, building nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-translations-l10n libgl1-mesa-dev
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  googletest libgtest-dev libbenchmark-dev
  libopencv-dev opencv-doc libzxing-dev libpoppler-qt6-dev
  fonts-noto-cjk fonts-noto-color-emoji
  gstreamer1.0-plugins-base
  xvfb xauth imagemagick poppler-utils libx11-dev libxdamage-dev
  desktop-file-utils appstream librsvg2-bin lintian
)
if [[ ${1:-} == --hardening-packages ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ ${1:-} == --hardening-packages ]] && exit 0

# ccache: paths relative to the checkout, so a fresh clone elsewhere reuses earlier compilations.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build -j2
