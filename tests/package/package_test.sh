#!/usr/bin/env bash
# The Debian package of this build, as a user's machine would get it: packed by CPack from the build as it
# stands (no new build), unpacked into a scratch root, the game run headless from there with the assets it
# brings, and its desktop entry, AppStream data and systemd unit checked by their own validators. Exits 77
# (skipped, with a line why) where the packaging tools are missing.
#
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
skip() { echo "package test skipped: $*"; exit 77; }
fail() { echo "package test: $*" >&2; exit 1; }

for tool in dpkg-deb dpkg-shlibdeps fakeroot cpack; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/bootstrap installs the packaging tools)"
done
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[[ $prefix == /usr ]] || skip "the build installs into $prefix, a package into /usr"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantoro-package-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config
mkdir -p "$HOME"

(cd "$build" && fakeroot cpack --config CPackConfig.cmake -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/out/vantoro_*.deb)
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libcurl4 libfontconfig1 libmicrohttpd12; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles) == /etc/vantoro/config-server.json ]] ||
    fail "the server's configuration is not a conffile"
root=$scratch/root
dpkg-deb -x "$deb" "$root"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# The unpacked game finds the assets next to it; a script that opens and closes the exit prompt by its
# pictures' buttons needs them, and any missing file would be named on stderr.
game=$root/usr/games/vantoro
[[ $("$game" --version) == "vantoro $version" ]] || fail "vantoro --version is not $version"
cat >"$scratch/run.txt" <<'SCRIPT'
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
VANTORO_REACHABLE=no "$game" --headless --script "$scratch/run.txt" >"$scratch/game.log" 2>&1 ||
    { cat "$scratch/game.log" >&2; fail "the unpacked game's script failed"; }
if grep -E 'no assets folder|missing|cannot be read' "$scratch/game.log" >&2; then
    fail "the unpacked game did not find all its assets"
fi
echo "the unpacked game ran its script with its own assets"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root"/usr/share/applications/*.desktop
    echo "desktop-file-validate: the menu entry is valid"
else
    echo "desktop-file-validate is missing (desktop-file-utils): the menu entry is not checked"
fi
# An empty content rating tells software centres the game has no ads.
grep -q '<content_attribute id="money-advertising">' "$root"/usr/share/metainfo/*.metainfo.xml ||
    fail "the AppStream content rating does not declare the ads"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml
else
    echo "appstreamcli is missing (appstream): the AppStream data is not checked"
fi
if command -v systemd-analyze >/dev/null; then
    # Pointed at the unpacked server, since verify wants the binary the unit names to exist.
    unit=$scratch/vantoro-config-server.service
    sed "s|/usr/sbin/vantoro-config-server|$root/usr/sbin/vantoro-config-server|" \
        "$root/usr/lib/systemd/system/vantoro-config-server.service" >"$unit"
    report=$(systemd-analyze verify --man=no "$unit" 2>&1) || { echo "$report" >&2; fail "systemd-analyze verify failed"; }
    [[ -z $report ]] || { echo "$report" >&2; fail "systemd-analyze verify found something in the unit"; }
    echo "systemd-analyze verify: the unit is clean"
else
    echo "systemd-analyze is missing (systemd): the unit is not checked"
fi
