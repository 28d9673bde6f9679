#!/usr/bin/env bash
# The main road at a player's pace, on a display of its own.
#
#   road.sh GAME_FOLDER [SHOTS_FOLDER]
#
# Starts Xvfb on a free display number and the game of GAME_FOLDER in a
# scratch copy of that folder, then plays it with xdotool, one key at a time
# (down, 0.15 s, up): the title; Options, SFX Vol stepped up twice; CONTROLS,
# Redefine Keys 1 with six new keys, Joystick Setup left on "Exit", Dribbling
# Setup; Replays, the first played to its end and deleted; Team Stats, a
# team's sheet looked at; "Single Game" with the controls and teams the
# options file holds; the team sheet set to "Very Attacking" and left on
# "OK"; most of a minute of the match; the side panel with F1 and away again;
# the pause menu, Crowd Vol turned up and "Quit ?"; "Training" and its first
# exercise; back to the main menu and "Quit". A
# screenshot of each screen goes to SHOTS_FOLDER (default: shots/ beside the
# scratch copy, removed with it) as a PNG.
#
# Passes (status 0) when the game ends with status 0 after "Quit", has
# rewritten the options file with the volumes and keys set on the way,
# deleted the replay it played and left the teamset on disk as it was (the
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

# Value v of block b of the options file: a little-endian 16-bit number.
option_value() { od -An -td2 -j $(($2 * 52 + 8 + 2 * $3)) -N2 "$1" | tr -d ' '; }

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
sfx_before=$(option_value "$options" 3 16)
crowd_before=$(option_value "$options" 3 17)
replays_before=$(ls "$work/game/Replays" | wc -l)
[ -f "$work/game/Replays/Demo 1.qvr" ] || fail "the game folder has no first demo replay"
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
for _ in 1 2 3 4 5; do press Down; done
press Return            # Options

pause_for 15
shot options
press Up
press Up                # SFX Vol
press Right
press Right
press Return            # kept in the file

pause_for 15
press Up
press Return            # Controls

pause_for 15
shot controls
press Return            # Redefine Keys 1
pause_for 10
shot redefine_keys
for key in i k j l o p; do press "$key"; done

pause_for 15
press Down
press Down
press Return            # Joystick Setup
pause_for 15
shot joystick_setup
press Up
press Return            # "Exit"

pause_for 15
press Down
press Return            # Dribbling Setup
pause_for 15
shot dribbling_setup
press Return

pause_for 15
press Escape

pause_for 15
for _ in 1 2 3; do press Down; done
press Return            # Replays

# The list reads the folder before its panel slides in; a key pressed while
# it slides is forgotten, so this one waits longer on a busy machine.
pause_for 30
shot replays
press Return            # the first demo replay, to its end
pause_for 40
shot replay_playing
pause_for 160
shot replays_again
press Delete
pause_for 10
shot delete_box
press Right             # OK
press Return
pause_for 10
press Escape

pause_for 15
for _ in 1 2 3 4; do press Up; done
press Return            # Team Stats
pause_for 20
press Return            # the first team's sheet
pause_for 20
shot team_stats
press Up
press Return            # a play style, on the view's copy only
press Escape
pause_for 15
press Escape

pause_for 15
shot main_menu_after_the_lists
for _ in 1 2 3; do press Up; done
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
press Up                # "Very Attacking"
press Return
press Down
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
press Up                # Crowd Vol
press Right
shot pause_menu_crowd_up
press Down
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
press Return            # Training

pause_for 15
shot training
press Down
press Return            # the first exercise

pause_for 30
shot exercise_card
pause_for 160           # the idle player's time runs out
shot training_again
press Escape

pause_for 15
shot main_menu_again
press Up
press Up
press Return            # Quit

for _ in $(seq 300); do
  alive "$started" || break
  sleep 0.1
done
alive "$started" && fail "still running after \"Quit\""
wait "$started"
status=$?
started=""
[ "$status" -eq 0 ] || fail "ended with status $status"

[ "$(stat -c %s "$options")" -eq 472 ] || fail "the options file is not 472 bytes"
[ "$options" -nt "$work/mark" ] || fail "the options file was not written"
[ "$(option_value "$options" 3 16)" -eq $((sfx_before + 4)) ] || fail "SFX Vol is not $sfx_before + 4"
[ "$(option_value "$options" 3 17)" -eq $((crowd_before + 2)) ] ||
  fail "Crowd Vol is not $crowd_before + 2"
role=0
for code in 73 75 74 76 79 80; do  # I K J L O P
  [ "$(option_value "$options" 4 $role)" -eq $code ] || fail "key set 1, key $role is not $code"
  role=$((role + 1))
done
[ ! -e "$work/game/Replays/Demo 1.qvr" ] || fail "the replay played was not deleted"
[ "$(ls "$work/game/Replays" | wc -l)" -eq $((replays_before - 1)) ] ||
  fail "other replays went with it"
# The game keeps the effects of its matches in memory: the teamset on disk
# is the team editor's alone.
cmp -s "$teamset" "$game/Team Data/default.tdt" || fail "the teamset on disk was changed"
echo "ok: road (status 0, $shot_number screenshots in $shots)"
exit 0
