#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Flags go to the game: ./run.sh --help
set -euo pipefail
home=$(cd "$(dirname "$0")" && pwd)
(
    cd "$home"
    tools/install-packages.sh
    [[ -f build/release/build.ninja ]] || cmake --preset release
    cmake --build --preset release --target vandrell
)
exec "$home/build/release/vandrell" "$@"
