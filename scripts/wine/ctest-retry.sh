#!/usr/bin/env bash
# Runs ctest once, then once more for the tests that failed, and says which tests passed only on
# their second run, with the first run's exit code: here on stderr and in the file WARNINGS, which
# the caller repeats in its summary. Fails when a test fails both times.
#   ctest-retry.sh WARNINGS CTEST_ARGS...
# About one full run in several, one test under Wine ends at once with no output, a different
# test each time, and passes when run again; the second run keeps the stage usable while the
# warning keeps it in sight. The exit code comes from run.sh's line in the test's output.
set -euo pipefail
warnings="$1"
shift
first="$(mktemp)" second="$(mktemp)"
trap 'rm -f "$first" "$second"' EXIT
: >"$warnings"

# Prints "NAME<TAB>CODE" for each failed test of a ctest JUnit file ("unknown" when the output
# holds no exit code, e.g. a timeout).
failed_tests() {
  awk '
    /<testcase / {
      failing = ($0 ~ /status="fail"/)
      match($0, /name="[^"]*"/)
      name = substr($0, RSTART + 6, RLENGTH - 7)
      code = "unknown"
    }
    failing && /exited with code -?[0-9]+/ {
      match($0, /exited with code -?[0-9]+/)
      code = substr($0, RSTART + 17, RLENGTH - 17)
    }
    failing && /<\/testcase>/ { print name "\t" code; failing = 0 }
  ' "$1"
}

rc=0
ctest "$@" --output-junit "$first" || rc=$?
[ "$rc" -eq 0 ] && exit 0
mapfile -t failures < <(failed_tests "$first")
if [ ${#failures[@]} -eq 0 ]; then
  echo "ctest-retry.sh: ctest failed ($rc) with no failed test to run again" >&2
  exit "$rc"
fi

echo "== second run of ${#failures[@]} failed test(s) ==" >&2
rc=0
ctest "$@" --rerun-failed --output-junit "$second" || rc=$?
[ -s "$second" ] || exit "$rc"
for failure in "${failures[@]}"; do
  name="${failure%$'\t'*}"
  code="${failure##*$'\t'}"
  if ! failed_tests "$second" | cut -f1 | grep -qxF "$name"; then
    echo "warning: $name passed only on its second run; first run exit code $code" | tee -a "$warnings" >&2
  fi
done
exit "$rc"
