#!/usr/bin/env bash
# Measures drawing, play, loading, memory, the room server, what the rival's car copies leave
# behind and what the save costs a frame. It takes about ten minutes, and wants an otherwise idle
# machine. Arguments pick among the game's measurements and leave the others out:
#   ./benchmark.sh --benchmark_filter=Drawn
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
cmake --preset release
cmake --build --preset release --target game_benchmark rooms_benchmark copies_benchmark \
    prefs_benchmark
build/release/game_benchmark "$@"
(($#)) || {
    build/release/rooms_benchmark && build/release/copies_benchmark && build/release/prefs_benchmark
}
