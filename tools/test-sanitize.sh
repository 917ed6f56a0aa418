#!/usr/bin/env bash
# Builds the game's logic under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/, without the desktop window and the benchmarks) and runs its tests there.
# tools/test.sh runs it after the plain build; alone, it runs the sanitizer half only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
  -DBUILD_SDL_PLATFORM=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize
# handle_segv=0: a segmentation fault reaches the game's own crash reporter (and its tests) as
# it does without the sanitizer, instead of the sanitizer's handler taking it first.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:handle_segv=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" "$@"
