#!/usr/bin/env bash
# Sends a 20 MB file of random bytes through the host's file commands and back,
# the way the page does (a JSON byte list each way), and prints the time and
# peak memory of each direction beside a plain cp of the same file. Checks that
# the file read back is the file sent.
#
#   scripts/bench-file-transfer.sh [PARCORA-DISPATCH] [MEGABYTES]
#
# The time includes starting parcora-dispatch, reading its whole argument text
# (save) or writing its whole answer (read); making the JSON text in the shell
# and checking the answer are outside the measured command.
set -euo pipefail

dispatch=${1:-build/parcora-dispatch}
megabytes=${2:-20}
[[ -x $dispatch ]] || { echo "no parcora-dispatch at $dispatch (build first, or give its path)" >&2; exit 2; }
dispatch=$(realpath "$dispatch")

work=$(mktemp -d "${TMPDIR:-/tmp}/parcora-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
src=$work/source.bin
head -c "$((megabytes * 1024 * 1024))" /dev/urandom > "$src"
size_kb=$(( $(stat -c %s "$src") / 1024 ))

# A JSON string of a path (the temporary folder may hold a quote or backslash).
json_path() { local p=${1//\\/\\\\}; printf '"%s"' "${p//\"/\\\"}"; }

# The file as a JSON byte list "b,b,…" (without brackets), and the argument
# record of save_pdf: {"path": …, "bytes": [b, b, …]}.
od -An -v -tu1 -w65536 "$src" | sed 's/^ *//; s/ \+/,/g' | paste -sd, | tr -d '\n' > "$work/list"
{
  printf '{"path":%s,"bytes":[' "$(json_path "$work/out/sent.pdf")"
  cat "$work/list"
  printf ']}'
} > "$work/save-args.json"
printf '{"path":%s}' "$(json_path "$work/out/sent.pdf")" > "$work/read-args.json"

# Runs a command with /usr/bin/time when there is one, else with bash's own
# clock and the peak memory the kernel kept for the finished child.
measure() {
  local out=$1; shift
  if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f '%e s %M KB' -o "$work/time" "$@" > "$out"
    cat "$work/time"
  else
    local TIMEFORMAT='%R s'
    { time "$@" > "$out"; } 2>&1
    echo "(peak memory not measured: /usr/bin/time is missing)"
  fi
}

report() {
  local label=$1 figure=$2
  local kb=${figure##* s }; kb=${kb%% KB*}
  if [[ $kb =~ ^[0-9]+$ ]]; then
    printf '%-34s %s  (%s × the file)\n' "$label" "$figure" "$(awk -v k="$kb" -v f="$size_kb" 'BEGIN { printf "%.1f", k / f }')"
  else
    printf '%-34s %s\n' "$label" "$figure"
  fi
}

echo "file: $megabytes MB of random bytes; save argument text $(( $(stat -c %s "$work/save-args.json") / 1024 / 1024 )) MB"
save=$(measure "$work/save-answer.json" "$dispatch" save_pdf - < "$work/save-args.json")
report "save_pdf (page → file)" "$save"
read_back=$(measure "$work/read-answer.json" "$dispatch" read_file_bytes - < "$work/read-args.json")
report "read_file_bytes (file → page)" "$read_back"
copy=$(measure /dev/null cp "$src" "$work/copy.bin")
report "cp of the same file" "$copy"

# The file written must be the file sent, and the answer of read_file_bytes
# its byte list (the host writes the same plain decimal form as od).
if cmp -s "$src" "$work/out/sent.pdf" && cmp -s <(printf '['; cat "$work/list"; printf ']\n') "$work/read-answer.json"; then
  echo "read back: identical"
else
  echo "read back: DIFFERENT" >&2
  exit 1
fi
