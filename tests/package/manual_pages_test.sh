#!/usr/bin/env bash
# The manual pages of this build: man reads each without a warning, each lists the very options its
# binary's --help lists, and each binary's --version is the project's version.
#
#   manual_pages_test.sh VERSION EMULATOR_WORDS PAGE BINARY [PAGE BINARY...]
set -euo pipefail
version=$1
read -r -a emulator <<<"$2"
shift 2
command -v man >/dev/null || { echo "manual pages test skipped: man is missing (man-db)"; exit 77; }
failed=0
# Every --option named in a text, one a line, sorted.
options() { grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u; }
while (($#)); do
    page=$1 binary=$2 name=$(basename "$2")
    shift 2
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [[ -n $warnings ]]; then
        echo "$page: man warns: $warnings"
        failed=1
    fi
    # The page's own source, its escaped dashes read as dashes.
    fromPage=$(sed 's/\\-/-/g' "$page" | options)
    fromHelp=$("${emulator[@]}" "$binary" --help | options)
    if [[ $fromPage != "$fromHelp" ]]; then
        echo "$page and $name --help list different options (< page, > --help):"
        diff <(echo "$fromPage") <(echo "$fromHelp") | grep '^[<>]' || true
        failed=1
    fi
    if [[ $fromHelp == *--version* ]]; then
        shown=$("${emulator[@]}" "$binary" --version)
        [[ $shown == "$name $version" ]] || { echo "$name --version says '$shown', not '$name $version'"; failed=1; }
    fi
done
((failed == 0)) && echo "every page reads cleanly and lists its binary's options"
exit "$failed"
