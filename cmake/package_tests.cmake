# What the tests need of the installed shape of the project: the configuration server's binary, run as its
# service runs it, and the checks of the package itself (tests/package).
target_compile_definitions(vantoro_tests PRIVATE VANTORO_CONFIG_SERVER_BINARY="$<TARGET_FILE:vantoro-config-server>")
add_dependencies(vantoro_tests vantoro-config-server)
