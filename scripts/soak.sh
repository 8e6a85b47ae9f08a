#!/usr/bin/env bash
# The soak run: builds the soak program (the Linux preset) and runs it. Without arguments, a
# million cycles of resize passes, moves between a monitor of 96 dpi and one of 144 and
# DynamicAdd/DynamicDelete on a form of 300 controls, checked every 10 000 cycles against a form
# sized directly and for flat memory; arguments go to the program instead (--cycles N,
# --check-every N, --controls N, --other-dpi N).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${LINUX_PACKAGES[@]}"
cmake --preset linux >/dev/null
cmake --build --preset linux --target fitscaler_soak
build/linux/tests/fitscaler_soak "$@"
