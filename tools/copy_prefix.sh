#!/usr/bin/env bash
# Copies a booted Wine prefix for one test run:
#
#   tools/copy_prefix.sh TEMPLATE_PREFIX NEW_PREFIX
#
# Almost all of a prefix (about 690 of its 695 MB) is the program files
# wineboot put into C:\windows: DLLs, programs, drivers, national language
# tables. Nothing writes to them while a program runs, so the copy shares them
# with the template as hard links. Every other file (the registry, win.ini,
# the hosts file, ...) Wine or a test may rewrite in place, so each of those is
# a copy of its own. A test run's prefix then costs a few MB of disk instead of
# 700; a whole test run makes a dozen of them. Where hard links cannot be made
# (another file system), the prefix is copied whole.
set -euo pipefail

src="${1:?usage: copy_prefix.sh TEMPLATE_PREFIX NEW_PREFIX}"
dst="${2:?usage: copy_prefix.sh TEMPLATE_PREFIX NEW_PREFIX}"
src="$(cd "$src" && pwd)"

rm -rf "$dst"
if ! cp -al "$src" "$dst" 2> /dev/null; then
  rm -rf "$dst"
  cp -a "$src" "$dst"
  exit 0
fi

# Unshares every file that is not a program file.
cd "$dst"
find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' \
  -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.ax' -o -iname '*.ds' \
  -o -iname '*.tlb' -o -iname '*.nls' -o -iname '*.com' -o -iname '*.msstyles' \) -print0 |
  while IFS= read -r -d '' f; do
    cp -p --remove-destination "$src/$f" "$f"
  done
