#!/usr/bin/env bash
# Runs clang-tidy on the given sources, or on all in src and tools. JOBS sets how many at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh clang-tidy
[[ -f build/release/compile_commands.json ]] || cmake --preset release
(($#)) || set -- src tools

# The build's flags are g++'s, and compiler warnings are its business. The count of findings in
# system headers, which are not shown, is dropped.
find "$@" -name '*.cpp' -print0 |
    xargs -0 -P "${JOBS:-$(nproc)}" -n 1 clang-tidy -p build/release --quiet --extra-arg=-w 2>&1 |
    sed -u '/ generated\.$/d'
