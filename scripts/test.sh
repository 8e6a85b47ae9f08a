#!/usr/bin/env bash
# Runs every test: the Linux build and the sanitizer build (address + undefined).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${LINUX_PACKAGES[@]}"

for preset in linux asan; do
  echo "== $preset ==" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j2
done
