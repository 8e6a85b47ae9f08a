#!/usr/bin/env bash
# Runs the demo: builds fitx (the Linux preset) and runs it with its defaults, an example order
# form designed at 96 dpi opened on a simulated 144-dpi screen, shown at three sizes and
# maximised. Arguments go to `fitx run` instead of the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${LINUX_PACKAGES[@]}"
# PNG copies of the pictures; without the converter there are SVG pictures only.
ensure_packages librsvg2-bin || echo "(without librsvg2-bin the pictures are SVG only)" >&2

cmake --preset linux >/dev/null
cmake --build --preset linux --target fitx

# fitx says where it wrote the pictures.
build/linux/tools/fitx/fitx run "$@"
