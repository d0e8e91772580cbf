# The deployable site, ${PROJECT_BINARY_DIR}/site: the page's files from web/ beside the game's (vantoro_web
# writes vantoro.js, vantoro.wasm, vantoro.worker.js and vantoro.data there) and the opening book, and the
# service worker stamped with the site's version once all are in place (web/stamp_sw.cmake). Target
# vantoro_site.
set(VANTORO_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(vantoroWebDir ${CMAKE_CURRENT_LIST_DIR})
set(vantoroSitePageFiles
  index.html page.css goodbye.html manifest.webmanifest
  icons/vantoro-192.png icons/vantoro-512.png icons/vantoro-maskable-192.png icons/vantoro-maskable-512.png
  icons/apple-touch-icon.png)
# Those the link may write, depending on its options.
set(vantoroSiteGameFiles vantoro.js vantoro.wasm vantoro.worker.js vantoro.data)

# The one value a deployment sets at build time, written into the page; checked here, since it lands in HTML.
set(VANTORO_WEB_CONFIG_URL "" CACHE STRING
    "The configuration server the site's game talks to, https://HOST[:PORT] (http only on loopback); empty: none")
if(NOT VANTORO_WEB_CONFIG_URL STREQUAL "" AND NOT VANTORO_WEB_CONFIG_URL MATCHES "^https?://[A-Za-z0-9.:-]+$"
   AND NOT VANTORO_WEB_CONFIG_URL MATCHES "^https?://\\[[0-9A-Fa-f:]+\\](:[0-9]+)?$")
  message(FATAL_ERROR "VANTORO_WEB_CONFIG_URL '${VANTORO_WEB_CONFIG_URL}': expected https://HOST[:PORT]")
endif()
set(vantoroPageDir ${PROJECT_BINARY_DIR}/page)
configure_file(${vantoroWebDir}/index.html ${vantoroPageDir}/index.html @ONLY)

set(vantoroSiteCopies "")
foreach(file IN LISTS vantoroSitePageFiles)
  set(from ${vantoroWebDir}/${file})
  if(file STREQUAL "index.html")
    set(from ${vantoroPageDir}/index.html)
  endif()
  get_filename_component(folder ${VANTORO_SITE_DIR}/${file} DIRECTORY)
  add_custom_command(OUTPUT ${VANTORO_SITE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${VANTORO_SITE_DIR}/${file}
    DEPENDS ${from}
    VERBATIM)
  list(APPEND vantoroSiteCopies ${VANTORO_SITE_DIR}/${file})
endforeach()

# The opening book stays out of the packed data, which the page loads before the game starts: the game
# fetches it from here when a search first needs it, and the service worker keeps it from then on.
add_custom_command(OUTPUT ${VANTORO_SITE_DIR}/assets/solver/opening.book
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTORO_SITE_DIR}/assets/solver
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/solver/opening.book ${VANTORO_SITE_DIR}/assets/solver/opening.book
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/solver/opening.book
  VERBATIM)
list(APPEND vantoroSiteCopies ${VANTORO_SITE_DIR}/assets/solver/opening.book)

# Stamped at every build, after whatever else writes into the site (the game's link, the opening book):
# hashing the few files takes a moment, and the script rewrites sw.js only when it would change.
string(REPLACE ";" "," pageFilesArgument "${vantoroSitePageFiles}")
string(REPLACE ";" "," gameFilesArgument "${vantoroSiteGameFiles}")
add_custom_target(vantoro_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${vantoroWebDir}/sw.js -DSITE=${VANTORO_SITE_DIR} -DVERSION=${PROJECT_VERSION}
          -DPAGE_FILES=${pageFilesArgument} -DGAME_FILES=${gameFilesArgument} -P ${vantoroWebDir}/stamp_sw.cmake
  DEPENDS ${vantoroSiteCopies}
  BYPRODUCTS ${VANTORO_SITE_DIR}/sw.js
  COMMENT "Stamping the site's service worker"
  VERBATIM)

# The game's target may be defined after this file is read; the order is set once the folder is done.
function(vantoro_site_after_game)
  if(TARGET vantoro_web)
    add_dependencies(vantoro_site vantoro_web)
  endif()
endfunction()
cmake_language(DEFER CALL vantoro_site_after_game)

# The local server's own tests (web/tests), under node's test runner.
if(VANTORO_TESTS)
  find_program(VANTORO_NODE NAMES node nodejs REQUIRED)
  add_test(NAME WebServe COMMAND ${VANTORO_NODE} --test ${vantoroWebDir}/tests/serve_test.mjs)
  set_tests_properties(WebServe PROPERTIES TIMEOUT 60)
endif()
