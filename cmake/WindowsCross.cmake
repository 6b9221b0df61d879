# What a cross-build for Windows on Debian (cmake/mingw-w64-x86_64.cmake) takes from the build
# machine: the header-only JSON library, GoogleTest built from its sources, and Wine to run the
# tests in a Wine prefix of the build folder, without a display.

# nlohmann/json is headers only; its folder alone is taken, since the build machine's include
# folder as a whole holds C library headers that are not Windows'.
find_path(PROVIANTOR_HOST_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_headers ${CMAKE_BINARY_DIR}/host-json-include)
file(MAKE_DIRECTORY ${json_headers})
file(CREATE_LINK ${PROVIANTOR_HOST_JSON_INCLUDE}/nlohmann ${json_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${json_headers})

if(PROVIANTOR_BUILD_TESTS)
  set(PROVIANTOR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: libgtest-dev)")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PROVIANTOR_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Wine runs the tests (CTest starts each test program through this emulator). Its prefix lives in
# the build folder; WINEDLLOVERRIDES keeps it from offering to install Mono and Gecko, and without
# a display Wine shows no window at all.
find_program(PROVIANTOR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
find_program(PROVIANTOR_WINE_SERVER NAMES wineserver PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(PROVIANTOR_WINE AND PROVIANTOR_WINE_SERVER)
  set(PROVIANTOR_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=${PROVIANTOR_WINE_PREFIX}
      WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${PROVIANTOR_WINE})
  # The prefix's first start takes a while; made as part of the build, it overlaps the compiling.
  add_custom_command(OUTPUT ${PROVIANTOR_WINE_PREFIX}/system.reg
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
    COMMAND env WINEPREFIX=${PROVIANTOR_WINE_PREFIX} ${PROVIANTOR_WINE_SERVER} -w
    COMMENT "Setting up the Wine prefix")
  add_custom_target(wine_prefix ALL DEPENDS ${PROVIANTOR_WINE_PREFIX}/system.reg)
else()
  message(WARNING "Wine (Debian: wine64) not found: the Windows tests can be built but not run here")
endif()
