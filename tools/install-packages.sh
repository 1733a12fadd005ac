#!/usr/bin/env bash
# Installs whichever of the packages in packages.txt, and of those given as arguments, are missing.
set -euo pipefail
mapfile -t wanted < <(grep -v '^#' "$(dirname "$0")/packages.txt")
wanted+=("$@")

if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian. Install the equivalents of: ${wanted[*]}" >&2
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null || true)
    grep -qx installed <<<"$status" || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
