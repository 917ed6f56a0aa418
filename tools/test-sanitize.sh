#!/usr/bin/env bash
# Builds the game's logic under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/, without the desktop window and the benchmarks) and runs its tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
  -DBUILD_SDL_PLATFORM=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" "$@"
