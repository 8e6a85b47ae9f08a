# Shared by the project's scripts: installs missing Debian packages (as root) or says
# which apt-get line to run.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  else
    echo "Missing packages; run as root: apt-get install --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
}

# librsvg2-bin: the installed fitx's demo run by the package test makes its PNG copies with rsvg-convert.
# FreeType, fontconfig and the fonts stored forms name: the simulator's text measured from font
# files (fitx audit and its tests).
LINUX_PACKAGES=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev librsvg2-bin libfreetype-dev
                libfontconfig-dev fontconfig fonts-wine fonts-liberation2 fonts-dejavu-core python3)
# The Windows build and its tests under Wine on a headless display, with the X tools that take
# screenshots of real windows.
MINGW_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 xvfb xauth x11-apps imagemagick)
# The fuzzing harnesses: clang, and the runtimes of its sanitizers and of libFuzzer, which
# clang only recommends.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The browser page: emscripten for the WebAssembly build, Debian's Chromium for its tests.
WEB_PACKAGES=(emscripten chromium python3)
# Node.js and npm for the browser tests' driver, from Debian unless the machine has its own.
ensure_node() {
  command -v node >/dev/null || ensure_packages nodejs
  command -v npm >/dev/null || ensure_packages npm
}
