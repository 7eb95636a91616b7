#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once under
# AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")
# A short, bounded libFuzzer run of the layout parser (clang), seeded with our own files.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPURREL_FUZZ=ON -DPURREL_TESTS=OFF >/dev/null
cmake --build build-fuzz --target layout_fuzz
mkdir -p build-fuzz/corpus
build-fuzz/tools/layoutcheck/layout_fuzz -max_total_time=30 -max_len=4096 -print_final_stats=1 \
  build-fuzz/corpus tools/layoutcheck/fuzz/corpus 2>&1 | tail -n 3
scripts/build.sh build-asan -DPURREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")
