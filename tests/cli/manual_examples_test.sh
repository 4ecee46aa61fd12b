#!/usr/bin/env bash
# Every example of the manual page's EXAMPLES section, as printed, runs on
# the practice game in a git repository and does what its line says.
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
export PATH="$root/bin:$PATH"

# The lines between .nf and .fi, without the roff requests, with the
# escapes a reader sees resolved.
examples=()
while IFS= read -r line; do examples+=("$line"); done < <(
  sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$manual" |
    sed -n '/^\.nf/,/^\.fi/p' | grep -v '^\.' | sed -e 's/\\-/-/g' -e 's/\\e/\\/g')
[ ${#examples[@]} -eq 3 ] || { echo "expected the 3 examples this test knows, found ${#examples[@]}"; exit 1; }

cd "$root/practice"
git init -q .
git config user.name "Practice Sysop"
git config user.email "sysop@practice.example.org"

run() { # the example, then what it printed
  local out err
  out=$(bash -c "$1" 2>"$root/err") || { echo "failed: $1"; cat "$root/err"; exit 1; }
  # What an import says it changed is no complaint.
  sed -i -E '/^[0-9]+ (account|monster|part)s? changed, [0-9]+ fields?$/d' "$root/err"
  [ -s "$root/err" ] && { echo "wrote to standard error: $1"; cat "$root/err"; exit 1; }
  printf '%s' "$out"
}

gems_before=$(vyk export players | jq -c 'map(.Gems)')
run "${examples[0]}" >/dev/null
gems_after=$(vyk export players | jq -c 'map(.Gems)')
expected=$(jq -c 'map([. + 500, 32767] | min)' <<<"$gems_before")
[ "$gems_after" = "$expected" ] || { echo "gems: $gems_before became $gems_after, not $expected"; exit 1; }

richest=$(run "${examples[1]}")
[ "$(wc -l <<<"$richest")" -eq 5 ] || { echo "not five players:"; echo "$richest"; exit 1; }
top=$(vyk export players | jq -r 'map(.GoldOnHand) | max')
[ "${richest%% *}" = "$top" ] || { echo "the richest first: $top, not ${richest%% *}"; exit 1; }

run "${examples[2]}" >/dev/null
git log --format=%s -- monsters.json | grep -qx monsters || { echo "no commit of monsters.json"; exit 1; }
cmp -s monsters.json <(vyk export monsters) || { echo "the committed table is not the game's"; exit 1; }
echo "ran ${#examples[@]} examples"
