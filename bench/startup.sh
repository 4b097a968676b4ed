#!/usr/bin/env bash
# How fast Kalvora starts and how much memory it holds, measured on a private X server:
#   bash bench/startup.sh [RUNS]        (7 runs of each kind by default)
# RUNS start-ups of a new user: fresh data and cache folders ("first start"); RUNS with a fresh data
# folder but the pictures kept in the cache folder by an earlier start ("later start"); RUNS tours of every window, and the command line's time per process; then a table of the
# median, minimum and maximum of every figure. The settled main menu is kept as a PNG to look at.
#   bash bench/startup.sh idle [ROUNDS] [PROGRAM...]
# only the CPU time the main menu takes in 30 s after its window is mapped, fresh folders each time;
# given several programs (say an older build kept aside), each round runs each of them in turn, so
# a machine busy with other work weighs on all of them alike.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=all
if [[ ${1:-} == idle ]]; then
  mode=idle
  shift
fi
runs=${1:-7}
if ! [[ $runs =~ ^[1-9][0-9]*$ ]] || ((runs > 100)); then
  echo "usage: bash bench/startup.sh [RUNS]   (RUNS from 1 to 100, 7 by default)" >&2
  echo "       bash bench/startup.sh idle [ROUNDS] [PROGRAM...]" >&2
  exit 2
