#!/usr/bin/env bash
# The Debian packages that debian_build made (scripts/package), as a user's machine gets them: their
# control fields and files, lintian with nothing left but the overrides they ship, no path of the build's
# folders in any file, the three unpacked into one root where the game and the solver run with the assets
# and the opening book they bring, the desktop entry, AppStream data and unit checked by their validators,
# and the maintainer scripts that debhelper wrote for the server's unit. Then a build whose changelog names
# another version than the project's must stop, naming both. Exits 77 (skipped, with a line why) where
# the packages were not built.
#
#   package_test.sh BUILD_FOLDER VERSION
set -euo pipefail
folder=$1
version=$2
arch=$(dpkg --print-architecture)
skip() { echo "package test skipped: $*"; exit 77; }
failed=0
fail() { echo "package test: $*" >&2; failed=1; }

[[ -f $folder/vantoro_${version}.dsc ]] || skip "no packages in $folder (debian_build makes them)"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantoro-package-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config
mkdir -p "$HOME"

deb() { echo "$folder/$1_${version}_$2.deb"; }
game=$(deb vantoro "$arch") data=$(deb vantoro-data all) server=$(deb vantoro-config-server "$arch")
for file in "$game" "$data" "$server" "$(deb vantoro-dbgsym "$arch")" "$(deb vantoro-config-server-dbgsym "$arch")"; do
    [[ -f $file ]] || fail "$(basename "$file") was not built"
done
((failed == 0)) || exit 1
for file in "$game" "$data" "$server"; do
    echo "$(basename "$file"): $(stat -c %s "$file") bytes"
done

# Each package's place in the archive and what it pulls in.
field() { dpkg-deb -f "$1" "$2"; }
expect_field() {
    local file=$1 name=$2 expected=$3
    [[ $(field "$file" "$name") == "$expected" ]] || fail "$(basename "$file"): $name is '$(field "$file" "$name")', not '$expected'"
}
expect_depends() {
    local file=$1 depends
    depends=$(field "$file" Depends)
    shift
    for wanted in "$@"; do
        [[ $depends == *"$wanted"* ]] || fail "$(basename "$file"): Depends lacks $wanted: $depends"
    done
}
expect_field "$game" Section games
expect_field "$data" Section games
expect_field "$server" Section net
expect_field "$data" Architecture all
for file in "$game" "$data" "$server"; do expect_field "$file" Version "$version"; done
expect_depends "$game" "vantoro-data (= $version)" ca-certificates libcurl4 libfontconfig1 fonts-dejavu-core libsdl2-2.0-0
expect_depends "$server" libmicrohttpd12
[[ $(dpkg-deb --ctrl-tarfile "$server" | tar -xO ./conffiles) == /etc/vantoro/config-server.json ]] ||
    fail "the server's configuration is not a conffile"

# Every file in the package it belongs to.
expect_files() {
    local file=$1 listing
    listing=$(dpkg-deb -c "$file" | awk '{print $6}')
    shift
    for path in "$@"; do
        grep -qx "\./$path" <<<"$listing" || fail "$(basename "$file") lacks /$path"
    done
}
expect_files "$game" usr/games/vantoro usr/bin/vantoro-solver usr/share/man/man6/vantoro.6.gz \
    usr/share/applications/io.github.tessera.vantoro.desktop usr/share/metainfo/io.github.tessera.vantoro.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/io.github.tessera.vantoro.svg
expect_files "$data" usr/share/vantoro/solver/opening.book usr/share/vantoro/fonts.json
expect_files "$server" usr/sbin/vantoro-config-server etc/vantoro/config-server.json \
    lib/systemd/system/vantoro-config-server.service usr/share/man/man8/vantoro-config-server.8.gz

