#!/usr/bin/env bash
# Makes the Debian packages for the other package tests with scripts/package, in FOLDER (whose path may hold
# a space, which the build must take): the source package and the binary ones, checked by lintian. The
# test suite is not run inside it, as this is that suite's own run. Exits 77 (skipped, with a line why)
# where the build's tools or build dependencies are missing.
#
#   debian_build.sh SOURCE_TREE FOLDER
set -euo pipefail
source_tree=$1
folder=$2
skip() { echo "Debian build skipped: $*"; exit 77; }

for tool in dpkg-buildpackage dh lintian; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/bootstrap installs the packaging tools)"
done
unmet=$(cd "$source_tree" && dpkg-checkbuilddeps 2>&1) || skip "${unmet#dpkg-checkbuilddeps: }"

start=$SECONDS
rm -rf "$folder"
# Whatever the tools keep in a home goes in the test's own.
mkdir -p "$folder/home"
# The web tarball is the web pass's to build; these tests are about the Debian packages.
HOME=$folder/home OUT_DIR=$folder DEB_BUILD_OPTIONS=nocheck WEB=no "$source_tree/scripts/package"
echo "built in $((SECONDS - start)) s"
