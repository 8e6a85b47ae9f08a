#!/usr/bin/env bash
# Runs every test: the Linux build, the sanitizer build (address + undefined) with a minute of
# each fuzzer, the browser page in headless Chromium, and the Windows build (mingw-w64) with its
# tests under Wine on a headless display.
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
# A short soak run: the long one (scripts/soak.sh without arguments) takes too long for every run.
bash scripts/soak.sh --cycles 20000 --check-every 5000
# A minute of each fuzzer under the same sanitizers, so that a regression shows at once.
bash scripts/fuzz.sh 60

# The browser page: built to WebAssembly and tested in Debian's headless Chromium against the
# Linux build's fitx; the driver is the lock file's pinned puppeteer-core, the browser Debian's.
echo "== web ==" >&2
ensure_packages "${WEB_PACKAGES[@]}"
ensure_node
bash scripts/web.sh --build
(cd tests/web && npm ci --no-audit --no-fund)
node --test tests/web/

echo "== mingw ==" >&2
ensure_packages "${MINGW_PACKAGES[@]}"
cmake --preset mingw >/dev/null
cmake --build --preset mingw
# One display for the whole run: Wine's server outlives each test and stays tied to its display.
# Wine is started (and its prefix made, ~15 s the first time) before ctest lists the tests, and
# stopped afterwards whatever the outcome. About one full run in several, one test under Wine
# ends at once with no output at all, a different test each time, and passes when run again;
# its cause is not found yet. So a test that fails gets one second run (ctest-retry.sh), and
# the stage fails only if that fails too; a test that needed it is named with its first run's
# exit code, at once and again in the summary below.
retries=build/mingw/wine-retries.txt
rm -f "$retries"
rc=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wine=scripts/wine/run.sh prefix=build/mingw/wine-prefix rc=0
  "$wine" --prefix "$prefix" --start && scripts/wine/ctest-retry.sh "$1" --preset mingw -j2 || rc=$?
  "$wine" --prefix "$prefix" --stop
  exit "$rc"' bash "$retries" || rc=$?

echo "== summary ==" >&2
if [ -s "$retries" ]; then
  cat "$retries" >&2
else
  echo "no Windows test needed a second run" >&2
fi
exit "$rc"
