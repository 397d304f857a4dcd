#!/usr/bin/env bash
# The real program in a virtual X server (run by CTest in a virtual X server): it stops
# with exit code 101 without a display; otherwise it opens the window "main"
# with its page, writes the set-up step's lines, survives an unusable data
# folder, runs twice side by side, and ends with exit code 0 when its window
# is closed. With PARCORA_START_MARKS it prints the marks of its page's start.
# usage: window_start.sh PARCORA CLOSE_WINDOW_TOOL
set -u
parcora=$1
close_window=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out "$work"/*.err; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done; exit 1; }

window_ids() { xwininfo -root -tree | awk '/"Parcora": \("parcora"/ && / 1400x900\+/ { print $1 }'; }

# start NAME DATA_HOME: starts the program in the background; its pid goes to $pid.
start() {
  XDG_DATA_HOME=$2 XDG_CACHE_HOME="$work/cache" "$parcora" >"$work/$1.out" 2>"$work/$1.err" &
  pid=$!
  pids+=("$pid")
}

# wait_windows N: until N windows of the program are mapped (20 s at most).
wait_windows() {
  for _ in $(seq 200); do
    [ "$(window_ids | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "expected $1 window(s) of the program, found $(window_ids | wc -l)"
}

# window_of PID: the program's window that belongs to that process.
window_of() {
  for w in $(window_ids); do
    xprop -id "$w" _NET_WM_PID | grep -q "= $1\$" && { echo "$w"; return; }
  done
}

# close_and_expect PID CODE: closes the process's window as the user would and checks the exit code.
close_and_expect() {
  local w
  w=$(window_of "$1")
  [ -n "$w" ] || fail "process $1 has no window"
  "$close_window" "$w" || fail "window $w does not take a close request"
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "the program did not end after its window was closed"
  wait "$1"
  local rc=$?
  [ "$rc" -eq "$2" ] || fail "exit code $rc after closing the window, expected $2"
}

# 1. No display: nothing opens, the cause goes to the error output, exit code 101.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/nodisplay" "$parcora" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
rc=$?
[ "$rc" -eq 101 ] || fail "exit code $rc without a display, expected 101"
grep -q '^Parcora konnte nicht gestartet werden: .' "$work/nodisplay.err" || fail "no start failure line"
[ -s "$work/nodisplay.out" ] && fail "standard output written without a display"

# 2. A normal start: the window with its settings, the set-up line, then the page.
start normal "$work/data"
wait_windows 1
id=$(window_ids | head -1)
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q 'minimum size: 1100 by 700' <<<"$hints" || fail "minimum size not 1100 x 700: $hints"
# It can be made larger without limit.
grep -q 'maximum size' <<<"$hints" && fail "the window has a maximum size: $hints"
xprop -id "$id" _GTK_THEME_VARIANT | grep -q '"dark"' || fail "window not in the dark theme"
xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "window has no 32 x 32 icon"
for _ in $(seq 100); do [ -s "$work/normal.out" ] && break; sleep 0.1; done
[ "$(cat "$work/normal.out")" = "Parcora AppData: $work/data/Parcora" ] || fail "set-up line: $(cat "$work/normal.out")"
[ -f "$work/data/Parcora/library.db" ] || fail "library.db not created"
# The page has painted when the window is no longer one flat colour.
shown=0
for _ in $(seq 60); do
  import -window "$id" "$work/shot.png" 2>/dev/null
  spread=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:standard_deviation]' info: 2>/dev/null || echo 0)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' && { shown=1; break; }
  sleep 0.25
done
[ "$shown" -eq 1 ] || fail "the window does not show the page"

# 3. A second start while the first runs is a second, independent window.
first=$pid
start second "$work/data"
second=$pid
wait_windows 2
close_and_expect "$second" 0
close_and_expect "$first" 0
[ -s "$work/normal.err" ] && fail "error output written on a normal start"

# 4. An unusable data folder is reported, and the window opens all the same.
echo "not a folder" >"$work/file"
start broken "$work/file"
wait_windows 1
for _ in $(seq 100); do [ -s "$work/broken.err" ] && break; sleep 0.1; done
grep -q '^Library-DB init failed: IO error: .' "$work/broken.err" || fail "no Library-DB failure line"
[ -s "$work/broken.out" ] && fail "AppData line written without a usable folder"
close_and_expect "$pid" 0

# 5. Start marks (for the start benchmark): the page's load event and the end of
# its start-up, on the wall clock, the latter with the loaded match's stage count.
export PARCORA_START_MARKS=1
start marks "$work/data-marks"
unset PARCORA_START_MARKS
for _ in $(seq 200); do grep -q '^start-mark started' "$work/marks.out" && break; sleep 0.1; done
now=$(date +%s%3N)
load=$(awk '/^start-mark load / { print int($3) }' "$work/marks.out")
started=$(awk '/^start-mark started / && $4 == "0" { print int($3) }' "$work/marks.out")
[ -n "$load" ] && [ -n "$started" ] || fail "start marks: $(cat "$work/marks.out")"
[ $((now - load)) -ge 0 ] && [ $((now - load)) -lt 60000 ] || fail "load mark $load is not a recent wall clock time ($now)"
wait_windows 1
close_and_expect "$pid" 0
echo "window start checks passed"
