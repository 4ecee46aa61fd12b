#!/usr/bin/env bash
# The export benchmark's reference keeps a field list of its own, so that it
# stays independent of VYK's code: on the practice game it must print the
# very bytes `vyk export players` prints, as a list and as JSON Lines. A
# field added to the account table and not to the reader fails here.
#   export_reference_test.sh VYK MAKE_SAMPLE_GAME EXPORT_REFERENCE
set -uo pipefail
vyk=$1
make_sample_game=$2
reference=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$make_sample_game" "$root/practice" >/dev/null || exit 1
game="$root/practice/game"
failed=0
for form in list lines; do
  vyk_options=(); reference_options=()
  if [ "$form" = lines ]; then vyk_options=(--lines); reference_options=(-l); fi
  "$vyk" export players --game "$game" "${vyk_options[@]}" >"$root/vyk.$form" || { echo "vyk export failed ($form)"; exit 1; }
  "$reference" "${reference_options[@]}" "$game/PLAYER.DAT" >"$root/reference.$form" || { echo "the reader failed ($form)"; exit 1; }
  if ! cmp -s "$root/vyk.$form" "$root/reference.$form"; then
    echo "bench/export_reference.c prints another $form than vyk export players: put the field into its table"
    diff "$root/vyk.$form" "$root/reference.$form" | head -20
    failed=1
  fi
done
exit $failed
