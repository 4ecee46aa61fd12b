#!/usr/bin/env bash
# The bash completion that vyk prints, run in bash as it completes a line:
# each case is the words typed (the last one being completed) and the
# replies wanted, in order.
#   completion_test.sh VYK
set -euo pipefail
vyk=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cd "$root"
mkdir games
touch accounts.json
script=$("$vyk" completion bash)
eval "$script"

failures=0
expect() {
  local wanted=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _vyk
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  got=${got% }
  if [[ $got != "$wanted" ]]; then
    echo "completing [$*]: got [$got], wanted [$wanted]"
    failures=$((failures + 1))
  fi
}

expect "export"                                  vyk ex
expect "rebuild restore"                         vyk --no-backup re
expect "--help --no-backup --version"            vyk --
expect "monsters players texts"                  vyk export ""
expect "players"                                 vyk import pl
expect "accounts.json games"                     vyk import players ""
expect "games"                                   vyk export players --game g
expect "games"                                   vyk export -g ""
expect "monsters"                                vyk import --game games mon
expect "--dry-run"                               vyk import players - --dr
expect "--force"                                 vyk rebuild --f
expect "accounts.json games"                     vyk rebuild AREAS.TXT ""
expect "games"                                   vyk sample ""
expect "accounts.json games"                     vyk diff players ""
expect "--account"                               vyk log --ac
expect "--field"                                 vyk restore monsters COPY --fi
expect "bash"                                    vyk completion ""
expect "schema"                                  vyk help sch
expect ""                                        vyk frobnicate ""
[ "$failures" -eq 0 ]
