#!/usr/bin/env bash
# Runs a Windows program under Wine for the build: ctest's cross-compiling emulator.
#   run.sh --prefix DIR [--logpixels N] [--winver NAME] PROGRAM [ARGS...]
#                                          run PROGRAM in the Wine prefix DIR, with the screen
#                                          density N dpi or the Windows version NAME (win10 ...)
#   run.sh --prefix DIR --start                             only start Wine (made on first use)
#   run.sh --prefix DIR --stop                              stop that prefix's Wine
# One long-lived wineserver per prefix serves every test: Wine's helper processes are started
# here with their output sent away, so they never hold ctest's output pipe open.
set -euo pipefail

prefix=""
logpixels=""
winver=""
stop=0
start_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) prefix="$2"; shift 2 ;;
    --logpixels) logpixels="$2"; shift 2 ;;
    --winver) winver="$2"; shift 2 ;;
    --stop) stop=1; shift ;;
    --start) start_only=1; shift ;;
    *) break ;;
  esac
done
if [ -z "$prefix" ]; then
  echo "run.sh: --prefix DIR is required" >&2
  exit 2
fi

wine_dir=/usr/lib/wine
export PATH="$wine_dir:$PATH"
export WINEPREFIX="$(realpath -m "$prefix")"
# Wine's own messages are off; FX_WINEDEBUG turns chosen channels on to look into a failure
# (e.g. FX_WINEDEBUG=+seh,+loaddll,+process).
export WINEDEBUG="${FX_WINEDEBUG:--all}"
# No crash dialog (it would wait forever on a headless display: a crash exits 5 instead), no
# install prompts, no desktop menu entries.
export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree,mshtml="
# How long the server outlives its last program when nothing stops it.
idle_seconds=60

if [ "$stop" -eq 1 ]; then
  [ -d "$WINEPREFIX" ] || exit 0
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  exit 0
fi

if [ $# -eq 0 ] && [ "$start_only" -eq 0 ]; then
  echo "run.sh: no program given" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no DISPLAY; run the tests under 'xvfb-run -a'" >&2
  exit 2
fi

# Starts the prefix's server, or restarts it when it serves another display (Wine stays tied to
# the display it started on, and an earlier xvfb-run's display is gone). Runs under the prefix's
# lock, which the servers started here do not inherit (flock -o). A prefix whose creation was cut
# short (a killed run) would make every later start hang, so it is made again from nothing.
start_server() {
  local seen="$WINEPREFIX/.fx-display" ready="$WINEPREFIX/.fx-ready" rc=0
  if [ -d "$WINEPREFIX" ] && [ ! -f "$ready" ]; then
    if [ -n "$(ls -A "$WINEPREFIX")" ] && [ ! -f "$seen" ]; then
      echo "run.sh: $WINEPREFIX is not a prefix this script made; not touching it" >&2
      return 1
    fi
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
  mkdir -p "$WINEPREFIX"
  wineserver -p"$idle_seconds" >/dev/null 2>&1 || rc=$?
  if [ "$rc" -eq 2 ] && [ "$(cat "$seen" 2>/dev/null)" != "$DISPLAY" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rc=0
    wineserver -p"$idle_seconds" >/dev/null 2>&1 || rc=$?
  fi
  if [ "$rc" -eq 0 ]; then
    printf '%s\n' "$DISPLAY" >"$seen"
    wine64 wineboot </dev/null >/dev/null 2>&1
    if [ ! -f "$ready" ]; then
      # Top-level windows that no window manager manages: Wine draws their frames itself, and
      # hiding or destroying one does not wait 2 s for a window manager that is not there.
      wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
      touch "$ready"
    fi
    # Wine's desktop and service processes are started by the first program that needs them and
    # keep that program's output: ctest would wait on them. So they are started here, with their
    # output sent away, and a program that waits forever (on a pipe it holds both ends of) keeps
    # them from ending between two tests, until the server is stopped.
    setsid wine64 explorer.exe /desktop </dev/null >/dev/null 2>&1 &
    local keep="$WINEPREFIX/.fx-keep"
    [ -p "$keep" ] || mkfifo "$keep"
    setsid wine64 cmd.exe /c pause <>"$keep" >/dev/null 2>&1 &
  elif [ "$rc" -ne 2 ]; then
    echo "run.sh: wineserver failed to start ($rc)" >&2
    return 1
  fi
}
export -f start_server
export idle_seconds
mkdir -p "$(dirname "$WINEPREFIX")"
flock -o "$WINEPREFIX.lock" bash -c start_server
[ "$start_only" -eq 1 ] && exit 0

# Settings of the whole prefix, read when a program starts: given for this run and taken back
# afterwards, so that the prefix's other programs see Wine's defaults (96 dpi, Windows 7).
settings=()
[ -n "$logpixels" ] && settings+=('HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$logpixels")
[ -n "$winver" ] && settings+=('HKCU\Software\Wine' Version REG_SZ "$winver")
if [ ${#settings[@]} -gt 0 ]; then
  restore() {
    local i
    for ((i = 0; i < ${#settings[@]}; i += 4)); do
      wine64 reg delete "${settings[i]}" /v "${settings[i + 1]}" /f </dev/null >/dev/null 2>&1 || true
    done
  }
  trap restore EXIT
  for ((i = 0; i < ${#settings[@]}; i += 4)); do
    wine64 reg add "${settings[i]}" /v "${settings[i + 1]}" /t "${settings[i + 2]}" /d "${settings[i + 3]}" /f \
      </dev/null >/dev/null 2>&1
  done
fi
# A program that ends in failure says so with its exit code: one that crashes under Wine can
# lose its buffered output, and the code is then all that tells what happened.
rc=0
wine64 "$@" || rc=$?
[ "$rc" -eq 0 ] || echo "run.sh: $1 exited with code $rc" >&2
exit "$rc"
