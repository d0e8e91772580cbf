# Where `cmake --install` and the Debian packages (debian/) put everything, by GNUInstallDirs.
# The default prefix is /usr, the package's own, so the conffile lands in /etc; pass --prefix or
# CMAKE_INSTALL_PREFIX for another (the game finds its assets relative to its binary wherever it lands).
install(TARGETS vantoro RUNTIME DESTINATION ${VANTORO_INSTALL_GAMESDIR})
install(TARGETS vantoro-solver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantoro-config-server RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})

# The icons go to the desktop's folders below; the game keeps one size for its window.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${VANTORO_INSTALL_ASSETS_DIR} PATTERN icons EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/${VANTORO_WINDOW_ICON}
        DESTINATION ${VANTORO_INSTALL_ASSETS_DIR}/icons)

install(FILES ${PROJECT_SOURCE_DIR}/tools/config-server/sample-config.json
        DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/vantoro RENAME config-server.json)
# The unit's folder, under the prefix unless named: Debian's bookworm keeps units in /lib/systemd/system,
# the one folder its debhelper looks in, so debian/rules names that.
set(VANTORO_SYSTEMD_UNIT_DIR ${CMAKE_INSTALL_PREFIX}/lib/systemd/system
    CACHE PATH "Folder of the server's systemd unit")
install(FILES ${PROJECT_BINARY_DIR}/packaging/vantoro-config-server.service DESTINATION ${VANTORO_SYSTEMD_UNIT_DIR})

install(FILES ${PROJECT_BINARY_DIR}/packaging/vantoro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${VANTORO_APP_ID}.desktop)
install(FILES ${PROJECT_BINARY_DIR}/packaging/vantoro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${VANTORO_APP_ID}.metainfo.xml)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/vantoro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VANTORO_APP_ID}.svg)
foreach(size IN LISTS VANTORO_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/vantoro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VANTORO_APP_ID}.png)
endforeach()

# Manual pages (made from their sources in docs/man, with the version and paths) and the changelog go in
# compressed, as Debian's policy wants them; -n keeps the bytes the same from one build to the next.
find_program(GZIP gzip REQUIRED)
set(VANTORO_INSTALLED_ASSETS ${CMAKE_INSTALL_PREFIX}/${VANTORO_INSTALL_ASSETS_DIR})
foreach(page vantoro.6 vantoro-solver.1 vantoro-config-server.8)
  string(REGEX REPLACE ".*[.]" "" section ${page})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.gz
                     COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/man/${page} > ${PROJECT_BINARY_DIR}/man/${page}.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/man/${page})
  list(APPEND compressedDocs ${PROJECT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
                   COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/debian/changelog > ${PROJECT_BINARY_DIR}/doc/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
add_custom_target(vantoro_compressed_docs ALL DEPENDS ${compressedDocs} ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
