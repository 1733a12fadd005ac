#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests, with no display or sound card.
#   ./test.sh                  the release build, but for the sieges: a few minutes
#   ./test.sh --with-sieges    also the sieges, which run one at a time: twenty minutes more
#   ./test.sh sanitize         under the address and undefined-behaviour sanitizers
# Further arguments go to ctest: ./test.sh release -R Pursuit
set -euo pipefail
cd "$(dirname "$0")"
sieges=false
arguments=()
for argument in "$@"; do
    if [[ $argument == --with-sieges ]]; then sieges=true; else arguments+=("$argument"); fi
done
set -- "${arguments[@]+"${arguments[@]}"}"
preset=${1:-release}
# The sanitizer run leaves out the long tests, the long sieges among them, as its preset says.
left_out=()
if [[ $preset == release && $sieges == false ]]; then left_out=(--label-exclude siege); fi
tools/install-packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)" --no-tests=error "${left_out[@]+"${left_out[@]}"}" "${@:2}"
