#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests, with no display or sound card.
#   ./test.sh              the release build
#   ./test.sh sanitize     under the address and undefined-behaviour sanitizers
# Further arguments go to ctest: ./test.sh release -R Pursuit
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}
tools/install-packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)" --no-tests=error "${@:2}"
