# Writes the site's service worker (cmake -P, at build time, once the game and the page files are in the
# site): the version, PROJECT_VERSION with a hash of every file in the site, names the worker's cache, so
# any change to a file makes browsers fetch the new set; the files kept at install are the page's and
# those of the game's that the link wrote.
#   -DSOURCE=web/sw.js -DSITE=build/web/site -DVERSION=1.0.0 -DPAGE_FILES=a,b -DGAME_FILES=c,d
foreach(variable SOURCE SITE VERSION PAGE_FILES GAME_FILES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "stamp_sw.cmake: ${variable} is not set")
  endif()
endforeach()

string(REPLACE "," ";" kept "${PAGE_FILES}")
string(REPLACE "," ";" gameFiles "${GAME_FILES}")
foreach(file IN LISTS gameFiles)
  if(EXISTS ${SITE}/${file})
    list(APPEND kept ${file})
  endif()
endforeach()

# Emscripten's file packager gives each link's data a random id in vantoro.js, used only by its IndexedDB
# cache of the data, which this build leaves off. One made of the data's hash keeps a site the same from
# build to build, so an unchanged game is no new version and the web tarball is reproducible.
if(EXISTS ${SITE}/vantoro.js AND EXISTS ${SITE}/vantoro.data)
  file(READ ${SITE}/vantoro.js loader)
  file(SHA256 ${SITE}/vantoro.data dataHash)
  string(UUID dataId NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME ${dataHash} TYPE SHA1)
  string(REGEX REPLACE "\"package_uuid\":\"[-0-9a-f]+\"" "\"package_uuid\":\"${dataId}\"" fixed "${loader}")
  if(NOT fixed STREQUAL loader)
    file(WRITE ${SITE}/vantoro.js "${fixed}")
  endif()
endif()

# Names and contents both: a file renamed changes the version as much as one edited.
file(GLOB_RECURSE everything RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM everything sw.js)
list(SORT everything)
set(digests "")
foreach(file IN LISTS everything)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}  ${file}\n")
endforeach()
string(SHA256 siteHash "${digests}")
string(SUBSTRING ${siteHash} 0 16 siteHash)

file(READ ${SOURCE} worker)
string(REPLACE ";" "," files "${kept}")
string(REPLACE "@VANTORO_SITE_VERSION@" "${VERSION}-${siteHash}" worker "${worker}")
string(REPLACE "@VANTORO_SITE_FILES@" "${files}" worker "${worker}")
# Written only when it changes, so an unchanged site keeps its worker and the browsers' caches.
if(EXISTS ${SITE}/sw.js)
  file(READ ${SITE}/sw.js written)
  if(written STREQUAL worker)
    return()
  endif()
endif()
file(WRITE ${SITE}/sw.js "${worker}")
