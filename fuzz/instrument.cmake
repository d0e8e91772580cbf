# Included by the top-level CMakeLists.txt when VANTORO_FUZZ is on, before any library is defined: every
# object of the build gets libFuzzer's coverage hooks and the address and undefined-behaviour checks, so
# the fuzzers see (and guard) the project's own code, not only their entry files.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VANTORO_FUZZ needs clang (libFuzzer): configure with "
                      "-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
