#!/usr/bin/env bash
# Runs one session of the command line with two builds of vyk, the machine's
# own and a cross-built one under its emulator, each on a fresh practice
# game, and checks that every output and every game file is the same byte
# for byte:
#   cross_compare.sh NATIVE_VYK CROSS_VYK WORK_DIR
# The log's times and user name differ by nature and are left out.
set -u
native=$(realpath "${1:?}") cross=$(realpath "${2:?}") work=${3:?}
rm -rf "$work"
mkdir -p "$work"

session() { # vyk directory
  local vyk=$1 dir=$2
  "$vyk" sample -q "$dir" || return 1
  cd "$dir" || return 1
  # Each command's exit status is part of what is compared.
  vyk() { "$vyk" "$@"; echo "vyk $* -> $?" >> out-status.txt; }
  for kind in players monsters texts; do
    vyk export $kind > out-export-$kind.json
    vyk export $kind --lines > out-lines-$kind.json
    vyk schema $kind > out-schema-$kind.json
  done
  cp game/PLAYER.DAT player-before.dat
  # A lower-case file name, as a sysop's script has it.
  printf '[{"account": 1, "GoldOnHand": 77, "PlayerName": "Red Vask the Second"}]\n' > e.json
  vyk import players e.json > out-import.txt 2>&1
  printf '[{"record": 5, "Gold": 1}]' | vyk import monsters - > out-import-monsters.txt 2>&1
  vyk export texts | vyk import texts - --dry-run > out-import-texts.txt 2>&1
  vyk diff players player-before.dat > out-diff.txt 2>&1
  vyk diff players player-before.dat --json > out-diff-json.txt 2>&1
  vyk restore players player-before.dat --account 1 --field GoldOnHand > out-restore.txt 2>&1
  vyk log --account 1 | sed 's/^[^ ]* [^ ]* //' > out-log.txt 2>&1
  vyk rebuild AREAS.TXT rebuilt.txt --replace 3=NEWINN.TXT -q > out-rebuild.txt 2>&1
  vyk completion bash > out-completion.txt
  rm -rf BACKUP VYK.LOG
  grep -q '^vyk export players -> 0$' out-status.txt && grep -q '^vyk import players e.json -> 0$' out-status.txt
}

(session "$native" "$work/native") || { echo "the native session failed"; exit 1; }
(session "$cross" "$work/cross") || { echo "the cross-built session failed"; exit 1; }
if ! diff -r "$work/native" "$work/cross"; then
  echo "the cross-built vyk gives other bytes than the native one" >&2
  exit 1
fi
echo "same bytes: $(cd "$work/native" && find . -type f | wc -l) files of outputs and game data"
