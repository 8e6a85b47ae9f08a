#!/usr/bin/env bash
# Runs the two libFuzzer harnesses, the form-file reader's and fitx's scenario runner's, for
# SECONDS each (one after the other), built with clang and the address and undefined-behaviour
# sanitizers. Each starts from its seed corpus in the repository and keeps what it finds in
# build/fuzz/corpus/NAME; a crash stops the script with its input in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh

seconds=${1:-}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS" >&2
  exit 2
fi
ensure_packages "${LINUX_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build/fuzz/artifacts
fuzz() {
  local name=$1 binary=$2 seeds=$3
  mkdir -p "build/fuzz/corpus/$name"
  echo "== fuzz $name for $seconds s ==" >&2
  # New inputs go to the first folder only; the seeds stay as they are.
  "$binary" "build/fuzz/corpus/$name" "$seeds/fuzz_corpus" -dict="$seeds/fuzz_$name.dict" \
    -max_total_time="$seconds" -timeout=10 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$name-"
}
fuzz reader build/fuzz/tests/formfile/formfile_fuzz_reader tests/formfile
fuzz runner build/fuzz/tests/tools/fitx_fuzz_runner tests/tools
