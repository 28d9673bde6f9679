#!/bin/sh
# One Computer v Computer match (effects silent, one-minute halves) played by
# each writing build, its ring saved as a replay file: the builds differ only
# in their drawing, so their match reports and replay files must be the same
# bytes. Then every replay file written is played by both builds, and all the
# replay reports must be the same.
# usage: cross_build_replay_check.sh QVMATCH QVMATCH_FX GAME_FOLDER WRITERS
#   WRITERS: "dx fx" (both builds play the match) or "dx" (the board build
#   only plays the 8-bit build's file: its own match is slow unoptimised)
set -u
dx=$1
fx=$2
folder=$3
writers=$4
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

program_of() {
  if [ "$1" = dx ]; then echo "$dx"; else echo "$fx"; fi
}

# run NAME PROGRAM ARGS...: fails the check unless the program succeeds.
run() {
  name=$1
  shift
  if ! "$@" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "$name failed:"
    cat "$work/$name.out" "$work/$name.err"
    exit 1
  fi
}

# same FIRST OTHER WHAT: fails the check unless the two files are the same.
same() {
  if ! cmp -s "$1" "$2"; then
    echo "$3 differ:"
    diff "$1" "$2" || true
    exit 1
  fi
}

for build in $writers; do
  mkdir -p "$work/$build"
  run "match.$build" "$(program_of "$build")" --match 0 1 --half-length 1 \
    --save-replay "$work/$build/match.qvr" "$folder"
done
first=${writers%% *}
cat "$work/match.$first.out"
for build in $writers; do
  same "$work/match.$first.out" "$work/match.$build.out" "the match reports of $first and $build"
  same "$work/$first/match.qvr" "$work/$build/match.qvr" "the replay files of $first and $build"
done
echo "the match reports and replay files of the writing builds ($writers) are identical"

for writer in $writers; do
  for player in dx fx; do
    run "replay.$writer.$player" "$(program_of "$player")" --replay "$work/$writer/match.qvr" "$folder"
    same "$work/replay.$first.dx.out" "$work/replay.$writer.$player.out" \
      "the reports of $first's replay in dx and $writer's in $player"
  done
done
cat "$work/replay.$first.dx.out"
echo "every replay file played alike in both builds"
