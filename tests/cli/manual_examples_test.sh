#!/usr/bin/env bash
# Every example of the manual page's EXAMPLES section, as printed, runs on
# the practice game (outside any git repository) and does what its line
# says.
#   manual_examples_test.sh VYK MAKE_SAMPLE_GAME MANUAL
set -euo pipefail
vyk=$1
make_sample_game=$2
manual=$3
for tool in jq git; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$make_sample_game" "$root/practice"
mkdir "$root/bin"
ln -s "$vyk" "$root/bin/vyk"
# The pager is for a person: here it hands the text on.
printf '#!/bin/sh\nexec cat\n' >"$root/bin/less"
chmod +x "$root/bin/less"
export PATH="$root/bin:$PATH"
# No repository above the practice game, and a committer without a
# configuration of their own.
export GIT_CEILING_DIRECTORIES=$root
export GIT_AUTHOR_NAME="Practice Sysop" GIT_AUTHOR_EMAIL=sysop@practice.example.org
export GIT_COMMITTER_NAME="Practice Sysop" GIT_COMMITTER_EMAIL=sysop@practice.example.org
export HOME=$root

# The lines between .nf and .fi, without the roff requests, with the
# escapes a reader sees resolved.
examples=()
while IFS= read -r line; do examples+=("$line"); done < <(
  sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$manual" |
    sed -n '/^\.nf/,/^\.fi/p' | grep -v '^\.' | sed -e 's/\\-/-/g' -e 's/\\e/\\/g')
