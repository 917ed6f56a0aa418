#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test; then builds the game's logic
# again under AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests there
# (tools/test-sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"

bash tools/test-sanitize.sh "$@"
