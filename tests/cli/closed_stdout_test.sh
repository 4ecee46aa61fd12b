#!/usr/bin/env bash
# Export into a standard output that was closed before vyk started: exit 1,
# and the message says it is closed (not a reason left from another call).
#   closed_stdout_test.sh VYK MAKE_SAMPLE_GAME
set -euo pipefail
vyk=$1
make_sample_game=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$make_sample_game" "$root/practice" >/dev/null
cd "$root/practice"
status=0
"$vyk" export players >&- 2>"$root/err" || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, wanted 1"; exit 1; }
grep -qx 'vyk: could not write standard output: it is closed' "$root/err" || { echo "said:"; cat "$root/err"; exit 1; }
