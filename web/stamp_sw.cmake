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
