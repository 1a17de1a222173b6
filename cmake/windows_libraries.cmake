# SPDX-License-Identifier: MIT
# The Windows build's libraries, cross-built by tools/windows/build_deps.sh
# into TILKANA_WIN_DEPS, given the names the Linux build's pkg-config
# modules have, so the libraries' own lists stay as they are. All static:
# the game folder holds the programs and their data, no DLLs.
set(TILKANA_WIN_DEPS "${PROJECT_SOURCE_DIR}/build/win-deps" CACHE PATH
    "The libraries tools/windows/build_deps.sh built")
if(NOT EXISTS "${TILKANA_WIN_DEPS}/.complete")
  message(FATAL_ERROR "No Windows libraries in ${TILKANA_WIN_DEPS}: run "
                      "tools/windows/build_deps.sh ${TILKANA_WIN_DEPS} (./build.sh windows does)")
endif()
get_filename_component(TILKANA_WIN_DEPS_REAL "${TILKANA_WIN_DEPS}" REALPATH)
list(APPEND CMAKE_FIND_ROOT_PATH "${TILKANA_WIN_DEPS_REAL}")
list(APPEND CMAKE_PREFIX_PATH "${TILKANA_WIN_DEPS_REAL}")

enable_language(RC)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

function(tilkana_alias name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
tilkana_alias(SDL2 SDL2::SDL2-static)
tilkana_alias(SDL2_TTF SDL2_ttf::SDL2_ttf-static)
tilkana_alias(SDL2_MIXER SDL2_mixer::SDL2_mixer-static)

# Programs built on this machine make the game's data, as in the Linux
# build: its folder of tools (build/default by default).
set(TILKANA_HOST_TOOLS "${PROJECT_SOURCE_DIR}/build/default" CACHE PATH
    "A native build whose tilkana-assets, tilkana-kanji-table and tilkana-questions make the data")
foreach(tool tilkana-assets tilkana-kanji-table tilkana-questions)
  if(NOT EXISTS "${TILKANA_HOST_TOOLS}/${tool}")
    message(FATAL_ERROR "No ${tool} in ${TILKANA_HOST_TOOLS}: build the default preset first")
  endif()
  # The question tool is built for Windows too: the host's goes by another name.
  set(name ${tool})
  if(tool STREQUAL "tilkana-questions")
    set(name host-${tool})
  endif()
  add_executable(${name} IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${TILKANA_HOST_TOOLS}/${tool}")
endforeach()

# Every program's narrow strings are UTF-8 and turned into UTF-16 at the
# system's calls; nothing is left to the ANSI code page.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# localtime_r and its kin, which MinGW-w64 offers on request.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS)
# MinGW's GCC 12 warns of an overlap in every short string concatenation
# (a false alarm of its -Wrestrict, GCC bug 105329).
add_compile_options(-Wno-restrict)
# One file per program: no DLLs of the compiler's runtime beside it.
add_link_options(-static -static-libgcc -static-libstdc++)
