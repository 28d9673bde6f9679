#!/bin/sh
# Plays the same short soak twice, as two processes, and compares the two
# reports byte for byte; either run failing a check fails the test. A few
# simulated results and a scripted training exercise are compared the same
# way.
# usage: soak_check.sh QVMATCH GAME_FOLDER MATCHES
set -u
program=$1
folder=$2
matches=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# twice NAME ARGS...: runs qvmatch ARGS twice; fails unless both succeed and
# print the same report.
twice() {
  name=$1
  shift
  for run in 1 2; do
    if ! "$program" "$@" >"$work/$name$run" 2>"$work/$name-timing$run"; then
      echo "$name: run $run failed:"
      cat "$work/$name$run" "$work/$name-timing$run"
      exit 1
    fi
  done
  cat "$work/${name}1"
  cat "$work/$name-timing1"
  if ! cmp -s "$work/${name}1" "$work/${name}2"; then
    echo "$name: the two reports differ:"
    diff "$work/${name}1" "$work/${name}2"
    exit 1
  fi
  echo "$name: the two reports are identical"
}

twice soak --soak "$matches" "$folder"
twice simulate --simulate 0 1 --times 8 --kind 0 "$folder"
# Dribbling 1: up the pitch with the ball and a shot from inside the area.
twice exercise --exercise 0 --keys "return+0.05,return-0.15,up+0.2,control+4,control-4.1,up-4.3" "$folder"
