#!/usr/bin/env bash
# Writes docs/audit-report.png, the README's picture of fitx audit's HTML report: three of the
# audit's fixture forms audited at 96 and 120 dpi, 75 % and 150 %, MonitorAware off, and the page
# taken by Debian's headless Chromium (the browser the web stage uses). Needs the Linux build.
#   bash scripts/audit-picture.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages chromium
fitx=build/linux/tools/fitx/fitx
[ -x "$fitx" ] || { echo "build fitx first: cmake --preset linux && cmake --build --preset linux --target fitx" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
"$fitx" audit --html "$work/report" --dpi 96,120 --size 75%,150% --monitor-aware off \
  tests/tools/audit/CutLabel.dfm tests/tools/audit/Overlap.dfm tests/tools/audit/Outside.dfm >/dev/null || status=$?
# Status 1: the findings the picture is meant to show.
[ "$status" -eq 1 ] || { echo "fitx audit gave status $status, not the findings expected" >&2; exit 1; }
# Chromium's own complaints (no session bus and the like) are not this script's.
chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --window-size=1000,1500 \
  --screenshot="$work/audit-report.png" "file://$work/report/report.html" >/dev/null 2>&1
[ -s "$work/audit-report.png" ] || { echo "chromium wrote no picture" >&2; exit 1; }
mv "$work/audit-report.png" docs/audit-report.png
echo "wrote docs/audit-report.png" >&2
