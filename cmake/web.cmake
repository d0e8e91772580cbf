# The web build (preset "web", Debian's Emscripten): the layers that are plain C++ and their test suites,
# which run under node, and the game for the browser on them. That is the platform layer with the headless,
# sandbox-ads and template backends and the desktop's stand-ins for the Android side, then common, game,
# shell, ads, scenes and the app's automation runner; and the browser's backend with the page's assembly
# of the game (vantoro_web), which the site folder below serves.

# The header-only libraries of the pure layers come from the host's Debian packages. Their include folders
# are reached through links of their own, since /usr/include on the path would put the host's C library
# before Emscripten's.
set(VANTORO_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(REMOVE_RECURSE ${VANTORO_HOST_HEADERS})
file(MAKE_DIRECTORY ${VANTORO_HOST_HEADERS})
foreach(folder nlohmann fmt spdlog)
  file(CREATE_LINK /usr/include/${folder} ${VANTORO_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VANTORO_HOST_HEADERS})
# Debian builds spdlog on an outside fmt; both are used header-only here.
add_library(spdlog::spdlog INTERFACE IMPORTED)
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VANTORO_HOST_HEADERS}
                      INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)

# The device's search and the sound synthesis run on worker threads, which Emscripten gives as Web Workers
# on shared memory: every object must be built for it. Emscripten leaves C++ exceptions uncaught unless
# asked, and the game catches its own (a search stopped, no memory for the solver's table, a bad file).
add_compile_options(-pthread -fexceptions)
# Its libc++ has coroutines in std::experimental only (src/platform/compat/coroutine.h), which clang 14
# finds there with a warning at each coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)

# The components link through one group that the linker scans again (src/CMakeLists.txt); emcc takes the
# GNU linker's spelling of it.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)

add_subdirectory(src)

# The game for the browser, written into build/web/site, the folder a server hands out. The jobs service's
# workers become Web Workers, which a page starts only between its own tasks: a pool made before main lets
# the first job start a worker from within a frame.
set(VANTORO_WEB_SOURCES ${PROJECT_SOURCE_DIR}/src/platform/backends/web)
set_target_properties(vantoro_web PROPERTIES OUTPUT_NAME vantoro SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/site)
target_link_options(vantoro_web PRIVATE
  -sENVIRONMENT=web,worker
  -sPTHREAD_POOL_SIZE=3
  # Its workers load the module while the game starts rather than before main: the first frame comes some
  # 20 ms sooner, and a job begun before its worker is ready starts when it is.
  -sPTHREAD_POOL_DELAY_LOAD=1
  # Growth with shared memory is known to slow the JavaScript side down a little, which the page can afford.
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  # The pictures, skins and font list the engine reads from its assets folder; the opening book is fetched
  # when a match first needs it.
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/skins@/assets/skins"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/images@/assets/images"
  "--preload-file=${PROJECT_SOURCE_DIR}/assets/fonts.json@/assets/fonts.json"
  # window.vantoro, the page's automation of the game.
  "--pre-js=${VANTORO_WEB_SOURCES}/web_automation.pre.js")
# Each library brings its own page scripts (src/CMakeLists.txt); a change to any relinks the game.
file(GLOB VANTORO_WEB_SCRIPTS CONFIGURE_DEPENDS ${VANTORO_WEB_SOURCES}/*.js)
file(GLOB_RECURSE VANTORO_PACKED_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/skins/*
     ${PROJECT_SOURCE_DIR}/assets/images/*)
set_property(TARGET vantoro_web PROPERTY LINK_DEPENDS ${VANTORO_WEB_SCRIPTS}
                                          ${VANTORO_PACKED_ASSETS} ${PROJECT_SOURCE_DIR}/assets/fonts.json)
# The solver tool's command line, which the search tests run on streams.
add_library(vantoro_solver_cli STATIC tools/solver/solver_cli.cpp)
target_include_directories(vantoro_solver_cli PUBLIC ${PROJECT_SOURCE_DIR}/tools/solver)
target_link_libraries(vantoro_solver_cli PUBLIC vantoro_game)

if(VANTORO_TESTS)
  enable_testing()
  add_subdirectory(tests)
  add_subdirectory(tests/web)
endif()

# The page's files, the opening book and the service worker beside the game (target vantoro_site), and the
# local server's tests.
include(${PROJECT_SOURCE_DIR}/web/site.cmake)
