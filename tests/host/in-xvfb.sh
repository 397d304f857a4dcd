#!/usr/bin/env bash
# Runs a command in a virtual X server (1600 × 1000, 24 bit) of its own and
# ends with the command's exit code. The server chooses a free display number
# itself and tells it through a pipe, so checks started at the same moment,
# also by another checkout's test run, never share a display (xvfb-run -a
# looks for a free number first and may hand the same one to both). It does not
# reset when its last client leaves, so a check that looks at the screen between
# one start of the program and the next always reaches it.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/server.log" &
server=$!
read -r number < "$dir/display"
if [ -z "${number:-}" ]; then
  echo "the virtual X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
