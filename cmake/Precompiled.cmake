# Precompiled headers: nearly every source reaches nlohmann/json.hpp and the standard library
# through the engine's headers, and parsing them is a quarter (g++) to a third (clang) of each
# compile. Only outside headers go in (never the project's own), so the layers' include checks
# are untouched and a source that forgets an include of its own still fails where the headers are
# not precompiled.
# AUTO (the default) turns them on without a compiler launcher, and off under one (ccache, as
# the developers' builds use, would stop caching such compiles).
set(WORDHUNT_PCH AUTO CACHE STRING "Precompile the standard and JSON headers: ON, OFF or AUTO (on without a launcher)")
set_property(CACHE WORDHUNT_PCH PROPERTY STRINGS AUTO ON OFF)
if(WORDHUNT_PCH STREQUAL "AUTO")
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(WORDHUNT_PCH_USED OFF)
  else()
    set(WORDHUNT_PCH_USED ON)
  endif()
else()
  set(WORDHUNT_PCH_USED ${WORDHUNT_PCH})
endif()

set(WORDHUNT_PCH_HEADERS
    <algorithm>
    <chrono>
    <cmath>
    <functional>
    <map>
    <memory>
    <optional>
    <string>
    <unordered_map>
    <vector>
    <nlohmann/json.hpp>)

# wordhunt_pch(FIRST [OTHERS...] [EXTRA header...]): FIRST makes the header, the others compiled
# with the same options reuse it (one header for all of them instead of one each).
function(wordhunt_pch first)
  if(NOT WORDHUNT_PCH_USED)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXTRA")
  target_precompile_headers(${first} PRIVATE ${WORDHUNT_PCH_HEADERS} ${arg_EXTRA})
  foreach(target ${first} ${arg_UNPARSED_ARGUMENTS})
    if(NOT target STREQUAL first)
      target_precompile_headers(${target} REUSE_FROM ${first})
    endif()
    # g++ 12 loses the system-header status of precompiled standard headers, so its false
    # -Warray-bounds positives inside <string> come back; the builds that judge warnings (with
    # ccache, so without precompiled headers) keep the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-array-bounds)
    endif()
  endforeach()
endfunction()