[ ${#examples[@]} -eq 4 ] || { echo "expected the 4 examples this test knows, found ${#examples[@]}"; exit 1; }

cd "$root/practice"

run() { # the example, then what it printed
  local out err
  out=$(bash -c "$1" 2>"$root/err") || { echo "failed: $1"; cat "$root/err"; exit 1; }
  # What an import says it changed is no complaint.
  sed -i -E -e '/^[0-9]+ (account|monster|part)s? changed, [0-9]+ fields?$/d' \
    -e '/^Left out [0-9]+ lines? above the first area\.$/d' "$root/err"
  [ -s "$root/err" ] && { echo "wrote to standard error: $1"; cat "$root/err"; exit 1; }
  printf '%s' "$out"
}

# UNDOING A CHANGE: the dispute, its commands run as printed from a
# directory without VYK.CFG, on a game where the evening's import took
# account 2's 5000 gems and name, and the game gave 3 gems since.
dispute=()
while IFS= read -r line; do dispute+=("$line"); done < <(
  sed -n '/^\.SH UNDOING A CHANGE/,/^\.SH /p' "$manual" |
    sed -n '/^\.nf/,/^\.fi/p' | grep '^vyk ' | sed -e 's/\\-/-/g')
[ ${#dispute[@]} -eq 5 ] || { echo "expected the 5 commands of the dispute, found ${#dispute[@]}"; exit 1; }
game_writes() { # a change the game makes, of which VYK keeps no trail
  mkdir -p "$root/node" && cp game/PLAYER.DAT "$root/node/"
  vyk import players - -q --game "$root/node" <<<"$1"
  cp "$root/node/PLAYER.DAT" game/PLAYER.DAT
}
gems() { vyk export players --lines | sed -n 3p | jq .Gems; }
name() { vyk export players --lines | sed -n 3p | jq -r .PlayerName; }
game_writes '[{"account": 2, "Gems": 5000}]'
was=$(name)
vyk import players - -q <<<'[{"account": 2, "Gems": 0, "PlayerName": "Mallory"}]'
game_writes '[{"account": 2, "Gems": 3}]'
step() { # the command; its status, standard output and error are kept
  status=0
  (cd "$root/node" && bash -c "$1") >"$root/out" 2>"$root/err" || status=$?
}
step "${dispute[0]}"
[ $status -eq 0 ] && grep -q 'Gems 5000 -> 0$' "$root/out" && grep -qF "PlayerName \"$was\" -> \"Mallory\"" "$root/out" ||
  { echo "log: $status"; cat "$root/out" "$root/err"; exit 1; }
step "${dispute[1]}"
[ $status -eq 1 ] && grep -qx "account 2 (Mallory): PlayerName \"Mallory\" -> \"$was\"" "$root/out" &&
  grep -q '^left account 2 .*: Gems: it is 3 now' "$root/err" && [ "$(name)" = Mallory ] ||
  { echo "the dry run: $status"; cat "$root/out" "$root/err"; exit 1; }
step "${dispute[2]}"
[ $status -eq 1 ] && [ "$(name)" = "$was" ] && [ "$(gems)" -eq 3 ] ||
  { echo "revert --last: $status, $(name), $(gems)"; cat "$root/err"; exit 1; }
step "${dispute[3]}"
[ $status -eq 0 ] && [ "$(gems)" -eq 5000 ] || { echo "revert --force: $status, $(gems)"; cat "$root/err"; exit 1; }
step "${dispute[4]}"
[ $status -eq 0 ] && [ "$(grep -c ' by revert, 1 field changed$' "$root/out")" -eq 2 ] &&
  [ "$(grep -c ' by import, 2 fields changed$' "$root/out")" -eq 1 ] ||
  { echo "backups: $status"; cat "$root/out" "$root/err"; exit 1; }

players_before=$(vyk export players)
run "${examples[0]}" >/dev/null
players_after=$(vyk export players)
# Each account that is in use has 500 more (up to the most a field holds);
# an empty one is as it was.
expected=$(jq -c 'map(if .empty then . else .Gems = ([.Gems + 500, 32767] | min) end)' <<<"$players_before")
[ "$(jq -c . <<<"$players_after")" = "$expected" ] || {
  echo "gems: $(jq -c 'map(.Gems)' <<<"$players_before") became $(jq -c 'map(.Gems)' <<<"$players_after")"; exit 1; }
jq -e 'any(.empty)' <<<"$players_before" >/dev/null || { echo "the practice game has no empty account to leave"; exit 1; }

richest=$(run "${examples[1]}")
expected=$(jq -r 'map(select(.empty | not)) | sort_by(-.GoldOnHand) | .[:5][] | "\(.GoldOnHand) \(.PlayerName)"' <<<"$players_after")
[ "$richest" = "$expected" ] || { echo "the richest:"; echo "$richest"; echo "wanted:"; echo "$expected"; exit 1; }
[ "$(wc -l <<<"$richest")" -eq 5 ] || { echo "not five players:"; echo "$richest"; exit 1; }
# The practice game has an empty account that would be among the five
# without the filter, so that the filter is tried.
jq -e '(map(select(.empty)) | map(.GoldOnHand) | max) > (map(select(.empty | not)) | sort_by(-.GoldOnHand) | .[4].GoldOnHand)' \
  <<<"$players_after" >/dev/null || { echo "no empty account rich enough to be left out"; exit 1; }

[ ! -e .git ] || { echo "the practice game is a repository already"; exit 1; }
run "${examples[2]}" >/dev/null
git log --format=%s -- monsters.json | grep -qx monsters || { echo "no commit of monsters.json"; exit 1; }
cmp -s monsters.json <(vyk export monsters) || { echo "the committed table is not the game's"; exit 1; }
[ -z "$(git status --porcelain -- monsters.json)" ] || { echo "monsters.json differs from its commit"; exit 1; }

areas_before=$(sha256sum AREAS.TXT)
shown=$(run "${examples[3]}")
vyk rebuild AREAS.TXT "$root/rebuilt" --replace 3=NEWINN.TXT -q
[ "$shown" = "$(cat "$root/rebuilt")" ] || { echo "the rebuilt text shown is not what a rebuild writes"; exit 1; }
grep -qF "$(head -1 NEWINN.TXT | tr -d '\r')" <<<"$shown" || { echo "area 3's new text is not in it"; exit 1; }
[ ! -e ./- ] || { echo "a file named - was written"; exit 1; }
[ "$(sha256sum AREAS.TXT)" = "$areas_before" ] || { echo "AREAS.TXT was changed"; exit 1; }

echo "ran ${#examples[@]} examples and the dispute's ${#dispute[@]} commands"
