#!/usr/bin/env bash
# Installs the built Kalvora into a staging folder (DESTDIR) and checks the installed tree: exactly
# the expected files, a valid menu entry and software-centre data, icons of the right sizes, a
# readable manual page, and an installed program that runs and leaves the menu to its own entry.
# Usage: install_tree_test.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$1
version=$2
source=$3
id=cn.kalvora.Kalvora

stage=$(mktemp -d)
program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
    rm -rf "$stage"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >"$stage/install.log" ||
    fail "cmake --install: $(cat "$stage/install.log")"
usr="$stage/root/usr"

# Exactly these files, nothing more (no headers or test programs): the command, its four loadable
# parts (the windows, the sound player, the voice and the PDF writer) and the desktop data.
parts=$(cmake -LA -N "$build" 2>/dev/null | sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p')
expected=(
    bin/kalvora
    "${parts:-lib}/kalvora/kalvora-windows.so"
    "${parts:-lib}/kalvora/kalvora-pdf.so"
    "${parts:-lib}/kalvora/kalvora-mark.so"
    "${parts:-lib}/kalvora/kalvora-sound.so"
    "${parts:-lib}/kalvora/kalvora-speech.so"
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/kalvora.1.gz
    share/doc/kalvora/copyright
    share/doc/kalvora/changelog.gz
    share/kalvora/home.html
    share/kalvora/marking/digit_model.yml.gz
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . -type f | sed 's|^\./||' | sort) ||
    fail "installed files differ from the expected list (< expected, > installed)"
[[ -x $usr/bin/kalvora ]] || fail "bin/kalvora is not executable"

# The menu entry and the software-centre data pass their validators; the entry starts the
# installed program by name and names the installed icon; the data names the entry and the version.
desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
entry=$(cat "$usr/share/applications/$id.desktop")
grep -qx 'Exec=kalvora' <<<"$entry" || fail "the entry does not start kalvora from the PATH"
grep -qx "Icon=$id" <<<"$entry" || fail "the entry does not name the installed icon"
metainfo=$(cat "$usr/share/metainfo/$id.metainfo.xml")
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" <<<"$metainfo" ||
    fail "the metainfo does not launch the installed entry"
grep -q "<release version=\"$version\"" <<<"$metainfo" || fail "the metainfo lacks release $version"
grep -q '<content_rating type="oars-1.1"' <<<"$metainfo" || fail "the metainfo lacks a content rating"
# Every screenshot is a picture of the README's gallery, at the address the build was given for
# it; without one the metainfo names no web address at all.
shot_url=$(cmake -LA -N "$build" 2>/dev/null | sed -n 's/^KALVORA_GALLERY_URL:STRING=//p')
shots=$(grep -o '<image>[^<]*</image>' <<<"$metainfo" | sed 's|<image>||; s|</image>||' || true)
if [[ -n $shot_url ]]; then
    [[ -n $shots ]] || fail "the metainfo has no screenshots"
else
    addresses=$(grep -oE 'https?://[^<" ]+' <<<"$metainfo" || true)
    [[ -z $addresses ]] || fail "the metainfo names addresses nobody gave it: $addresses"
fi
for shot in $shots; do
    [[ $shot == "$shot_url"/* ]] || fail "screenshot $shot is not under $shot_url"
    [[ -f $source/docs/gallery/${shot##*/} ]] || fail "screenshot $shot is not in docs/gallery"
done
# It tells what Kalvora has now, in English and in Chinese, with notes for this release.
for feature in 'eleven windows' '17 kinds' '69 kinds' 'class set' 'Games' 'Fraction' 'Branch problems' \
    'progress chart' 'mistake book' 'weekly report' '十一个每日练习窗口' '错题本' '进步图' '分支题'; do
    grep -q "$feature" <<<"$metainfo" || fail "the metainfo does not mention $feature"
done
grep -qz "<release version=\"$version\"[^>]*>[[:space:]]*<description>" <<<"$metainfo" ||
    fail "release $version has no notes"
