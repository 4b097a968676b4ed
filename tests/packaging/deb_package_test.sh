#!/usr/bin/env bash
# Builds the Debian package with cpack into a scratch folder and checks its name, its control
# fields (Qt libraries, fonts and Qt's translations among the dependencies), its contents, and
# that Debian's package checker lintian finds nothing to say about it.
# Usage: deb_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
id=cn.kalvora.Kalvora

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB -B "$scratch" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$scratch/kalvora_${version}_${arch}.deb"
[[ -f $deb ]] || fail "no $deb; cpack made: $(ls "$scratch")"

[[ $(dpkg-deb -f "$deb" Package) == kalvora ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
[[ $(dpkg-deb -f "$deb" Architecture) == "$arch" ]] || fail "package architecture"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no maintainer"
description=$(dpkg-deb -f "$deb" Description)
grep -q '^arithmetic practice for primary-school children$' <<<"$description" || fail "summary: $description"
grep -q 'Chinese interface: daily drills' <<<"$description" || fail "long description: $description"
grep -q ';' <<<"$description" && fail "the description has list separators in it: $description"
depends=$(dpkg-deb -f "$deb" Depends)
# Every dependency by its name, without version limits.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6printsupport6 \
    fonts-noto-cjk fonts-noto-color-emoji qt6-translations-l10n \
    libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng; do
    grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done

# The package holds the installed tree under /usr, with the program stripped of its symbols.
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
parts=$(cmake -LA -N "$build" 2>/dev/null | sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p')
for path in ./usr/bin/kalvora "./usr/${parts:-lib}/kalvora/kalvora-windows.so" "./usr/${parts:-lib}/kalvora/kalvora-pdf.so" \
    "./usr/${parts:-lib}/kalvora/kalvora-sound.so" "./usr/${parts:-lib}/kalvora/kalvora-speech.so" \
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/48x48/apps/$id.png \
    ./usr/share/man/man1/kalvora.1.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
dpkg-deb -x "$deb" "$scratch/unpacked"
sections=$(readelf -S -W "$scratch/unpacked/usr/bin/kalvora") || fail "the packaged program is not an ELF file"
grep -q '\.symtab' <<<"$sections" && fail "the packaged program is not stripped"

# The parts are loaded by path, so the package runs no ldconfig (nor any other maintainer script).
dpkg-deb -e "$deb" "$scratch/control"
for script in preinst postinst prerm postrm; do
    [[ ! -e $scratch/control/$script ]] || fail "the package has a $script: $(cat "$scratch/control/$script")"
done
# The copyright file in Debian's machine-readable format, and the changelog of a native package.
copyright="$scratch/unpacked/usr/share/doc/kalvora/copyright"
[[ -f $copyright ]] || fail "the package has no copyright file"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
    fail "the copyright file is not in the machine-readable format"
changelog=$(gzip -dc "$scratch/unpacked/usr/share/doc/kalvora/changelog.gz") || fail "no changelog.gz"
grep -q "^kalvora ($version) " <<<"$changelog" || fail "the changelog does not start with $version: $changelog"
# The extended description fits Debian's 80 columns.
long=$(dpkg-deb -f "$deb" Description | awk 'NR > 1 && length($0) > 80')
[[ -z $long ]] || fail "description lines longer than 80 characters: $long"

# Debian's own checker: no error and no warning. (Its complaint about running as root goes to
# standard error; the findings come on standard output.)
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
findings=$(lintian --fail-on error,warning "$deb" 2>"$scratch/lintian.err") ||
    fail "lintian failed: $findings $(cat "$scratch/lintian.err")"
[[ -z $findings ]] || fail "lintian: $findings"
echo "$(basename "$deb"): $depends"
