#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, then the
# browser build in headless Chromium, then again under AddressSanitizer +
# UndefinedBehaviorSanitizer (the browser test runs once: the sanitizers cannot see into it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
# Every C++ file as .clang-format has it (a quick check, before anything is built).
unformatted=$(git ls-files -z '*.cpp' '*.h' '*.c' '*.hpp' |
  xargs -0 clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "scripts/test.sh: not formatted as .clang-format says (run clang-format -i on them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
scripts/build.sh build -DPURREL_WERROR=ON
# Every part must be there: a part that could not be built fails the run instead of leaving
# fewer tests behind.
fail() { echo "scripts/test.sh: $*" >&2; exit 1; }
[ -f build/android/libpurrel_native.so ] ||
  fail "the Android native library build/android/libpurrel_native.so was not built (JNI headers of a JDK: openjdk-17-jdk-headless)"
listed=$(cd build && ctest -N)
for t in jvm.shell android.native_deps android.manifest; do
  grep -q " $t\$" <<<"$listed" || fail "the test $t is missing from the normal build"
done
(cd build && ctest --output-on-failure -j "$jobs")
scripts/web.sh test
# Short, bounded libFuzzer runs (clang), each seeded with our own files: the layout parser, and
# the readers of everything that comes from outside the program (the saved settings, property
# lists with the atlas and hint readers, whole layout files, play scripts).
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPURREL_FUZZ=ON -DPURREL_TESTS=OFF >/dev/null
cmake --build build-fuzz --target layout_fuzz fuzz_targets
fuzz() {  # fuzz TARGET SECONDS SEEDS... [-- extra libFuzzer flags]
  local target=$1 seconds=$2; shift 2
  local seeds=() flags=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do seeds+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift && flags=("$@")
  local bin
  bin=$(find build-fuzz -type f -name "$target" -perm -u+x | head -n 1)
  [ -n "$bin" ] || fail "the fuzz target $target was not built"
  mkdir -p "build-fuzz/corpus-$target"
  echo "fuzz: $target for ${seconds}s"
  "$bin" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 "${flags[@]}" \
    "build-fuzz/corpus-$target" "${seeds[@]}" 2>&1 | tail -n 3
  [ "${PIPESTATUS[0]}" -eq 0 ]
}
fuzz layout_fuzz 30 tools/layoutcheck/fuzz/corpus -- -max_len=4096
fuzz settings_fuzz 15 tests/fuzz/corpus/settings
fuzz plist_fuzz 15 tests/fuzz/corpus/plist
# Leaks are not checked input by input here (it makes this target ten times slower); the
# sanitizer build below replays mutated layouts through the reader with leak checks on.
fuzz layout_reader_fuzz 15 tools/layoutcheck/fuzz/corpus assets/layouts -- -detect_leaks=0
fuzz playscript_fuzz 15 tests/play tests/playscript/scripts
scripts/build.sh build-asan -DPURREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")
