# The files that place the game on a desktop and the server on a system: the id (the name of the .desktop,
# AppStream and icon files), the icon sizes, and the files made from templates in packaging/, which carry the
# version and the install paths.
set(VANTORO_APP_ID io.github.tessera.vantoro)
set(VANTORO_HOMEPAGE https://github.com/tessera/vantoro)
# The screenshot is the project's own file, as the forge serves it raw.
set(VANTORO_SCREENSHOT_URL https://raw.githubusercontent.com/tessera/vantoro/main/docs/screens/match-en-800x480.png)
set(VANTORO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
# The one the game shows on its window (src/platform/backends/sdl/window_icon.cpp).
set(VANTORO_WINDOW_ICON vantoro-128.png)
# The date of this version's release, for AppStream. debian/changelog's newest entry is the Debian
# packages' version, which must be this one: a package of another version would not be what it says.
set(VANTORO_RELEASE_DATE 2027-01-01)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog newestEntry LIMIT_COUNT 1)
if(NOT newestEntry MATCHES "^vantoro \\(([^)]*)\\) ")
  message(FATAL_ERROR "debian/changelog: its first line is not an entry of vantoro: ${newestEntry}")
endif()
set(changelogVersion ${CMAKE_MATCH_1})
if(NOT changelogVersion STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog: its newest entry is version ${changelogVersion}, but the project is version "
                      "${PROJECT_VERSION} (CMakeLists.txt): the two must agree")
endif()

# Debian keeps /usr/games on a user's PATH, but a menu entry should not depend on it.
set(VANTORO_GAME_BINARY ${CMAKE_INSTALL_PREFIX}/${VANTORO_INSTALL_GAMESDIR}/vantoro)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vantoro.desktop.in ${PROJECT_BINARY_DIR}/packaging/vantoro.desktop
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vantoro.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/vantoro.metainfo.xml @ONLY)

# The configuration server's unit names the installed binary and the conffile.
set(VANTORO_CONFIG_FILE ${CMAKE_INSTALL_FULL_SYSCONFDIR}/vantoro/config-server.json)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vantoro-config-server.service.in
               ${PROJECT_BINARY_DIR}/packaging/vantoro-config-server.service @ONLY)
