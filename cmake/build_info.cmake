# What the binaries learn from the build: the version, from project() alone, and where the game's assets
# are. An installed game reads them from its data folder; a game run from its build tree reads the source
# tree's, wherever that build tree is.
include(GNUInstallDirs)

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

# Called once the targets exist.
function(vantoro_add_build_info)
  target_link_libraries(vantoro_app_input PRIVATE vantoro_version)
  target_link_libraries(vantoro_config_server_core PRIVATE vantoro_version)
  target_compile_definitions(vantoro_app_input PRIVATE
               VANTORO_BUILD_DIR="${PROJECT_BINARY_DIR}"
               VANTORO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
               VANTORO_ASSETS_FROM_BIN="${assetsFromBin}"
               VANTORO_INSTALLED_ASSETS_DIR="${CMAKE_INSTALL_PREFIX}/${VANTORO_INSTALL_ASSETS_DIR}")
endfunction()
