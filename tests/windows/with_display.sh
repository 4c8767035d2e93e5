#!/usr/bin/env bash
# Runs a command with an X display of its own: a virtual one (Xvfb), started
# for the command and ended after it. Wine gives a new console a window, and
# thereby a console at all, only on a display.
# Usage: with_display.sh COMMAND...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND..." >&2; exit 2; }
work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# Xvfb picks a free display number and writes it once it takes connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
read -r -t 60 number <"$work/display" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$number "$@"