if command -v lintian >/dev/null; then
    # The tags the packages override are in debian/*.lintian-overrides, each with its reason.
    lintian --fail-on error,warning "$folder"/*_"${version}"_*.deb || fail "lintian found errors or warnings"
else
    echo "lintian is missing: the packages are not checked by it"
fi

root=$scratch/root
for file in "$folder"/*_"${version}"_*.deb; do dpkg-deb -x "$file" "$root"; done
# The build ran in $folder: neither it nor the build folder inside it may show in what ships, nor in the
# debug info (its source paths are relative to the tree).
if grep -rlaF -e "$folder" -e obj-"$(dpkg-architecture -qDEB_HOST_MULTIARCH)" "$root"; then
    fail "these files name the build's folders"
fi
# Stripped of their .comment sections, and built with Debian's flags alone: the debug info names each
# compiler command line it kept (dwz merges the equal ones), and every one is at -O2, none at -O3 too.
for binary in usr/games/vantoro usr/bin/vantoro-solver usr/sbin/vantoro-config-server; do
    ! readelf -S "$root/$binary" | grep -qF .comment || fail "/$binary keeps its .comment section"
done
producers=$(find "$root/usr/lib/debug" -name '*.debug' | while read -r file; do
    objcopy --decompress-debug-sections "$file" "$scratch/plain.debug" && strings -a "$scratch/plain.debug" | grep -E '^GNU C'
done | sort -u)
[[ -n $producers ]] || fail "the debug info names no compiler command line"
while read -r producer; do
    [[ $producer == *" -O2 "* && ! $producer =~ -O([013sgz]|fast) ]] || fail "not Debian's optimisation alone: $producer"
done <<<"$producers"

# The game unpacked elsewhere than its prefix finds the assets beside it: a script that opens and closes
# the exit prompt by its pictures' buttons needs them, and the device's first reply at the perfect level
# reads the opening book. Anything missing would be named on stderr.
vantoro=$root/usr/games/vantoro
[[ $("$vantoro" --version) == "vantoro $version" ]] || fail "vantoro --version is not $version"
cat >"$scratch/prompt.txt" <<'SCRIPT'
seconds 1.1
tap accept_privacy
frames 2
expect-scene home
key back
frames 1
expect-active exit_prompt
tap exit_prompt_back
frames 2
expect-inactive exit_prompt
SCRIPT
cat >"$scratch/match.txt" <<'SCRIPT'
drop 4
frames 60
SCRIPT
for run in "--script $scratch/prompt.txt" "--scene game --players 1 --level perfect --script $scratch/match.txt"; do
    # shellcheck disable=SC2086 # the run's words
    if ! VANTORO_REACHABLE=no "$vantoro" --headless $run >"$scratch/game.log" 2>&1; then
        cat "$scratch/game.log" >&2
        fail "the unpacked game failed: vantoro --headless $run"
    elif grep -E 'no assets folder|missing|cannot be read' "$scratch/game.log" >&2; then
        fail "the unpacked game did not find all its assets: vantoro --headless $run"
    fi
done
# The solver too finds the book beside it: no line on stderr, and the empty board, which the book answers
# at once, is a first player's win (score 1).
answer=$(echo | timeout 60 "$root/usr/bin/vantoro-solver" 2>"$scratch/solver.log") || fail "vantoro-solver failed"
if [[ -s $scratch/solver.log || $answer != " 1" ]]; then
    fail "the unpacked solver did not read its book: '$answer' $(cat "$scratch/solver.log")"
fi

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate failed"
else
    echo "desktop-file-validate is missing (desktop-file-utils): the menu entry is not checked"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml ||
        fail "appstreamcli validate failed"
else
    echo "appstreamcli is missing (appstream): the AppStream data is not checked"
fi
# The game speaks nine languages, and its menu entry and AppStream data say so in each.
metainfo=$root/usr/share/metainfo/io.github.tessera.vantoro.metainfo.xml
for lang in de es fr it ja ko pt ru; do
    for key in GenericName Comment; do
        grep -q "^${key}\[${lang}\]=" "$root"/usr/share/applications/*.desktop || fail "the desktop entry has no ${key}[${lang}]"
    done
    for element in name summary p li caption; do
        grep -q "<$element xml:lang=\"$lang\">" "$metainfo" || fail "the AppStream data has no <$element> in $lang"
    done
    grep -q "<lang>$lang</lang>" "$metainfo" || fail "the AppStream data does not list $lang among the languages"
done
# An empty content rating tells software centres the game has no ads.
grep -q '<content_attribute id="money-advertising">' "$metainfo" || fail "the AppStream content rating does not declare the ads"
if command -v systemd-analyze >/dev/null; then
    # Pointed at the unpacked server, since verify wants the binary the unit names to exist.
    unit=$scratch/vantoro-config-server.service
    sed "s|/usr/sbin/vantoro-config-server|$root/usr/sbin/vantoro-config-server|" \
        "$root/lib/systemd/system/vantoro-config-server.service" >"$unit"
    report=$(systemd-analyze verify --man=no "$unit" 2>&1) || fail "systemd-analyze verify failed: $report"
    [[ -z $report ]] || fail "systemd-analyze verify found something in the unit: $report"
else
    echo "systemd-analyze is missing (systemd): the unit is not checked"
fi

# The server's maintainer scripts as debhelper wrote them: installing enables and starts nothing (the
# administrator writes the configuration first), an upgrade restarts the service if it runs, removing
# stops it, purging drops its links and state.
mkdir "$scratch/control"
dpkg-deb -e "$server" "$scratch/control"
script() { cat "$scratch/control/$1" 2>/dev/null || true; }
unitName="vantoro-config-server.service"
expect_in() {
    local name=$1 text=$2 what=$3
    grep -qF -- "$text" <<<"$(script "$name")" || fail "the $name script does not $what ($text)"
}
expect_in prerm "deb-systemd-invoke stop '$unitName'" "stop the service on remove"
# shellcheck disable=SC2016 # the script's own text
grep -qF '[ "$1" = remove ]' <<<"$(script prerm)" || fail "the prerm script stops the service on more than remove"
expect_in postrm "deb-systemd-helper purge '$unitName'" "drop the service's links on purge"
expect_in postinst "_dh_action=restart" "restart the service on upgrade"
expect_in postinst "deb-systemd-helper update-state '$unitName'" "record the unit's links for purge"
# dh_installsystemd --no-enable: the unit is enabled again only on an upgrade of an install where it was,
# and deb-systemd-invoke starts only an enabled unit.
expect_in postinst "if deb-systemd-helper debian-installed '$unitName'; then" "leave a new install's unit disabled"
((failed == 0)) && echo "the packages' fields, files, lintian report, unpacked game and solver, validators and maintainer scripts are as they should be"

# A changelog that names another version than the project's stops the build, and says both.
bad=$scratch/other-version
dpkg-source -x "$folder/vantoro_${version}.dsc" "$bad" >/dev/null
sed -i "1s/($version)/(9.9.9)/" "$bad/debian/changelog"
if (cd "$bad" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b >"$scratch/bad.log" 2>&1); then
    fail "a changelog of version 9.9.9 built packages of project version $version"
else
    # CMake wraps its messages' lines.
    said=$(tr -s ' \n' '  ' <"$scratch/bad.log" | grep -o 'debian/changelog: its newest entry[^:]*' || true)
    if [[ $said == *"version 9.9.9, but the project is version $version"* ]]; then
        echo "a changelog of version 9.9.9 stops the build: $said"
    else
        tail -n 20 "$scratch/bad.log" >&2
        fail "the failed build of a changelog of version 9.9.9 does not name both versions"
    fi
fi
exit "$failed"
