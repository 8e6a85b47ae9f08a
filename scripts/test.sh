#!/usr/bin/env bash
# Runs every test: the Linux build, the sanitizer build (address + undefined) with a minute of
# each fuzzer, and the Windows build (mingw-w64) with its tests under Wine on a headless display.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${LINUX_PACKAGES[@]}"
# The component's folders must keep their layers before anything is built.
bash scripts/check-layers.sh

for preset in linux asan; do
  echo "== $preset ==" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j2
done
# A minute of each fuzzer under the same sanitizers, so that a regression shows at once.
bash scripts/fuzz.sh 60

echo "== mingw ==" >&2
ensure_packages "${MINGW_PACKAGES[@]}"
cmake --preset mingw >/dev/null
cmake --build --preset mingw
# One display for the whole run: Wine's server outlives each test and stays tied to its display.
# Wine is started (and its prefix made, ~15 s the first time) before ctest lists the tests, and
# stopped afterwards whatever the outcome. About one full run in several, one test under Wine
# ends at once with no output at all, a different test each time, and passes when run again
# (thousands of reruns, on fresh and on used prefixes, did not bring it back): a test that
# fails here gets one second run, and fails the stage only if that fails too. Both runs show
# in the output, with run.sh's line giving the first one's exit code.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wine=scripts/wine/run.sh prefix=build/mingw/wine-prefix rc=0
  "$wine" --prefix "$prefix" --start && ctest --preset mingw -j2 --repeat until-pass:2 || rc=$?
  "$wine" --prefix "$prefix" --stop
  exit "$rc"'
