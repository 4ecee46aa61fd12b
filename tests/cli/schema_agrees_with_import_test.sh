#!/usr/bin/env bash
# Each document of the table is checked by python3-jsonschema against
# `vyk schema` and by a dry run of `vyk import` on the practice game: the two
# must agree, valid and taken or invalid and refused.
#   schema_agrees_with_import_test.sh VYK MAKE_SAMPLE_GAME
set -uo pipefail
vyk=$1
make_sample_game=$2
if ! python3 -c 'import jsonschema' 2>/dev/null; then
  echo "python3-jsonschema is not installed (tools/ensure_deps.sh check installs it as root)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$make_sample_game" "$root/practice" >/dev/null || exit 1
for kind in players monsters texts; do "$vyk" schema "$kind" >"$root/$kind.schema" || exit 1; done

# kind, then the document. Left out, as no schema can say them: an account
# beyond the file's, a member given twice (a validator reads the
# last), a change to an empty account's field (its schema takes whatever the
# bytes can hold, so that every export is valid; the import takes only what
# the editor could give).
cases=$(cat <<'TABLE'
players	[{"account": 1, "Gems": 5}]
players	[{"account": 1, "Gems": 5.0}]
players	[{"account": 1, "Gems": 5e0}]
players	[{"account": 1.0, "Gems": -32768}]
players	[{"account": 1, "Gems": 5.5}]
players	[{"account": 1, "Gems": 32768}]
players	[{"account": 1, "Gems": 1e300}]
players	[{"account": 1, "Gems": 18446744073709551616}]
players	[{"account": 1, "Gems": "5"}]
players	[{"account": 1, "Gems": true}]
players	[{"account": 1, "Gems": null}]
players	[{"account": 1, "Class": 2.0}]
players	[{"account": 1, "Class": 4}]
players	[{"account": 1, "PlayerName": "日本"}]
players	[{"account": 1, "PlayerName": "Ærin ½ß☺♥"}]
players	[{"account": 1, "PlayerName": "Bob   "}]
players	[{"account": 1, "PlayerName": "a\nb"}]
players	[{"account": 1, "PlayerName": "ab\n"}]
players	[{"account": 1, "PlayerName": "x\u0000y"}]
players	[{"account": 1, "PlayerName": "twenty-one characters"}]
players	[{"account": 1, "empty": "yes"}]
players	[{"account": 1, "Diamonds": 1}]
players	[{"Gems": 1}]
monsters	[{"record": 1, "Gold": 5.0}]
monsters	[{"record": 1.0, "level": 1, "monster": 1.0}]
monsters	[{"record": 1, "Name": "Meadow Troll King"}]
monsters	[{"record": 1, "Name": "Meadow Troll King €"}]
monsters	[{"record": 132}]
monsters	[{"record": 12, "level": 1}]
monsters	[{"record": 12, "level": 2, "monster": 1}]
monsters	[{"record": 131, "level": 12, "monster": 10}]
monsters	[{"record": 131, "monster": 11}]
monsters	[{"record": 1, "Gold": 2147483648}]
texts	{"codes": {"Kode 1": "abcd"}}
texts	{"codes": {"Kode 1": "ABCDE"}}
texts	{"dragon": {"Name": "Smég"}}
texts	{"dragon": {"Name": "Sm€g"}}
texts	{"dragon": {"Strength": 2400.0}}
texts	{"chat": {"Indenture": 3}}
TABLE
)

failures=0
while IFS=$'\t' read -r kind document; do
  printf '%s' "$document" >"$root/document"
  schema_says=$(python3 - "$root/$kind.schema" "$root/document" <<'PY'
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1], encoding="utf-8"))
document = json.load(open(sys.argv[2], encoding="utf-8"))
print("valid" if jsonschema.Draft202012Validator(schema).is_valid(document) else "invalid")
PY
  ) || { echo "python3 failed on: $document"; exit 1; }
  import_says=invalid
  "$vyk" import "$kind" "$root/document" --dry-run --game "$root/practice/game" >/dev/null 2>"$root/err" && import_says=valid
  if [ "$schema_says" != "$import_says" ]; then
    echo "$kind $document: the schema says $schema_says, the import says $import_says: $(cat "$root/err")"
    failures=$((failures + 1))
  fi
done <<<"$cases"
[ "$failures" -eq 0 ]
