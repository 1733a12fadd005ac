#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests, with no display or sound card.
#   ./test.sh              the release build, all but the sieges (about five minutes)
#   ./test.sh sieges       the release build's sieges: attacks on the servers that time what an
#                          honest player meets, one at a time (about ten minutes)
#   ./test.sh sanitize     under the address and undefined-behaviour sanitizers
# Further arguments go to ctest: ./test.sh release -R Pursuit
set -euo pipefail
cd "$(dirname "$0")"
tests=${1:-release}
build=$tests
[[ $tests == sieges ]] && build=release
tools/install-packages.sh
cmake --preset "$build"
cmake --build --preset "$build"
ctest --preset "$tests" --parallel "$(nproc)" --no-tests=error "${@:2}"
