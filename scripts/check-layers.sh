#!/usr/bin/env bash
# Checks that the component's folders form layers with one direction: the includes between
# component/, engine/, window/ and package/ have no cycle, and the public header under
# component/include includes none of them. Prints the layers from the bottom up.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(engine window component package)
pattern='^#include "(engine|window|component|package)/'

bad=$(grep -rlE "$pattern" component/include || true)
if [ -n "$bad" ]; then
  echo "the public header includes the component's internals: $bad" >&2
  exit 1
fi

# One line "uses used" per folder that includes another folder's header.
edges=$(for from in "${folders[@]}"; do
  grep -rhoE "$pattern" "$from" --include='*.h' --include='*.cpp' |
    sed -E 's/^#include "([a-z]+)\/.*/\1/' | sort -u |
    while read -r to; do
      if [ "$to" != "$from" ]; then echo "$to $from"; fi
    done
done)
# Every folder takes part, so that one without any include still shows in the order.
order=$( { echo "$edges"; for f in "${folders[@]}"; do echo "$f $f"; done; } | tsort 2>&1) || {
  echo "the folders include each other in a loop:" >&2
  echo "$order" >&2
  exit 1
}
echo "layers, bottom first: $(echo "$order" | tr '\n' ' ')"
