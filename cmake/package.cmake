# The Debian package, made by CPack's DEB generator from this build (scripts/package): the version from
# project(), the shared libraries' packages worked out by dpkg-shlibdeps from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantoro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tessera <games@tessera.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four in a row against the device or a friend")
set(CPACK_PACKAGE_DESCRIPTION
    "Two sides take turns dropping pieces into the columns of an upright 7 x 6\n"
    "grid, and the first to line up four in a row, a column or a diagonal wins. Play\n"
    "against the device at five levels, up to one that cannot be beaten, or share\n"
    "one device with a friend. Hints, undo, a record of every match, nine\n"
    "languages and five themes.\n"
    "\n"
    "The package also holds vantoro-solver, which scores positions exactly, and\n"
    "vantoro-config-server, the maker's configuration server, with a systemd\n"
    "unit that is disabled until enabled.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VANTORO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl and fontconfig are opened at run time rather than linked, where dpkg-shlibdeps cannot see them:
# they are named here (the loader opens libcurl.so.4, which only libcurl4 provides). The fonts are found
# through fontconfig by name (assets/fonts.json).
find_package(CURL QUIET)
if(CURL_VERSION_STRING)
  set(curlPackage "libcurl4 (>= ${CURL_VERSION_STRING})")
else()
  set(curlPackage "libcurl4")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${curlPackage}, libfontconfig1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-droid-fallback, fonts-nanum")
# The server's configuration is the administrator's once installed: a conffile, kept on upgrades.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/deb/conffiles "${VANTORO_CONFIG_FILE}\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/deb/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
