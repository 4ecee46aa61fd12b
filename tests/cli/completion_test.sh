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
expect "rebuild restore revert"                  vyk --no-backup re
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
# Field names after --field, of the kind given; nothing after a number or a time.
expect "Gems"                                    vyk restore players COPY --field Ge
expect "GoldOnHand"                              vyk log --field GoldOn
expect "Begin Chat"                              vyk diff texts OLD --field "Begin C"
expect ""                                        vyk log --account ""
expect ""                                        vyk revert --since ""
expect "--last"                                  vyk revert --la
expect "monsters players texts"                  vyk backups ""
# The copies of the kind in the game's trail after restore KIND, as the vyk
# on the PATH lists them.
PATH=$(dirname "$vyk"):$PATH
"$vyk" sample demo >/dev/null
"$vyk" import players - --game demo/game <<<'[{"account": 1, "Gems": 7}]' 2>/dev/null
copy=$(cd demo/game/BACKUP && ls PLAYER.DAT.*)
expect "$copy"                                   vyk restore players --game demo/game ""
expect "$copy"                                   vyk restore players --game demo/game PLAYER
expect "schema"                                  vyk help sch
expect ""                                        vyk frobnicate ""
[ "$failures" -eq 0 ]
