# What the tests need of the installed shape of the project: the configuration server's binary, run as its
# service runs it, and the checks of the package itself (tests/package).
target_compile_definitions(vantoro_tests PRIVATE VANTORO_CONFIG_SERVER_BINARY="$<TARGET_FILE:vantoro-config-server>")
add_dependencies(vantoro_tests vantoro-config-server)

# Each manual page against its binary: read by man without a warning, the same options as --help.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " pageEmulator)
add_test(NAME manual_pages
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/manual_pages_test.sh ${PROJECT_VERSION} "${pageEmulator}"
                 ${PROJECT_BINARY_DIR}/man/vantoro.6 $<TARGET_FILE:vantoro>
                 ${PROJECT_BINARY_DIR}/man/vantoro-solver.1 $<TARGET_FILE:vantoro-solver>
                 ${PROJECT_BINARY_DIR}/man/vantoro-config-server.8 $<TARGET_FILE:vantoro-config-server>)
set_tests_properties(manual_pages PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)

# The package is made from the plain build: a sanitized or cross-built binary is not one to ship, and
# dpkg-shlibdeps reads the host's libraries.
if(NOT VANTORO_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME debian_package
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/package_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(debian_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
