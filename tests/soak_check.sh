#!/bin/sh
# Plays the same short soak twice, as two processes, and compares the two
# reports byte for byte; either run failing a check fails the test.
# usage: soak_check.sh QVMATCH GAME_FOLDER MATCHES
set -u
program=$1
folder=$2
matches=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
  if ! "$program" --soak "$matches" "$folder" >"$work/report$run" 2>"$work/timing$run"; then
    echo "run $run failed:"
    cat "$work/report$run" "$work/timing$run"
    exit 1
  fi
done
cat "$work/report1"
cat "$work/timing1"
if ! cmp -s "$work/report1" "$work/report2"; then
  echo "the two reports differ:"
  diff "$work/report1" "$work/report2"
  exit 1
fi
echo "the two reports are identical"
