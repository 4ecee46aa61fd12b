#!/usr/bin/env bash
# The Debian package made from this build passes lintian without an error
# and holds what a sysop looks for: the program stripped, the manual page,
# the README, copyright and changelog, and the practice game's screen files.
#   package_test.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
for tool in dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (tools/ensure_deps.sh package installs it)"; exit 77; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$root/out" >"$root/cpack.log" 2>&1 || { cat "$root/cpack.log"; exit 1; }
deb=$(echo "$root"/out/*.deb)
[ -f "$deb" ] || { echo "no package made"; cat "$root/cpack.log"; exit 1; }

status=0
lintian --fail-on error "$deb" >"$root/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$root/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian reports errors"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$root/files"
for wanted in /usr/bin/vyk /usr/share/man/man1/vyk.1.gz /usr/share/bash-completion/completions/vyk /usr/share/doc/vyk/README.md \
              /usr/share/doc/vyk/copyright /usr/share/doc/vyk/changelog.Debian.gz \
              /usr/share/vyk/VYK.ANS /usr/share/vyk/BUILD.ANS /usr/share/vyk/PLAYER.ANS; do
  grep -qx "$wanted" "$root/files" || { echo "missing from the package: $wanted"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || { echo "section: $(dpkg-deb -f "$deb" Section)"; exit 1; }
[ -n "$(dpkg-deb -f "$deb" Description | sed -n '2p')" ] || { echo "no extended description"; exit 1; }
# Read whole before it is looked at: a reader that stops early would end
# tar by SIGPIPE, which pipefail takes for a failure.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/vyk/copyright >"$root/copyright"
[[ "$(sed -n '1p' "$root/copyright")" == Format:\ * ]] ||
  { echo "copyright is not in the machine-readable form"; exit 1; }
echo "package: $(basename "$deb"), lintian: no errors"
