#!/usr/bin/env bash
# The game in a web browser (optional; docs/web.md):
#   scripts/web.sh [serve] [PORT]   builds the page and serves it on http://127.0.0.1:PORT/ (8000)
#   scripts/web.sh build            only builds it (into build-web/site)
#   scripts/web.sh test             builds it and runs the browser test in headless Chromium
# The page needs the native resource tree, so the native build (./build) is brought up to date
# first. Uses Debian's emscripten; no downloads (but the test's npm package, once).
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-serve}
# Debian's emscripten finds its JavaScript optimizer's modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
for tool in emcmake em++ node; do
  command -v "$tool" >/dev/null || { echo "web: $tool is missing (run scripts/deps.sh)" >&2; exit 1; }
done

build_native() {
  [ -f build/build.ninja ] || cmake -S . -B build -G Ninja >/dev/null
  cmake --build build --target resources web_font purrel
}
build_web() {
  [ -f build-web/build.ninja ] ||
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPURREL_RESOURCES="$PWD/build/resources" >/dev/null
  cmake --build build-web
}

case "$what" in
  build)
    build_native
    build_web
    ;;
  serve)
    build_native
    build_web
    port=${2:-8000}
    echo "web: open http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
    ;;
  test)
    build_native
    build_web
    # playwright-core drives the Chromium found here; its package is pinned in tests/web, at the
    # last version that still runs on Debian bookworm's Node.js 18.
    if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.purrel-lock; then
      (cd tests/web && npm ci --no-audit --no-fund --loglevel=error &&
       cp package-lock.json node_modules/.purrel-lock)
    fi
    node tests/web/run.mjs --site build-web/site --purrel build/desktop/purrel \
      --resources build/resources --out build-web/browser-test
    ;;
  *)
    echo "usage: scripts/web.sh [serve [PORT] | build | test]" >&2
    exit 2
    ;;
esac
