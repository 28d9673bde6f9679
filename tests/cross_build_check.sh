#!/bin/sh
# Plays the same short soak in the 8-bit build and in the 3D board build and
# compares the two reports byte for byte: the builds differ only in their
# drawing, so every match must end alike.
# usage: cross_build_check.sh QVMATCH QVMATCH_FX GAME_FOLDER MATCHES
set -u
dx=$1
fx=$2
folder=$3
matches=$4
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
for build in dx fx; do
  if [ "$build" = dx ]; then program=$dx; else program=$fx; fi
  if ! "$program" --soak "$matches" "$folder" >"$work/report.$build" 2>"$work/timing.$build"; then
    echo "the $build build failed:"
    cat "$work/report.$build" "$work/timing.$build"
    exit 1
  fi
done
cat "$work/report.dx"
if ! cmp -s "$work/report.dx" "$work/report.fx"; then
  echo "the two builds' reports differ:"
  diff "$work/report.dx" "$work/report.fx"
  exit 1
fi
echo "the two builds' reports are identical"
