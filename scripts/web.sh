#!/usr/bin/env bash
# Builds the browser page (WebAssembly, with Debian's emscripten) into build/wasm/web/, a folder
# any static web server can serve as it is; without --build, then serves it on a local port.
#   bash scripts/web.sh [--build] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
build_only=0 port=8030
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: bash scripts/web.sh [--build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
ensure_packages "${WEB_PACKAGES[@]}"
# emscripten's optimizer needs Debian's acorn, which a Node.js not of Debian's does not find.
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target fitscaler_page
echo "built: build/wasm/web/" >&2
[ "$build_only" -eq 1 ] && exit 0
echo "serving http://127.0.0.1:$port/ (Ctrl-C stops)" >&2
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/wasm/web
