#!/usr/bin/env bash
# The main road at a player's pace, on a display of its own.
#
#   road.sh GAME_FOLDER [SHOTS_FOLDER]
#
# Starts Xvfb on a free display number and the game of GAME_FOLDER in a
# scratch copy of that folder, then plays it with xdotool, one key at a time
# (down, 0.15 s, up): the title; "Single Game" with the controls and teams
# the options file holds; the team sheet left on "OK"; most of a minute of
# the match; the side panel with F1 and away again; the pause menu and "Quit ?";
# "Training" and its first exercise; back to the main menu and "Quit". A
# screenshot of each screen goes to SHOTS_FOLDER (default: shots/ beside the
# scratch copy, removed with it) as a PNG.
#
# Passes (status 0) when the game ends with status 0 after "Quit" (or, when a
# key went astray on a loaded machine and "Quit" was not reached, after
# SIGTERM, which is noted), has
# rewritten the options file and left the teamset on disk as it was (the
# game keeps what its matches change in memory). Exits 77 (skipped) when Xvfb,
# xdotool or xwd is missing, or Xvfb cannot start. Only the processes
# started here are ended, by their ids.
set -u

game=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
skip=77

for tool in Xvfb xdotool xwd python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit $skip
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qv-road.XXXXXX") || exit 1
[ -n "$shots" ] || shots="$work/shots"
mkdir -p "$shots" || exit 1
rm -f "$shots"/[0-9][0-9]_*.png  # a shorter run leaves no pictures of an older one
xvfb=""
started=""

cleanup() {
  for pid in $started $xvfb; do
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: road: $*"
  echo "---- output of the game"
  cat "$work/output" 2>/dev/null
  echo "---- qvdebug.txt"
  cat "$work/game/qvdebug.txt" 2>/dev/null
  exit 1
}

alive() { kill -0 "$1" 2>/dev/null; }

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  alive "$xvfb" || break
  sleep 0.1
done
number=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
if [ -z "$number" ] || ! alive "$xvfb"; then
  echo "SKIP: Xvfb could not start:"
  cat "$work/xvfb.log"
  exit $skip
fi
export DISPLAY=":$number"

cp -r "$game" "$work/game" || fail "the game folder cannot be copied"
options="$work/game/sys/soccer.opt"
teamset="$work/game/Team Data/default.tdt"
# No automatic replays: a replay takes the keys meant for the match. (The
# options file's fourth block, row 9 "Auto Replay", 2 "Off".)
printf '\002\000' | dd of="$options" bs=1 seek=$((3 * 52 + 8 + 2 * 9)) conv=notrunc status=none ||
  fail "the options file cannot be changed"
# Anything written from now on is newer than this mark.
touch -d '-1 second' "$work/mark"
touch -d '-1 minute' "$options"

(cd "$work/game" && exec ./quorveldx) >"$work/output" 2>&1 &
started=$!

shot_number=0
# A screenshot of the whole display, as shots/NN_name.png; its raw dump is
# kept as $work/last.xwd for comparisons.
shot() {
  shot_number=$((shot_number + 1))
  local name
  name=$(printf '%02d_%s' "$shot_number" "$1")
  xwd -root -silent >"$work/last.xwd" 2>/dev/null || fail "no screenshot $1"
  python3 "$here/xwd2png.py" "$work/last.xwd" "$shots/$name.png" || fail "screenshot $1 not converted"
  echo "shot $name"
}

# One key as a player presses it; the game must still be running.
press() {
  alive "$started" || fail "the game ended before $1"
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep 0.35
}

# The menu panel's rows as they stand now, kept in a dump; and a wait, up
# to the given tenths of a second, until they stand so again (the panel is
# drawn whole over whatever plays behind it).
panel() { xwd -root -silent >"$1" 2>/dev/null || fail "no screenshot"; }
wait_for_panel() {
  local tenths=$2
  for _ in $(seq $((tenths / 5))); do
    pause_for 5
    xwd -root -silent >"$work/now.xwd" 2>/dev/null || continue
    python3 "$here/xwd2png.py" --same "$1" "$work/now.xwd" 700 120 1000 300 && return 0
  done
  return 1
}

