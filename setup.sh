#!/usr/bin/env bash
# Sets up, builds and then plays or tests Quorvel.
#
#   ./setup.sh play [width height]   build the game folder and start quorveldx
#   ./setup.sh test                  build under the sanitizers and run every test
#   ./setup.sh fuzz [seconds]        build the fuzz targets (clang) and run each for the
#                                    given time (default 60), all in parallel
#   ./setup.sh fuzz runs N           the same for N executions each, the seeds taken from
#                                    the test build's game folder (what CI runs)
#
# Installs what is missing from Debian's packages first (with sudo when not root).
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libx11-dev libgtest-dev libgmock-dev
          libbenchmark-dev libpng-dev qt6-base-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
          xvfb xauth x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
mode=${1:-play}
case "$mode" in
  play)
    shift || true
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF
    cmake --build build/release -j "$jobs"
    cd build/release/game
    exec ./quorveldx "$@"
    ;;
  test)
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BENCH=ON
    cmake --build build/test -j "$jobs"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build/test --output-on-failure -j "$jobs"
    ;;
  fuzz)
    # clang and its fuzzer runtime, only for this command.
    fuzz_missing=()
    for p in clang libclang-rt-14-dev; do
      dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fuzz_missing+=("$p")
    done
    if [ ${#fuzz_missing[@]} -gt 0 ]; then
      echo "Installing: ${fuzz_missing[*]}"
      sudo=""
      [ "$(id -u)" -eq 0 ] || sudo="sudo"
      $sudo apt-get update -qq
      DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${fuzz_missing[@]}"
    fi
    if [ "${2:-}" = runs ]; then
      # A short pass that keeps every target alive: only the targets are
      # built, their seeds taken from the test build's game folder.
      [ -f build/test/game/.stamp ] || { echo "run ./setup.sh test first" >&2; exit 2; }
      CC=clang CXX=clang++ cmake -S . -B build/fuzz-ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQV_FUZZ=ON -DQV_TESTS=OFF -DQV_FUZZ_SEED_FOLDER="$PWD/build/test/game"
      cmake --build build/fuzz-ci -j "$jobs" --target fuzz_targets
      exec fuzz/run.sh build/fuzz-ci runs "${3:-500}"
    fi
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQV_FUZZ=ON -DQV_TESTS=OFF
    cmake --build build/fuzz -j "$jobs"
    exec fuzz/run.sh build/fuzz seconds "${2:-60}"
    ;;
  *)
    echo "usage: $0 play [width height] | test | fuzz [seconds] | fuzz runs N" >&2
    exit 2
    ;;
esac