grep -q '@' <<<"$(grep -v '^<?xml' <<<"$metainfo")" && fail "the metainfo has an unfilled @VALUE@"

# The home page the main menu opens tells the version, how the program is updated and where the
# children's files live; no file installed names an address of a domain the project does not own.
home=$(cat "$usr/share/kalvora/home.html")
grep -q "$version" <<<"$home" || fail "the home page does not tell version $version"
for words in 'apt upgrade' '孩子的资料在哪里' '.local/share/Kalvora/profiles'; do
    grep -qF "$words" <<<"$home" || fail "the home page does not mention $words"
done
grep -rlF 'kalvora.cn' "$usr" "$source/packaging" "$source/src" && fail "a made-up address is left in the package"

# Each bitmap icon is a PNG of its folder's size (width and height from the PNG header).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in "${sizes[@]}"; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
    [[ $(png_size "$png") == "${size}x${size}" ]] || fail "$png is $(png_size "$png"), not ${size}x${size}"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is not SVG"

# The manual page unpacks, carries the version and documents the commands.
man_page=$(gzip -dc "$usr/share/man/man1/kalvora.1.gz") || fail "the manual page does not unpack"
grep -q "^\.TH KALVORA 1 .*Kalvora $version" <<<"$man_page" || fail "the manual page lacks its title line"
for word in version snapshot tour exam paper KALVORA_HOME; do
    grep -q -- "$word" <<<"$man_page" || fail "the manual page does not mention $word"
done

# The installed program runs from elsewhere, with an empty data folder of its own.
cd "$stage"
export KALVORA_HOME="$stage/home/data" XDG_DATA_HOME="$stage/home/xdg" HOME="$stage/home"
mkdir -p "$HOME"
[[ $("$usr/bin/kalvora" --version) == "kalvora $version" ]] || fail "--version says: $("$usr/bin/kalvora" --version)"
list=$("$usr/bin/kalvora" paper --list) || fail "paper --list failed"
[[ -n $list ]] || fail "paper --list printed nothing"
bad=$(grep -cvP '^(common|extended|word)\t[0-9]+\t.+$' <<<"$list" || true)
[[ $bad -eq 0 ]] || fail "paper --list has $bad malformed lines"
for list_name in common extended word; do
    grep -q "^$list_name"$'\t' <<<"$list" || fail "paper --list has no $list_name entries"
done
# A PDF paper loads the installed PDF writer.
"$usr/bin/kalvora" paper common 0 --seed 1 --pdf "$stage/paper.pdf" >"$stage/pdf.log" 2>&1 ||
    fail "paper --pdf failed: $(cat "$stage/pdf.log")"
[[ $(head -c 5 "$stage/paper.pdf") == "%PDF-" ]] || fail "paper --pdf wrote no PDF"

# Started with its windows, the installed program makes its data folder (the sounds), opens every
# window once from its installed parts (the tour) and adds no menu entry of its own: the installed
# one is there already. The menu entry step runs right after the sounds are written, at the main
# menu's first frame, long before the tour has been through every window.
QT_QPA_PLATFORM=offscreen "$usr/bin/kalvora" --tour >"$stage/run.log" 2>&1 &
program_pid=$!
for _ in $(seq 1 3000); do
    grep -qx 'tour done' "$stage/run.log" && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended during its tour: $(cat "$stage/run.log")"
    sleep 0.1
done
grep -qx 'tour done' "$stage/run.log" || fail "the tour of the windows did not end within 300 s"
[[ -f $KALVORA_HOME/sound/win.wav ]] || fail "the program did not prepare its data folder"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after its tour: $(cat "$stage/run.log")"
[[ ! -e $XDG_DATA_HOME/applications ]] || fail "the installed program wrote a menu entry: $(ls -R "$XDG_DATA_HOME")"
[[ ! -e $XDG_DATA_HOME/icons ]] || fail "the installed program wrote an icon"
echo "installed tree of kalvora $version is complete"
