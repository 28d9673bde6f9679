#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build in parallel, each from its seeds,
# and prints per target: executions, executions per second, coverage (after
# the seeds and at the end) and any finding with its saved input and the
# command that reproduces it. Exits non-zero on a finding.
#
#   fuzz/run.sh BUILD_DIR seconds N     each target for N seconds
#   fuzz/run.sh BUILD_DIR runs N        each target for N executions
#
# Each target runs in BUILD_DIR/fuzz-work/<target>/ (its corpus, its log and
# the debug log of the readers); findings go to BUILD_DIR/fuzz-findings/.
# FUZZ_NICE=19 runs them at the lowest priority; FUZZ_TARGETS="a_fuzz b_fuzz"
# runs only those (to run them in batches on a busy machine).
set -uo pipefail

build=$(cd "${1:?build folder}" && pwd)
mode=${2:-seconds}
amount=${3:-60}
source=$(cd "$(dirname "$0")" && pwd)
case "$mode" in
  seconds) limit=(-max_total_time="$amount") ;;
  runs) limit=(-runs="$amount") ;;
  *) echo "usage: $0 BUILD_DIR seconds|runs N" >&2; exit 2 ;;
esac

targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  for t in $FUZZ_TARGETS; do [ -x "$build/$t" ] && targets+=("$t"); done
else
  for t in "$build"/*_fuzz; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build" >&2
  exit 2
fi

pids=()
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  findings="$build/fuzz-findings/$t"
  mkdir -p "$work/corpus" "$findings"
  # A log kept from a run before the targets linked it away.
  [ -L "$work/qvdebug.txt" ] || rm -f "$work/qvdebug.txt"
  options=("${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  [ -f "$source/dict/$t.dict" ] && options+=(-dict="$source/dict/$t.dict")
  (cd "$work" && exec nice -n "${FUZZ_NICE:-0}" "$build/$t" "${options[@]}" corpus \
     "$build/fuzz-seeds/$t" >log 2>&1) &
  pids+=($!)
done
wait
# A target that stopped on a finding had no chance to remove its scratch folder.
for pid in "${pids[@]}"; do
  rm -rf "/dev/shm/quorvel-fuzz-$pid" "${TMPDIR:-/tmp}/quorvel-fuzz-$pid"
done

stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -1; }
status=0
printf '%-18s %12s %8s %14s  %s\n' target executions exec/s "coverage" finding
for t in "${targets[@]}"; do
  log="$build/fuzz-work/$t/log"
  seeds=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | tail -1)
  reached=$(sed -n 's/^#[0-9]*.*[^a-z]cov: \([0-9]*\).*/\1/p' "$log" | tail -1)
  found=$(grep -o "Test unit written to [^ ]*" "$log" | sed 's/Test unit written to //' | tail -1)
  finding=none
  if [ -n "$found" ]; then
    finding="$found"
    status=1
  elif grep -q "ERROR: \|==ERROR\|deadly signal" "$log"; then
    finding="see $log"
    status=1
  fi
  printf '%-18s %12s %8s %14s  %s\n' "$t" "$(stat number_of_executed_units "$log")" \
    "$(stat average_exec_per_sec "$log")" "${seeds:-?} -> ${reached:-?}" "$finding"
  if [ -n "$found" ]; then
    echo "    reproduce: (cd $build/fuzz-work/$t && $build/$t $found)"
    grep -m1 "SUMMARY\|ERROR" "$log" | sed 's/^/    /'
  fi
done
exit $status
