#!/usr/bin/env bash
# The window's cost on an X server with no screen (Xvfb), beside a minimal SDL2 window's taken in
# the same run: CPU as a share of one core (from /proc/PID/stat over the span) and heap allocations
# a second (tools/alloc-count.c, preloaded). Three cases: the minimal window waiting on events,
# the game idle on its start view, the game in a question with the countdown running.
#
#   tools/measure-window.sh [SECONDS]    (default 15; the countdown case is capped at 20, as a
#                                         question lasts 25 s)
# Needs the normal build (build/quiz), Xvfb and xdotool (both in the quiz script's packages).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

secs=${1:-15}
quiz=build/quiz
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
c++ -O2 -o "$work/minimal-window" tools/minimal-window.cpp $(pkg-config --cflags --libs sdl2)

display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 800x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# CPU nanoseconds of every thread of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
allocs() { tr -d ' \n' <"$1"; }

# Runs COMMAND..., lets it settle, optionally runs SETUP, then measures for SPAN seconds.
measure() {
  local name=$1 span=$2 setup=$3
  shift 3
  local count="$work/$name.count"
  ALLOC_COUNT_FILE=$count LD_PRELOAD="$work/alloc-count.so" "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=($pid)
  sleep 3
  [ -n "$setup" ] && { eval "$setup"; sleep 1; }
  local t0 a0 c0 t1 a1 c1
  t0=$(date +%s.%N)
  c0=$(cpu_ns $pid)
  a0=$(allocs "$count")
  sleep "$span"
  t1=$(date +%s.%N)
  c1=$(cpu_ns $pid)
  a1=$(allocs "$count")
  kill $pid
  wait $pid 2>/dev/null || true
  awk -v n="$name" -v c="$((c1 - c0))" -v a="$((a1 - a0))" -v t0="$t0" -v t1="$t1" \
    'BEGIN { s = t1 - t0; printf "%-22s %6.2f %% of a core   %8.0f allocations/s   (%.1f s)\n", n, 100 * c / 1e9 / s, a / s, s }'
}

data=$(mktemp -d -p "$work")
# A returning player with full lives: the language chosen, so the window opens on the start view.
"$quiz" --headless --data-dir "$data" --script - >/dev/null <<'S'
frame 2
click langEn
frame 2
store Health 5
store Healthmax 5
S

echo "window under Xvfb, 405 x 720, software renderer:"
measure "minimal SDL2 window" "$secs" "" "$work/minimal-window"
measure "game, idle start view" "$secs" "" "$quiz" --data-dir "$data"
start_click='timeout 10 xdotool search --sync --name "Cevap$" mousemove --window %1 202 540 click 1 >/dev/null'
measure "game, countdown" "$((secs > 20 ? 20 : secs))" "$start_click" "$quiz" --data-dir "$data"