fi
(($# == 0)) || shift
idle_programs=("$@")

installed() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || return 1
  done
}

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [[ ! -f build/CMakeCache.txt ]] || ! installed xvfb libx11-dev libxdamage-dev; then
  bash scripts/setup.sh
fi
# A build folder configured before the probe existed (or without the X11 headers) learns of it now.
if [[ $mode == idle ]]; then
  ((${#idle_programs[@]} > 0)) || cmake --build build -j2 --target kalvora >/dev/null
else
  [[ -x build/bench/startup_probe ]] || cmake -S . -B build >/dev/null
  cmake --build build -j2 --target kalvora startup_probe startup_floor >/dev/null
fi

kalvora=$PWD/build/src/app/kalvora
probe=$PWD/build/bench/startup_probe
floor=$PWD/build/bench/startup_floor
pictures=$PWD/build/startup
mkdir -p "$pictures"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalvora-startup.XXXXXX")
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [[ -s $tmp/display ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "bench/startup.sh: Xvfb did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
[[ -s $tmp/display ]] || { echo "bench/startup.sh: Xvfb gave no display within 10 s" >&2; exit 1; }
display=:$(head -n 1 "$tmp/display")

# A new, empty home for one session: the XDG folders and Kalvora's data folder inside it.
new_home() {
  local home
  home=$(mktemp -d "$tmp/home.XXXXXX")
  mkdir -m 700 "$home/runtime"
  echo "$home"
}

# Runs a command as a user with the home $1 would, on the private display; the cache folder is the
# home's own unless $cache names a shared one.
cache=
in_session() {
  local home=$1
  shift
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" HOME="$home" \
    XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="${cache:-$home/.cache}" \
    XDG_RUNTIME_DIR="$home/runtime" KALVORA_HOME="$home/kalvora" "$@"
}

# One measured start: appends each figure of the probe's line to $tmp/SERIES.NAME. A tour returns 3
# when the program does not know --tour (it exits with status 2); any other failure ends the script.
measure() {
  local series=$1 home=$2
  shift 2
  local line word
  if ! line=$(in_session "$home" "$probe" "$@" 2>"$tmp/run.err"); then
    if [[ $series == tour ]] && grep -q "exit status 2$" "$tmp/run.err"; then
      return 3
    fi
    echo >&2
    echo "bench/startup.sh: a $series run failed:" >&2
    tail -n 20 "$tmp/run.err" >&2
    exit 1
  fi
  for word in $line; do
    echo "${word#*=}" >>"$tmp/$series.${word%%=*}"
  done
}

progress() { printf '%s' "$*" >&2; }

# The process of a program started in the background by in_session: the first of it and its
# descendants whose name is $2.
process_named() { # ROOT NAME
  local pid=$1 name=$2 child
  for ((i = 0; i < 4; i++)); do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$name" ]] && { echo "$pid"; return 0; }
    child=$(pgrep -P "$pid" | head -n 1) || return 1
    pid=$child
  done
  return 1
}
# Waits until the file holds a line starting with $2 (at most 60 s) and prints its value.
wait_value() { # FILE NAME
  local value
  for ((i = 0; i < 600; i++)); do
    value=$(sed -n "s/^$2=//p" "$1" 2>/dev/null | head -n 1)
    [[ -n $value ]] && { echo "$value"; return 0; }
    sleep 0.1
  done
  return 1
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# median, minimum and maximum of the numbers in a file, each multiplied by $2, with $3 decimals.
stats() {
  local file=$1 scale=${2:-1} decimals=${3:-1}
  [[ -f $file ]] || { echo "n/a n/a n/a"; return; }
  grep -E '^[0-9.]+$' "$file" | LC_ALL=C sort -g | LC_ALL=C awk -v scale="$scale" -v d="$decimals" '
    { v[NR] = $1 * scale }
    END {
      if (NR == 0) { print "n/a n/a n/a"; exit }
      median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.*f %.*f %.*f\n", d, median, d, v[1], d, v[NR]
    }'
}

# The CPU ticks (user + system) a process spends in 30 seconds left alone.
idle_ticks() {
  local before after
  before=$(cpu_ticks "$1")
  sleep 30
  after=$(cpu_ticks "$1")
  echo "$((after - before))"
}

row() { # GROUP FIGURE MEDIAN MIN MAX
  printf '%-13s %-32s %9s %9s %9s\n' "$@"
}

stats_row() { # GROUP FIGURE FILE [SCALE [DECIMALS]]
  local median min max
  read -r median min max < <(stats "$3" "${4:-1}" "${5:-1}")
  row "$1" "$2" "$median" "$min" "$max"
}

# Waits until the display shows a window titled $1 (at most 60 s).
wait_mapped() { # TITLE
  for ((i = 0; i < 600; i++)); do
    xwininfo -display "$display" -root -tree 2>/dev/null | grep -qF "\"$1\":" && return 0
    sleep 0.1
  done
  return 1
}

if [[ $mode == idle ]]; then
  ((${#idle_programs[@]} > 0)) || idle_programs=("$PWD/build/src/app/kalvora")
  tick_s=$(LC_ALL=C awk "BEGIN { print 1 / $(getconf CLK_TCK) }")
  echo "CPU (user + system) in 30 s idle at the main menu, $runs round(s), programs in turn each round"
  for ((run = 1; run <= runs; run++)); do
    for ((n = 0; n < ${#idle_programs[@]}; n++)); do
      program=${idle_programs[n]}
      home=$(new_home)
      in_session "$home" "$program" >/dev/null 2>"$home/err" &
      root=$!
      wait_mapped Kalvora || { echo "bench/startup.sh: $program mapped no window" >&2; exit 1; }
      pid=$(process_named "$root" "$(basename "$program")")
      ticks=$(idle_ticks "$pid")
      echo "$ticks" >>"$tmp/idle.$n"
      kill "$pid"
      wait "$root" 2>/dev/null || true
      LC_ALL=C awk -v r="$run" -v p="$program" -v t="$ticks" -v s="$tick_s" \
        'BEGIN { printf "round %d  %-48s %6.2f s\n", r, p, t * s }'
    done
  done
  row "" "" median min max
  for ((n = 0; n < ${#idle_programs[@]}; n++)); do
    stats_row "" "$(basename "$(dirname "${idle_programs[n]}")")/$(basename "${idle_programs[n]}") (s)" \
      "$tmp/idle.$n" "$tick_s" 2
  done
  exit 0
fi


progress "floor:"
for ((run = 1; run <= runs; run++)); do
  measure floor "$(new_home)" -- "$floor"
  progress " $run"
done
progress $'\n'"first start:"
for ((run = 1; run <= runs; run++)); do
  home=$(new_home)
  picture=()
  ((run > 1)) || picture=(--png "$pictures/main-menu.png")
  measure first "$home" "${picture[@]}" -- "$kalvora"
  progress " $run"
done
progress $'\n'"later start:"
cache=$tmp/shared-cache
measure warm-up "$(new_home)" -- "$kalvora"
for ((run = 1; run <= runs; run++)); do
  measure later "$(new_home)" -- "$kalvora"
  progress " $run"
done
progress $'\n'"tour:"
tour=yes
for ((run = 1; run <= runs; run++)); do
  picture=()
  ((run > 1)) || picture=(--png "$pictures/after-tour.png")
  status=0
  measure tour "$(new_home)" --settle 3 --wait-line "tour done" "${picture[@]}" -- "$kalvora" --tour || status=$?
  if ((status == 3)); then
    tour=no
    progress " not available"
    break
  fi
  progress " $run"
done
# A first start with its stall watch on: the longest the windows' thread did not answer in its
# first five seconds, then the CPU time it takes in 30 s idle at the main menu. Another first start
# under strace counts its disk syncs (strace slows it, so it is timed apart).
has_strace=yes
command -v strace >/dev/null || has_strace=no
progress $'\n'"stalls, idle and disk syncs:"
for ((run = 1; run <= runs; run++)); do
  home=$(new_home)
  in_session "$home" env KALVORA_STALL_PROBE=1 "$kalvora" >/dev/null 2>"$home/err" &
  root=$!
  stall=$(wait_value "$home/err" stall_max_ms) || { echo "bench/startup.sh: no stall figure" >&2; exit 1; }
  echo "$stall" >>"$tmp/quiet.stall_ms"
  pid=$(process_named "$root" kalvora)
  idle_ticks "$pid" >>"$tmp/quiet.idle_ticks"
  kill "$pid"
  wait "$root" 2>/dev/null || true
  if [[ $has_strace == yes ]]; then
    home=$(new_home)
    in_session "$home" env KALVORA_STALL_PROBE=1 strace -f -c -o "$home/syncs" -e trace=fsync,fdatasync \
      "$kalvora" >/dev/null 2>"$home/err" &
    root=$!
    wait_value "$home/err" stall_max_ms >/dev/null || { echo "bench/startup.sh: strace run failed" >&2; exit 1; }
    kill "$(process_named "$root" kalvora)"
    wait "$root" 2>/dev/null || true
    awk '$NF == "fsync" || $NF == "fdatasync" { n += $4 } END { print n + 0 }' "$home/syncs" >>"$tmp/quiet.syncs"
  fi
  progress " $run"
done
progress $'\n'"command line:"
cli_home=$(new_home)
cli() { # NAME COUNT ARGS...
  local name=$1 count=$2
  shift 2
  in_session "$cli_home" env -u DISPLAY "$probe" --processes "$count" -- "$@" >"$tmp/cli.$name"
  progress " $name"
}
cli paper 50 "$kalvora" paper common 0
cli version 50 "$kalvora" --version
cli pdf 20 "$kalvora" paper common 0 --pdf "$tmp/x.pdf"
cli true 50 /bin/true
progress $'\n\n'

kib_to_mib=$(LC_ALL=C awk 'BEGIN { print 1 / 1024 }')
plural=s
((runs > 1)) || plural=
echo "Kalvora start-up, $runs run$plural of each kind, on Xvfb 1280x1024x24 (times from the start of the process)"
row "" "" median min max
stats_row "floor" "window mapped (ms)" "$tmp/floor.mapped_ms"
stats_row "" "full content (ms)" "$tmp/floor.full_ms"
for series in first later; do
  label="first start"
  [[ $series == later ]] && label="later start"
  stats_row "$label" "window mapped (ms)" "$tmp/$series.mapped_ms"
  stats_row "" "first frame (ms)" "$tmp/$series.first_frame_ms"
  stats_row "" "full content (ms)" "$tmp/$series.full_ms"
  stats_row "" "RSS at the main menu (MiB)" "$tmp/$series.rss_kib" "$kib_to_mib"
  stats_row "" "moving pixels (%)" "$tmp/$series.moving_pct"
done
# The first start against the floor, median against median (targets: mapped 1.2, usable 1.5).
ratio() { # FIGURE
  local ours theirs
  read -r ours _ < <(stats "$tmp/first.$1")
  read -r theirs _ < <(stats "$tmp/floor.$1")
  LC_ALL=C awk -v a="$ours" -v b="$theirs" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'
}
row "first/floor" "mapped (x floor, median)" "$(ratio mapped_ms)" "" ""
row "" "usable, full content (x floor)" "$(ratio full_ms)" "" ""
stats_row "first start" "longest stall in 5 s (ms)" "$tmp/quiet.stall_ms"
stats_row "" "CPU in 30 s idle at menu (s)" "$tmp/quiet.idle_ticks" "$(LC_ALL=C awk "BEGIN { print 1 / $(getconf CLK_TCK) }")"
if [[ $has_strace == yes ]]; then
  stats_row "" "disk syncs (fsync, fdatasync)" "$tmp/quiet.syncs"
else
  echo "disk syncs: strace is not installed (apt-get install strace)"
fi
if [[ $tour == yes ]]; then
  stats_row "tour" "RSS after a tour (MiB)" "$tmp/tour.rss_kib" "$kib_to_mib"
else
  echo "tour: not available"
fi
for entry in "paper:paper common 0" "version:--version" "pdf:paper common 0 --pdf" "true:/bin/true, the floor"; do
  name=${entry%%:*}
  read -r median min max < <(sed -E 's/[a-z_]+=//g' "$tmp/cli.$name" |
    LC_ALL=C awk '{ printf "%.1f %.1f %.1f\n", $1, $2, $3 }')
  group=""
  [[ $name == paper ]] && group="command line"
  row "$group" "${entry#*:} (ms/process)" "$median" "$min" "$max"
done
echo
if [[ $tour == yes ]]; then
  echo "Settled pictures: $pictures/main-menu.png $pictures/after-tour.png"
else
  echo "Settled picture: $pictures/main-menu.png"
fi
