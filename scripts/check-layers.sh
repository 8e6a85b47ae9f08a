#!/usr/bin/env bash
# Checks the component's layers in the order the README states them, bottom first: the public
# header (component/include), engine/, window/, component/, package/. A folder includes headers
# of its own layer and of those below it, never above; the public header includes none of the
# internals. tools/ and bench/ see the component through the public header and the internal
# headers listed below for each of them, nothing else. Prints the layers when all is well.
set -euo pipefail
cd "$(dirname "$0")/.."

# The layers, bottom first; "fitscaler" is the public header's folder as programs include it.
layers=(fitscaler engine window component package)
# What each of tools/ and bench/ may include of the internals besides the public header.
tools_allowed=(component/Tools.h)
bench_allowed=(engine/State.h engine/Records.h engine/Rounding.h engine/DrawingLock.h engine/FontRules.h
               window/Pass.h)

internal='(engine|window|component|package)'
failed=0
fail() {
  echo "$1" >&2
  failed=1
}

rank() {
  local i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$1" ]; then
      echo "$i"
      return
    fi
  done
  echo "unknown layer $1" >&2
  exit 2
}

# "file:line:#include "layer/..." lines of the includes of a folder's sources that name a layer.
includes_of() {
  grep -rnE "^#include \"(fitscaler|$internal)/" "$1" --include='*.h' --include='*.cpp' || true
}

# Every layer's folder: each include names its own layer or one below.
check_folder() {
  local folder=$1 own=$2 file line text to
  while IFS=: read -r file line text; do
    [ -n "$file" ] || continue
    to=$(echo "$text" | sed -E 's/^#include "([a-z]+)\/.*/\1/')
    if [ "$(rank "$to")" -gt "$(rank "$own")" ]; then
      fail "$file:$line: $own/ includes $to/, a layer above it (bottom first: ${layers[*]})"
    fi
  done < <(includes_of "$folder")
}

check_folder component/include fitscaler
for layer in engine window component package; do
  # The public header's folder sits inside component/ and is checked on its own above.
  check_folder "$layer" "$layer"
done

# tools/ and bench/: the public header, and the internals listed for them.
check_user() {
  local folder=$1 file line text header ok allowed
  shift
  while IFS=: read -r file line text; do
    [ -n "$file" ] || continue
    header=$(echo "$text" | sed -E 's/^#include "([^"]*)".*/\1/')
    case "$header" in fitscaler/*) continue ;; esac
    ok=0
    for allowed in "$@"; do
      if [ "$header" = "$allowed" ]; then ok=1; fi
    done
    if [ "$ok" = 0 ]; then
      fail "$file:$line: $folder/ includes $header, which is not among the internals it may use ($*)"
    fi
  done < <(includes_of "$folder")
}

check_user tools "${tools_allowed[@]}"
check_user bench "${bench_allowed[@]}"

if [ "$failed" != 0 ]; then exit 1; fi
echo "layers, bottom first: public header, engine, window, component, package"
