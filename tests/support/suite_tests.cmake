# Run after each build of the test binary: lists its suites and writes a ctest file with one test per
# suite, so each suite runs in a process of its own and its cases share that process.
#
#   -D TEST_BINARY=path  -D OUTPUT=file  -D TIMEOUT=seconds  -D WORKING_DIRECTORY=dir
#   -D EMULATOR=words    (a cross build: what runs the test binary, and the game binaries it starts)
cmake_minimum_required(VERSION 3.20)

separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} "${TEST_BINARY}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed (${status}):\n${errors}")
endif()

set(command "")
foreach(word IN LISTS emulator ITEMS "${TEST_BINARY}")
  string(APPEND command " [==[${word}]==]")
endforeach()
set(environment "")
if(EMULATOR)
  set(environment " ENVIRONMENT [==[TEST_BINARY_EMULATOR=${EMULATOR}]==]")
endif()

set(content "# Written by suite_tests.cmake from ${TEST_BINARY} --gtest_list_tests; do not edit.\n")
# A parameter printed after a case ("# GetParam() = [...]") may hold brackets, semicolons or backslashes,
# which would run the lines after it together into one list element; no suite name holds any of them.
string(REGEX REPLACE "[][;\\]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."); cases are indented.
  if(line MATCHES "^([^ ]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([==[${suite}]==]${command} [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${TIMEOUT} "
      "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]${environment})\n")
  endif()
endforeach()

file(WRITE "${OUTPUT}" "${content}")
