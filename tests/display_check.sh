#!/usr/bin/env bash
# A program of the game folder on a display of its own, ended from outside.
#
#   display_check.sh PROGRAM CHECK GAME_FOLDER
#
# Starts Xvfb on a free display number, runs PROGRAM from a copy of the game
# folder against it and, once its window is up, either ends the X server
# (CHECK display-lost: the program must then end within five seconds with a
# status that is not 0 and say why: the game in qvdebug.txt, the editors on
# stderr) or sends the program a signal (CHECK sigterm or sighup: it must end
# within five seconds with status 0). CHECK display-lost-box and sigterm-box
# do the same while the game shows the box of a missing default teamset,
# which must go with it. Only the processes started here are ended, by their
# ids. Exits 77 (skipped) when Xvfb cannot start.
set -u

program=$1
check=$2
game=$3

skip=77
limit_tenths=50   # five seconds to end
ready_tenths=300  # thirty seconds for the window to appear (sanitizer builds are slow)

work=$(mktemp -d "${TMPDIR:-/tmp}/qv-display.XXXXXX") || exit 1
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
  echo "FAIL: $program $check: $*"
  echo "---- output of $program"
  cat "$work/output" 2>/dev/null
  exit 1
}

alive() { kill -0 "$1" 2>/dev/null; }

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed"
  exit $skip
fi

# Xvfb picks a free display itself and writes its number to descriptor 3.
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
export QT_QPA_PLATFORM=xcb

cp -r "$game" "$work/game" || fail "the game folder cannot be copied"
box=""
case "$check" in
  *-box)
    box=yes
    rm -f "$work/game/Team Data/default.tdt"
    ;;
esac
# Each program starts where the README starts it: the editors from the
# folder they edit.
folder=.
case "$program" in
  rosterforge) folder="Team Data" ;;
  shapeforge) folder=tactics ;;
esac
(cd "$work/game/$folder" && exec "$work/game/$program") >"$work/output" 2>&1 &
started=$!

# Up once a window of ours is on the display (every title starts with the
# product's name); without xwininfo, after a few seconds.
if [ -n "$box" ]; then
  # The box is shown by a child process of the game.
  boxes=""
  for _ in $(seq $ready_tenths); do
    alive "$started" || fail "ended before its box appeared"
    boxes=$(cat /proc/"$started"/task/*/children 2>/dev/null)
    [ -n "$boxes" ] && break
    sleep 0.1
  done
  [ -n "$boxes" ] || fail "no box appeared"
  sleep 1  # on the screen
elif command -v xwininfo >/dev/null; then
  ready=""
  for _ in $(seq $ready_tenths); do
    alive "$started" || fail "ended before its window appeared"
    xwininfo -root -children 2>/dev/null | grep -q '"Quorvel' && ready=yes && break
    sleep 0.1
  done
  [ -n "$ready" ] || fail "no window appeared"
  sleep 0.5  # into its loop
else
  sleep 5
  alive "$started" || fail "ended before it was asked to"
fi

case "$check" in
  display-lost*) kill -TERM "$xvfb" ;;
  sigterm*) kill -TERM "$started" ;;
  sighup) kill -HUP "$started" ;;
  *) echo "unknown check $check"; exit 2 ;;
esac

for _ in $(seq $limit_tenths); do
  alive "$started" || break
  sleep 0.1
done
if alive "$started"; then
  ps -o pid,stat,pcpu,cmd -p "$started"
  fail "still running five seconds later"
fi
wait "$started"
status=$?
ended=$started
started=""

if [ -n "$box" ]; then
  for pid in $boxes; do
    alive "$pid" && fail "its box (process $pid, child of $ended) is still there"
  done
fi

case "$check" in
  display-lost*)
    [ "$status" -ne 0 ] || fail "ended with status 0"
    if [ "$program" = quorveldx ] || [ "$program" = quorvelfx ]; then
      grep -q "display connection lost" "$work/game/qvdebug.txt" 2>/dev/null ||
        fail "no \"display connection lost\" in qvdebug.txt"
    else
      grep -q "X11 connection broke" "$work/output" || fail "no word of the broken connection"
    fi
    ;;
  sigterm* | sighup)
    [ "$status" -eq 0 ] || fail "ended with status $status"
    ;;
esac
echo "ok: $program $check (status $status)"
exit 0
