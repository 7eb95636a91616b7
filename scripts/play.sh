#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window when a display is there,
# else the headless demo (screenshots into a folder it names).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh build
exec build/desktop/purrel --resources build/resources "$@"
