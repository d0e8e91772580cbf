#!/usr/bin/env bash
# Reproducible packages: the source package that debian_build made is unpacked into another folder and
# built again there, later, and every binary package, -dbgsym ones included, must come out byte for byte
# the same. dpkg takes the files' dates from debian/changelog (SOURCE_DATE_EPOCH), and the build keeps its
# folders' paths out of the binaries. Exits 77 (skipped, with a line why) where there is no first build.
#
#   reproducible_test.sh FIRST_BUILD_FOLDER SECOND_BUILD_FOLDER VERSION
set -euo pipefail
first=$1
second=$2
version=$3
skip() { echo "reproducibility test skipped: $*"; exit 77; }

[[ -f $first/vantoro_${version}.dsc ]] || skip "no packages in $first (debian_build makes them)"
rm -rf "$second"
mkdir -p "$second/home"
export HOME=$second/home
dpkg-source -x "$first/vantoro_${version}.dsc" "$second/vantoro-$version" >/dev/null
start=$SECONDS
# The second build also takes another number of jobs than the first (JOBS, as scripts/package reads it), so
# the order the objects are made in differs too.
jobs=$((${JOBS:-$(nproc)} + 1))
# shellcheck source=scripts/isolation.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/isolation.sh"
if ! (cd "$second/vantoro-$version" &&
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs" isolated dpkg-buildpackage -us -uc -b >"$second/build.log" 2>&1); then
    tail -n 30 "$second/build.log"
    echo "the second build failed; its log is $second/build.log"
    exit 1
fi
echo "the second build took $((SECONDS - start)) s"

failed=0
count=0
for deb in "$first"/*_"${version}"_*.deb; do
    name=$(basename "$deb")
    ((++count))
    if [[ ! -f $second/$name ]]; then
        echo "the second build made no $name"
        failed=1
    elif ! cmp -s "$deb" "$second/$name"; then
        echo "$name differs between the two builds:"
        if command -v diffoscope >/dev/null; then
            diffoscope --text - "$deb" "$second/$name" | head -n 60 || true
        else
            diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/$name") | head -n 20 || true
        fi
        failed=1
    fi
done
((count >= 5)) || { echo "the first build holds $count packages, not the five it makes"; failed=1; }
((failed)) || echo "the $count packages of both builds are byte for byte the same"
rm -rf "$second"
exit "$failed"
