# What the binaries learn from the build: the version, from project() alone, and where the game's assets
# are. An installed game reads them from its data folder; a game run from its build tree reads the source
# tree's, wherever that build tree is. A build made only to be installed (a Debian package) turns the
# build-tree lookup off, so that no path of its folders ends up in what it ships.
include(GNUInstallDirs)

option(VANTORO_BUILD_TREE_ASSETS
       "Binaries run from the build tree read the source tree's assets (compiles in the build's folders)" ON)

set(VANTORO_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/vantoro)
# Debian's place for a game's binary; the tools stay in bin and sbin.
set(VANTORO_INSTALL_GAMESDIR games CACHE STRING "Folder of the game's binary, under the install prefix")

configure_file(${CMAKE_CURRENT_LIST_DIR}/vantoro_version.h.in ${PROJECT_BINARY_DIR}/generated/vantoro_version.h
               @ONLY)
add_library(vantoro_version INTERFACE)
target_include_directories(vantoro_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

# The installed data folder relative to the installed binary, so that an unpacked or relocated install finds
# its own assets before the ones the prefix names.
file(RELATIVE_PATH assetsFromBin ${CMAKE_INSTALL_PREFIX}/${VANTORO_INSTALL_GAMESDIR}
     ${CMAKE_INSTALL_PREFIX}/${VANTORO_INSTALL_ASSETS_DIR})

# The build tree and the source tree's assets as the binaries know them; empty when the lookup is off.
if(VANTORO_BUILD_TREE_ASSETS)
  set(VANTORO_BUILD_TREE ${PROJECT_BINARY_DIR})
  set(VANTORO_BUILD_TREE_SOURCE_ASSETS ${PROJECT_SOURCE_DIR}/assets)
else()
  set(VANTORO_BUILD_TREE "")
  set(VANTORO_BUILD_TREE_SOURCE_ASSETS "")
  # __FILE__ and the debug info name the sources relative to the tree, whatever folder it was built in.
  # dpkg-buildflags maps the source folder too, but not when its path holds a space.
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()

# Called once the targets exist.
function(vantoro_add_build_info)
  target_link_libraries(vantoro_app_input PRIVATE vantoro_version)
  target_link_libraries(vantoro_config_server_core PRIVATE vantoro_version)
  target_compile_definitions(vantoro_app_input PRIVATE
               VANTORO_BUILD_DIR="${VANTORO_BUILD_TREE}"
               VANTORO_SOURCE_ASSETS_DIR="${VANTORO_BUILD_TREE_SOURCE_ASSETS}"
               VANTORO_ASSETS_FROM_BIN="${assetsFromBin}"
               VANTORO_INSTALLED_ASSETS_DIR="${CMAKE_INSTALL_PREFIX}/${VANTORO_INSTALL_ASSETS_DIR}")
endfunction()
