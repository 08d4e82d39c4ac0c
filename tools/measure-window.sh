#!/usr/bin/env bash
# The window's cost on an X server with no screen (Xvfb), each figure beside a minimal SDL2
# window's (tools/minimal-window.cpp, on the game's own drawing path: the software renderer into
# the window's buffer) taken in the same run. Every figure is min / median / max of RUNS runs.
#
#   first picture   process start to the first picture on screen, warm (files in the page cache)
#                   and cold (every file the program had mapped at its first picture in a warm run
#                   (the binary, the loader, each library), the game's fonts and its saved game
#                   dropped from the page cache first, by tools/page-cache.c; pages another
#                   running program maps stay, and their share is printed); with QUIZ_TIMING the
#                   game's own split of the same runs (main entered, SDL's video, the window,
#                   the store, the scene, the first frame and draw);
#   idle            CPU as a share of one core on the start view, heap allocations a second, and
#                   wake-ups a second (the voluntary context switches of all the game's threads);
#   countdown       the same with a question's countdown running, beside the minimal window
#                   redrawing ten times a second (the rate at which the countdown's label changes);
#   memory          resident memory (VmRSS) at 800 x 900 and at 1080 x 1920 after 50, 200 and
#                   ANSWERS answers played by keys, beside the minimal window at the same size
#                   (the game's RUNS runs play at once, each on an X server of its own).
#
#   tools/measure-window.sh [--runs N] [--answers N] [--seconds S] [--only first|cpu|memory]
#                           [--quiz PROGRAM]  (default build/quiz)
#                           [--sizes "WxH ..."]  (memory's window sizes; default "800x900 1080x1920")
# Needs the normal build (build/quiz), Xvfb and xdotool (both in the quiz script's packages).
# CPU is read from /proc/PID/task/*/schedstat; allocations by tools/alloc-count.c, preloaded,
# which writes its count only when asked (SIGUSR2), so it adds no wake-ups of its own.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

