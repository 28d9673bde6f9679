#!/usr/bin/env bash
# Sets up, builds and then plays or tests Quorvel.
#
#   ./setup.sh play [width height]   build the game folder and start quorveldx
#   ./setup.sh test                  build under the sanitizers and run every test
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
  *)
    echo "usage: $0 play [width height] | test" >&2
    exit 2
    ;;
esac
