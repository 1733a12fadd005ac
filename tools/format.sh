#!/usr/bin/env bash
# Formats every C++ file, or with --check only reports those that need it.
set -euo pipefail
cd "$(dirname "$0")/.."
action=(-i)
[[ ${1:-} == --check ]] && action=(--dry-run --Werror)
find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -P "$(nproc)" -n 40 clang-format "${action[@]}"
