# The browser build, made by scripts/web.sh with Emscripten's CMake toolchain: the game alone
# (no tools, tests or benchmarks), linked with the wasm libraries built from Debian's sources,
# with its content in a data package and our own page (web/shell.html). The platform folders
# build as on the desktop, each taking its *Web.cpp side of a service instead of *Desktop.cpp.
set(WEB_LIBS "" CACHE PATH "Install prefix of the wasm libraries (scripts/web.sh builds them)")
set(WEB_STAGE "" CACHE PATH "Folder holding content/ and fonts/ as the data package carries them")
if(NOT EXISTS "${WEB_LIBS}/include/SDL2/SDL.h" OR NOT EXISTS "${WEB_STAGE}/content/settings.json")
  message(FATAL_ERROR "Build for the browser with scripts/web.sh (WEB_LIBS and WEB_STAGE are not set up)")
endif()

# Header-only libraries and headers the wasm build shares with the desktop, without the rest of
# the system's include folder (its C library headers are not Emscripten's).
find_path(WEB_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(WEB_CURL_DIR curl/curl.h PATHS /usr/include /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}
          /usr/include/x86_64-linux-gnu /usr/include/aarch64-linux-gnu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(WEB_SHARED_INCLUDE ${CMAKE_BINARY_DIR}/shared-include)
file(MAKE_DIRECTORY ${WEB_SHARED_INCLUDE})
file(CREATE_LINK ${WEB_JSON_DIR}/nlohmann ${WEB_SHARED_INCLUDE}/nlohmann SYMBOLIC)
file(CREATE_LINK ${WEB_CURL_DIR}/curl ${WEB_SHARED_INCLUDE}/curl SYMBOLIC)

# What platform/CMakeLists.txt expects from outside the project, here from the wasm libraries.
# No threads: the browser build runs on the page's one thread (no -pthread, so no cross-origin
# isolation is needed and any static host serves it).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${WEB_LIBS}/include/SDL2)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WEB_SHARED_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED)
set(SDL2_MIXER_INCLUDE_DIRS ${WEB_LIBS}/include/SDL2)
set(CURL_INCLUDE_DIRS ${WEB_SHARED_INCLUDE})
set(CMAKE_DL_LIBS "")
# Emscripten's libc++ lacks <coroutine> and floating-point to_chars (web/include); saves and
# content are read with exceptions caught (a damaged file is a warning, not a crash).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine "SHELL:-isystem ${CMAKE_SOURCE_DIR}/web/include"
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/web/include/ToCharsFloat.h")
# Pictures asked for ahead are made in the main thread's spare time.
set(WORDHUNT_THREADS OFF CACHE BOOL "" FORCE)
add_subdirectory(platform)
set_source_files_properties(platform/storage/ContentLocation.cpp DIRECTORY platform PROPERTIES COMPILE_DEFINITIONS
                            WORDHUNT_CONTENT_DIR="/content")
# Blit's SSE2 intrinsics map onto wasm SIMD (so it cannot share the precompiled headers, made
# without those target features).
set_source_files_properties(platform/render/Blit.cpp DIRECTORY platform PROPERTIES COMPILE_OPTIONS "-msimd128;-msse2"
                            SKIP_PRECOMPILE_HEADERS ON)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(game OBJECT ${GAME_SOURCES})
target_link_libraries(game PUBLIC platform)
include(cmake/Precompiled.cmake)
wordhunt_pch(${platform_LAYERS} game)
file(GLOB WEB_COMPAT_SOURCES CONFIGURE_DEPENDS web/compat/*.cpp)
add_executable(wordhunt app/PlayerWeb.cpp ${WEB_COMPAT_SOURCES})
target_link_libraries(wordhunt PRIVATE game platform)
set_target_properties(wordhunt PROPERTIES OUTPUT_NAME index SUFFIX .html)

# Linked by path: -lSDL2 and the like would name Emscripten's own ports, which download.
target_link_libraries(wordhunt PRIVATE ${WEB_LIBS}/lib/libSDL2_mixer.a ${WEB_LIBS}/lib/libSDL2_image.a
                                       ${WEB_LIBS}/lib/libSDL2_ttf.a ${WEB_LIBS}/lib/libfreetype.a ${WEB_LIBS}/lib/libSDL2.a)
target_link_options(
  wordhunt PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -lidbfs.js
  -sMINIFY_HTML=0
  # SDL's audio resumes the browser's audio at the first gesture through the runtime functions
  # this file names (read from a file: their "$" does not survive CMake's and Ninja's quoting).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  "-sEXPORTED_FUNCTIONS=['_main','_wordhunt_dump','_wordhunt_point','_wordhunt_saved']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  # SHELL: keeps the repeated option (CMake merges repeated link options otherwise).
  "SHELL:--preload-file ${WEB_STAGE}/content@/content"
  "SHELL:--preload-file ${WEB_STAGE}/fonts@/fonts")
set_property(TARGET wordhunt APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${WEB_STAGE}/stamp)
