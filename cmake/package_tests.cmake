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

# The Debian packages, built by dpkg-buildpackage from a copy of this tree and checked as a user's machine
# gets them (tests/package). They build the whole project again, twice for the reproducibility check, so
# they carry the label "package" and run in a test preset of their own (`ctest --preset package`). Only
# the plain build has them: a sanitized or cross build is not the one that ships.
if(VANTORO_PACKAGE_TESTS AND NOT VANTORO_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  # The first build's folder holds a space, which the build must take.
  set(firstBuild "${PROJECT_BINARY_DIR}/package-tests/first build")
  set(secondBuild "${PROJECT_BINARY_DIR}/package-tests/second")
  add_test(NAME debian_build
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/debian_build.sh ${PROJECT_SOURCE_DIR} ${firstBuild})
  add_test(NAME debian_package COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/package_test.sh ${firstBuild}
                                       ${PROJECT_VERSION})
  add_test(NAME debian_reproducible
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/reproducible_test.sh ${firstBuild} ${secondBuild}
                   ${PROJECT_VERSION})
  set_tests_properties(debian_build PROPERTIES FIXTURES_SETUP debian_packages)
  set_tests_properties(debian_package debian_reproducible PROPERTIES FIXTURES_REQUIRED debian_packages)
  set_tests_properties(debian_build debian_package debian_reproducible
                       PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 2400)
endif()
