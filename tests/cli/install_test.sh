#!/usr/bin/env bash
# `cmake --install` with DESTDIR and a prefix puts a working program, its
# manual page, its bash completion, the README and the screen files in place, and nothing outside
# DESTDIR.
#   install_test.sh BUILD_DIR CMAKE
set -euo pipefail
build=$1
cmake=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/stage" "$cmake" --install "$build" --prefix /opt/vyk >/dev/null
test -x "$root/stage/opt/vyk/bin/vyk" || { echo "no program installed"; exit 1; }
test -f "$root/stage/opt/vyk/share/man/man1/vyk.1.gz" || { echo "no manual page installed"; exit 1; }
test -f "$root/stage/opt/vyk/share/doc/vyk/README.md" || { echo "no README installed"; exit 1; }
test -f "$root/stage/opt/vyk/share/vyk/VYK.ANS" || { echo "no screen files installed"; exit 1; }
grep -q '^complete .* vyk$' "$root/stage/opt/vyk/share/bash-completion/completions/vyk" || { echo "no bash completion installed"; exit 1; }
# Taken whole: grep -q stops at its match, and a later write of vyk's would
# end it by SIGPIPE, which pipefail takes for a failure.
help=$("$root/stage/opt/vyk/bin/vyk" --help)
[[ "$help" == *"vyk export players"* ]] || { echo "installed vyk --help names no subcommands"; exit 1; }
if command -v groff >/dev/null; then
  gzip -dc "$root/stage/opt/vyk/share/man/man1/vyk.1.gz" | groff -man -Tutf8 -ww -z 2>"$root/warnings"
  if [ -s "$root/warnings" ]; then cat "$root/warnings"; exit 1; fi
fi
echo "installed: $(cd "$root/stage" && find . -type f | sort | tr '\n' ' ')"
