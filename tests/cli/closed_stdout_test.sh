#!/usr/bin/env bash
# Export into a standard output that was closed before vyk started, or that
# is full: exit 1, and the message says why (not a reason left from another
# call). Into a pipe whose reader has gone: ended by SIGPIPE, as cat and jq
# are, also when the caller had the signal ignored.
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

if [ -w /dev/full ]; then
  status=0
  "$vyk" export players >/dev/full 2>"$root/err" || status=$?
  [ "$status" -eq 1 ] || { echo "into /dev/full: exit status $status, wanted 1"; exit 1; }
  grep -q 'vyk: could not write standard output: No space left on device' "$root/err" || { echo "said:"; cat "$root/err"; exit 1; }
fi

# Far more JSON than a pipe holds: 4096 accounts.
for _ in $(seq 9); do cat game/PLAYER.DAT game/PLAYER.DAT >"$root/twice"; mv "$root/twice" game/PLAYER.DAT; done
for ignored in no yes; do
  statuses=$(
    [ "$ignored" = yes ] && trap '' PIPE
    "$vyk" export players 2>"$root/err" | head -c 10 >/dev/null
    echo "${PIPESTATUS[0]}"
  )
  [ "$statuses" -eq 141 ] || { echo "SIGPIPE ignored: $ignored; exit status $statuses, wanted 141"; exit 1; }
  [ ! -s "$root/err" ] || { echo "SIGPIPE ignored: $ignored; said:"; cat "$root/err"; exit 1; }
done
