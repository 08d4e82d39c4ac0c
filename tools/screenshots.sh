#!/usr/bin/env bash
# Draws the README's screenshots of the views offscreen with the built game: tools/screenshots.sh [BUILD]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
quiz=${1:-build}/quiz
out=docs/screenshots
export SDL_VIDEODRIVER=offscreen
player() {  # language, lives, achievement
  printf 'store yeni1 1\nstore Health %s\nstore Healthmax 5\nstore fT "2026-12-23 15:00:00"\nstore eT "2026-12-23 15:01:00"\nstore dil %s\nstore Achievement %s\nrestart\nframe 2\n' "$2" "$1" "$3"
}
shot() {  # name, script
  local data; data=$(mktemp -d)
  printf '%s\nscreenshot %s\n' "$2" "$out/$1.png" | "$quiz" --headless --data-dir "$data" --clock "2026-12-23 15:00:00" --seed 1 --script - >/dev/null
  rm -rf "$data"
}
# Which answer of the first question is right (seed 1), in each language.
second_right() {
  local data; data=$(mktemp -d)
  { player "$1" 5 430.0; printf 'click Buttons.baslaButton\nframe 2\ndump\n'; } |
    "$quiz" --headless --data-dir "$data" --clock "2026-12-23 15:00:00" --seed 1 --script - | tail -1 |
    grep -q '"sahih":true'
  local r=$?; rm -rf "$data"; return $r
}
if second_right 0; then tr_right=Buttons.tr; tr_wrong=Buttons.fa; else tr_right=Buttons.fa; tr_wrong=Buttons.tr; fi
if second_right 1; then en_wrong=Buttons.fa; else en_wrong=Buttons.tr; fi

shot first-run "frame 2"
shot start "$(player 0 5 430.0)"
shot question "$(player 0 5 430.0)
click Buttons.baslaButton
frame 200"
# The result card has faded in (a fifth of a second) and the answer is still lit (0.6 s).
shot answer-flash "$(player 0 5 430.0)
click Buttons.baslaButton
frame 200
click $tr_right
frame 12"
shot result "$(player 0 5 430.0)
click Buttons.baslaButton
frame 200
click $tr_right
frame 80"
shot result-wrong "$(player 1 5 430.0)
click Buttons.baslaButton
frame 200
click $en_wrong
frame 80"
# The time-out names the right answer; the card has faded in.
shot result-timeout "$(player 0 5 430.0)
click Buttons.baslaButton
frame 26 1
frame 30"
# A right answer takes the achievement from 190 past silver's 200: the rank banner over the result.
rank_up="$(player 0 5 190.0)
click Buttons.baslaButton
frame 200
click $tr_right
frame 50"
shot rank-up "$rank_up"
# Tab moves the keyboard's ring through what can be pressed: here to the start button.
shot keys "$(player 0 4 430.0)
key Tab
key Tab
key Tab
frame 30"
shot out-of-lives "$(player 0 0 430.0)
frame 10"
# The last life spent on a wrong answer: once the points have gone, the verdict in their row and
# the notice in the next button's place.
shot out-of-lives-result "$(player 1 1 430.0)
click Buttons.baslaButton
frame 200
click $en_wrong
frame 150"
shot ranks "$(player 1 5 430.0)
click ranksOpen
frame 3
drag RankScrool.panel -400 10
frame 60"
shot rewarded-video "$(player 0 2 430.0)
frame 60
click RewardedVideo.upButton
frame 120"
# The day's ten: its first question, then the result of a day played (every second answer, the
# k-th after k seconds, the fourth left to time out) with the share text handed on.
shot daily-question "$(player 0 5 430.0)
click dailyOpen
frame 200"
shot daily-result "$(player 0 5 430.0)
click dailyOpen
$(for k in 1 2 3 4 5 6 7 8 9 10; do
    if [ "$k" = 4 ]; then printf 'frame 26 1\n'; else printf 'frame %s\nclick Daily.second\nframe 2\n' $((k * 60)); fi
    printf 'click Daily.next\n'
  done)
frame 2
click Daily.shareButton
frame 30"

# The main views on a screen wider than tall, in the wide layout; the level and statistics views
# are drawn here for both shapes.
level="store yeni1 1
store Health 5
store Healthmax 5
store skor 99.5
restart
frame 2
click Buttons.baslaButton
frame 2
click $tr_right
frame 80
click Buttons.yeniSoruButton
frame 70"
# A drop from level 2 with full lives: the wrong answer's card, then the panel at the tap on.
level_down="store yeni1 1
store Health 6
store Healthmax 6
store Level 2
store min -25.0
store max 150.0
store skor -5.0
restart
frame 2
click Buttons.baslaButton
frame 2
click $tr_wrong
frame 80
click Buttons.yeniSoruButton
frame 70"
statistics="$(player 0 5 430.0)
click Buttons.baslaButton
frame 200
click $tr_wrong
frame 80
click statsOpen
frame 30"
shot level "$level"
shot level-down "$level_down"
shot statistics "$statistics"
export QUIZ_SCREENSHOT_SIZE=720x405
shot start-wide "$(player 0 5 430.0)"
shot question-wide "$(player 0 5 430.0)
click Buttons.baslaButton
frame 200"
shot result-wide "$(player 0 5 430.0)
click Buttons.baslaButton
frame 200
click $tr_right
frame 80"
shot level-wide "$level"
shot rank-up-wide "$rank_up"
shot ranks-wide "$(player 1 5 430.0)
click ranksOpen
frame 3
drag RankScrool.panel -400 10
frame 60"
shot statistics-wide "$statistics"
shot daily-question-wide "$(player 0 5 430.0)
click dailyOpen
frame 200"
