# Run after each build of the test binary: lists its suites and writes a ctest file with one test per
# suite, so each suite runs in a process of its own and its cases share that process.
#
#   -D TEST_BINARY=path  -D OUTPUT=file  -D TIMEOUT=seconds  -D SHARDS="Suite=N;..."  -D WORKING_DIRECTORY=dir
#
# A suite named in SHARDS runs as N processes, "Suite/1of2" and so on, each with its share of the cases
# (GoogleTest's own sharding), so one long suite does not bound the whole run.
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed (${status}):\n${errors}")
endif()

foreach(entry IN LISTS SHARDS)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 count)
  set("shards_${name}" ${count})
endforeach()

set(content "# Written by suite_tests.cmake from ${TEST_BINARY} --gtest_list_tests; do not edit.\n")
macro(addSuiteTest testName suite)
  string(APPEND content
    "add_test([==[${testName}]==] [==[${TEST_BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${testName}]==] PROPERTIES TIMEOUT ${TIMEOUT} "
    "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]${extraProperties})\n")
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."); cases are indented.
  if(line MATCHES "^([^ ]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    set(extraProperties "")
    if(NOT DEFINED "shards_${suite}")
      addSuiteTest("${suite}" "${suite}")
      list(APPEND suites "${suite}")
      continue()
    endif()
    set(count ${shards_${suite}})
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      math(EXPR shown "${index} + 1")
      set(extraProperties " ENVIRONMENT [==[GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${index}]==]")
      addSuiteTest("${suite}/${shown}of${count}" "${suite}")
    endforeach()
    list(APPEND suites "${suite}")
  endif()
endforeach()

foreach(entry IN LISTS SHARDS)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  if(NOT name IN_LIST suites)
    message(FATAL_ERROR "suite_tests.cmake: ${name} is to be split, but the binary has no such suite")
  endif()
endforeach()

file(WRITE "${OUTPUT}" "${content}")