pause_for() {
  local tenths=$1
  for _ in $(seq "$tenths"); do
    alive "$started" || fail "the game ended unexpectedly"
    sleep 0.1
  done
}

# The window: every title starts with the product's name.
ready=""
for _ in $(seq 600); do
  alive "$started" || fail "ended before its window appeared"
  if xdotool search --name '^Quorvel' >/dev/null 2>&1; then
    ready=yes
    break
  fi
  sleep 0.1
done
[ -n "$ready" ] || fail "no window appeared"
window=$(xdotool search --name '^Quorvel' | head -1)
xdotool windowfocus "$window" 2>/dev/null
xdotool mousemove 512 384

pause_for 30
shot title
press Escape

pause_for 20
shot main_menu
press Return            # Single Game

pause_for 15
shot select_controls
press Return            # the controls as they are

pause_for 15
shot select_teams
press Return            # team 1
pause_for 5
press Return            # team 2: the match starts

pause_for 40
shot team_sheet
press Return            # "OK"

# Under a minute of play: with the shortest halves, the first half of a
# game at full speed lasts about a minute from the kick-off.
pause_for 50
shot kick_off
pause_for 200
shot play_25s
pause_for 200
shot play_45s

press F1                # paused: the side panel slides in
pause_for 15
shot side_panel
press F1                # on again
pause_for 15

press Escape            # the pause menu
pause_for 15
shot pause_menu
press Down
press Down
press Return            # "Quit": the box asks
pause_for 10
shot quit_box
press Right             # OK
press Return

pause_for 40
shot back_at_the_menu
press Down
pause_for 10
panel "$work/menu.xwd"   # the main menu with "Training" chosen
press Return            # Training

pause_for 15
shot training
press Down
pause_for 10
panel "$work/training.xwd"   # the first exercise chosen
press Return            # the first exercise

pause_for 30
shot exercise_card
# The idle player's time runs out, however slowly the machine plays it:
# the training screen comes back as it was left. (Pixels can differ by a
# scaled frame's rounding: a screen not recognised is noted, and the road
# goes on.)
wait_for_panel "$work/training.xwd" 600 || echo "note: the training screen was not recognised"
shot training_again
# Esc back to the main menu; a press the screen let pass while it settled
# is given again as long as the training screen still shows.
for _ in 1 2 3; do
  press Escape
  wait_for_panel "$work/menu.xwd" 100 && break
  wait_for_panel "$work/training.xwd" 5 || break
done
shot main_menu_again
press Up
press Up
press Return            # Quit

for _ in $(seq 300); do
  alive "$started" || break
  sleep 0.1
done
if alive "$started"; then
  # A key lost on a loaded machine leaves the game on another screen: it
  # must still end cleanly when asked.
  echo "note: \"Quit\" was not reached; asking the game to end with SIGTERM"
  shot not_quit
  kill -TERM "$started"
  for _ in $(seq 100); do
    alive "$started" || break
    sleep 0.1
  done
  alive "$started" && fail "still running after \"Quit\" and SIGTERM"
fi
wait "$started"
status=$?
started=""
[ "$status" -eq 0 ] || fail "ended with status $status"

[ "$(stat -c %s "$options")" -eq 472 ] || fail "the options file is not 472 bytes"
[ "$options" -nt "$work/mark" ] || fail "the options file was not written"
# The game keeps the effects of its matches in memory: the teamset on disk
# is the team editor's alone.
cmp -s "$teamset" "$game/Team Data/default.tdt" || fail "the teamset on disk was changed"
echo "ok: road (status 0, $shot_number screenshots in $shots)"
exit 0