runs=3 answers=1000 secs=10 only= quiz=build/quiz sizes="800x900 1080x1920"
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --answers) answers=$2; shift 2 ;;
    --seconds) secs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --quiz) quiz=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    *) echo "measure-window: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$quiz" ] || { echo "measure-window: build the game first (./quiz test or cmake --build build)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -shared -fPIC -o "$work/alloc-count.so" tools/alloc-count.c -lpthread
cc -O2 -o "$work/page-cache" tools/page-cache.c
c++ -O2 -o "$work/minimal-window" tools/minimal-window.cpp $(pkg-config --cflags --libs sdl2)
minimal=$work/minimal-window

display=:$((90 + RANDOM % 500))
# -noreset: a desktop's X server lives on between programs. Without it the server resets as its
# last client leaves, and the next program measured waits some 15 ms for that reset.
Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

# min / median / max of the numbers on standard input.
stats() { sort -g | awk -v f="${1:-%.1f}" '{ v[NR] = $1 } END { printf f " / " f " / " f, v[1], v[int((NR + 1) / 2)], v[NR] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Context switches the process's threads made of their own accord: how often it woke to wait again.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%.0f", s }'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }
count_allocs() { kill -USR2 "$1"; sleep 0.05; tr -d ' \n' <"$2"; }

# A returning player, the language chosen so the window opens on the start view, with LIVES lives
# of LIVES at LEVEL: full lives (5 at level 1) for CPU, and lives for a thousand answers for memory.
# The level's own bar goes with it, as the game saves it (level 1's would be mended at the start).
player() {
  local dir
  dir=$(mktemp -d -p "$work")
  printf 'frame 2\nclick langEn\nframe 2\nstore Level %s\nstore Healthmax %s\nstore Health %s\nstore min %s.0\nstore max %s.0\n' \
    "$2" "$1" "$1" "$((-25 * ($2 - 1)))" "$((100 + 50 * ($2 - 1)))" |
    "$quiz" --headless --data-dir "$dir" --script - >/dev/null
  echo "$dir"
}
data=$(player 5 1)
rich=$(player 2000 2000)
fresh_data() { rm -rf "$work/play"; cp -r "${1:-$data}" "$work/play"; echo "$work/play"; }

# Starts COMMAND... and prints how long after its start its first picture was on screen; the
# files it had mapped by then go to $work/mapped, the game's split of its start to $work/phases.
first_picture() {
  local log=$work/first.$RANDOM.log
  : >"$log"
  MEASURE_LAUNCH_NS=$(date +%s%N) QUIZ_TIMING=1 "$@" 2>"$log" >/dev/null &
  local pid=$!
  for _ in $(seq 100); do grep -q "first picture" "$log" 2>/dev/null && break; sleep 0.05; done
  awk '$6 ~ /^\// { print $6 }' /proc/"$pid"/maps 2>/dev/null | sort -u >"$work/mapped"
  for _ in $(seq 20); do grep -q "start phases" "$log" 2>/dev/null && break; sleep 0.05; done
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  grep -o 'start phases.*' "$log" >>"$work/phases" || true
  grep -o 'first picture[^0-9]*[0-9.]*' "$log" | grep -o '[0-9.]*$'
}

# Drops the files on standard input and those named from the page cache; prints the pages left.
drop_cache() { "$work/page-cache" --drop $(cat) "$@"; }

# The median of each phase over the lines of $work/phases (phases are one word each).
phase_medians() {
  local out= name
  for name in $(head -1 "$work/phases" | sed 's/^[^:]*: //' | tr -d ',' | awk '{ for (i = 1; i < NF; i += 2) print $i }'); do
    out+="${out:+, }$name $(grep -o " $name [0-9.]*" "$work/phases" | awk '{ print $2 }' | median)"
  done
  echo "$out"
}

if [ -z "$only" ] || [ "$only" = first ]; then
  echo "first picture, ms from process start (min / median / max of $runs):"
  for temp in warm cold; do
    : >"$work/m" ; : >"$work/g" ; : >"$work/phases" ; : >"$work/left-m" ; : >"$work/left-g"
    for _ in $(seq "$runs"); do
      [ $temp = cold ] && drop_cache <"$work/files-m" >>"$work/left-m"
      first_picture "$minimal" 405 720 >>"$work/m"
      [ $temp = warm ] && cp "$work/mapped" "$work/files-m"
      dir=$(fresh_data)
      [ $temp = cold ] && drop_cache "$dir"/* assets/fonts/*.ttf build/assets/fonts/*.ttf <"$work/files-g" >>"$work/left-g"
      first_picture "$quiz" --data-dir "$dir" >>"$work/g"
      [ $temp = warm ] && cp "$work/mapped" "$work/files-g"
    done
    printf "  %-5s game %s   minimal window %s   ratio of medians %s\n" $temp "$(stats <"$work/g")" \
      "$(stats <"$work/m")" "$(ratio "$(median <"$work/g")" "$(median <"$work/m")")"
    [ -s "$work/phases" ] && echo "        the game's split (medians): $(phase_medians)"
    if [ $temp = cold ]; then
      printf "        pages of their files still cached after the drop (medians): game %s of %s, minimal window %s of %s\n" \
        "$(awk '{ print $1 }' "$work/left-g" | median)" "$(awk '{ print $2 }' "$work/left-g" | median)" \
        "$(awk '{ print $1 }' "$work/left-m" | median)" "$(awk '{ print $2 }' "$work/left-m" | median)"
    fi
  done
fi

# Runs COMMAND..., lets it settle, optionally runs SETUP, then prints CPU % and allocations a second.
cpu_and_allocs() {
  local span=$1 setup=$2
  shift 2
  local count="$work/count.$RANDOM"
  ALLOC_COUNT_FILE=$count LD_PRELOAD="$work/alloc-count.so" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  [ -n "$setup" ] && { eval "$setup"; sleep 1; }
  local t0 a0 c0 w0 t1 a1 c1 w1
  a0=$(count_allocs $pid "$count")
  t0=$(date +%s.%N)
  c0=$(cpu_ns $pid)
  w0=$(wakeups $pid)
  sleep "$span"
  t1=$(date +%s.%N)
  c1=$(cpu_ns $pid)
  w1=$(wakeups $pid)
  a1=$(count_allocs $pid "$count")
  kill $pid
  wait $pid 2>/dev/null || true
  awk -v c="$((c1 - c0))" -v a="$((a1 - a0))" -v w="$((w1 - w0))" -v t0="$t0" -v t1="$t1" \
    'BEGIN { s = t1 - t0; printf "%.3f %.0f %.1f\n", 100 * c / 1e9 / s, a / s, w / s }'
}

cpu_case() {
  local name=$1 span=$2 setup=$3
  shift 3
  : >"$work/c"
  for _ in $(seq "$runs"); do cpu_and_allocs "$span" "$setup" "$@" >>"$work/c"; done
  printf "  %-40s %s %% of a core   allocations/s %s   wake-ups/s %s\n" "$name" \
    "$(awk '{ print $1 }' "$work/c" | stats %.3f)" "$(awk '{ print $2 }' "$work/c" | stats %.0f)" \
    "$(awk '{ print $3 }' "$work/c" | stats %.1f)"
  last_cpu=$(awk '{ print $1 }' "$work/c" | median)
}

if [ -z "$only" ] || [ "$only" = cpu ]; then
  echo "CPU, 405 x 720, ${secs} s each (min / median / max of $runs):"
  cpu_case "minimal window, waiting on events" "$secs" "" "$minimal"
  cpu_case "game, idle start view" "$secs" "" "$quiz" --data-dir "$data"
  cpu_case "minimal window, redrawing 10 a second" "$secs" "" "$minimal" 405 720 10
  reference=$last_cpu
  start_key='timeout 10 xdotool search --sync --name "Cevap$" windowfocus --sync %1 key Return >/dev/null'
  cpu_case "game, countdown" "$((secs > 18 ? 18 : secs))" "$start_key" "$quiz" --data-dir "$data"
  echo "  countdown beside the minimal window redrawing 10 a second: ratio of medians $(ratio "$last_cpu" "$reference")"
fi

# Plays answers by keys at the window's size on display DISPLAY_: start (or next), the first
# answer, the lit answer and the result's moment, Escape (an interstitial or the level panel);
# prints RSS in MiB at each checkpoint.
memory_at() {
  local w=$1 h=$2 run=$3
  local DISPLAY=$4
  export DISPLAY
  local dir=$work/play-$run
  rm -rf "$dir"; cp -r "$rich" "$dir"
  "$quiz" --data-dir "$dir" >/dev/null 2>&1 &
  local pid=$!
  local win
  win=$(timeout 10 xdotool search --sync --name "Cevap$" | head -1)
  xdotool windowsize "$win" "$w" "$h" windowfocus --sync "$win"
  sleep 1
  local done_=0 out= keys=$work/keys-$run.xdo
  for at in 50 200 "$answers"; do
    [ "$at" -le "$done_" ] || [ "$at" -gt "$answers" ] && continue
    : >"$keys"
    for _ in $(seq $((at - done_))); do
      echo "key Return sleep 0.12 key 1 sleep 0.78 key Escape sleep 0.05" >>"$keys"
    done
    xdotool "$keys"
    done_=$at
    out+=" $(awk -v k="$(rss_kb $pid)" 'BEGIN { printf "%.1f", k / 1024 }')"
  done
  kill $pid; wait $pid 2>/dev/null || true
  echo "$out"
}

if [ -z "$only" ] || [ "$only" = memory ]; then
  checkpoints=$( [ "$answers" -gt 200 ] && echo "50 200 $answers" || echo "50 $answers")
  echo "resident memory, MiB (min / median / max of $runs; the game after ${checkpoints// / \/ } answers):"
  # The game's runs play at once, each on an X server of its own (keys go to the focused window).
  displays=()
  for run in $(seq "$runs"); do
    d=:$((600 + RANDOM % 3000))
    Xvfb "$d" -screen 0 1200x2000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${d#:}" ] && break; sleep 0.1; done
    displays+=("$d")
  done
  for size in $sizes; do
    set -- ${size/x/ }
    : >"$work/mm"
    for _ in $(seq "$runs"); do
      "$minimal" "$1" "$2" >/dev/null 2>&1 &
      mpid=$!
      sleep 2
      awk -v k="$(rss_kb $mpid)" 'BEGIN { printf "%.1f\n", k / 1024 }' >>"$work/mm"
      kill $mpid; wait $mpid 2>/dev/null || true
    done
    plays=()
    for run in $(seq "$runs"); do
      memory_at "$1" "$2" "$run" "${displays[run - 1]}" >"$work/gm-$run" &
      plays+=($!)
    done
    wait "${plays[@]}"
    game= k=0
    for at in $checkpoints; do
      k=$((k + 1))
      game+="   $(for f in "$work"/gm-*; do awk -v k=$k '{ print $k }' "$f"; done | stats) after $at"
      last=$(for f in "$work"/gm-*; do awk -v k=$k '{ print $k }' "$f"; done | median)
    done
    rm -f "$work"/gm-*
    printf "  %s x %s  game%s   minimal window %s   ratio of medians %s\n" "$1" "$2" "$game" \
      "$(stats <"$work/mm")" "$(ratio "$last" "$(median <"$work/mm")")"
  done
fi
