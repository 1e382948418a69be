# The install test: cmake --install into a fresh prefix, then the installed program is run from
# another folder (headless, and its content check), the desktop entry and the AppStream metainfo
# are validated, and a moved copy of the prefix with one board removed must report that board,
# which shows the program reads the content beside itself, not the source tree's.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/data)
set(prefix ${WORK}/prefix)

function(run)
  cmake_parse_arguments(R "" "EXPECT;OUTPUT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${R_COMMAND} WORKING_DIRECTORY ${WORK}/elsewhere
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL R_EXPECT)
    string(JOIN " " line ${R_COMMAND})
    message(FATAL_ERROR "${line}\nexited with ${rc}, expected ${R_EXPECT}:\n${out}")
  endif()
  if(R_OUTPUT)
    set(${R_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
endfunction()

run(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} EXPECT 0)
foreach(f bin/wordhunt share/wordhunt/settings.json share/wordhunt/catalogues/Casual.json
          share/applications/${APP_ID}.desktop share/icons/hicolor/scalable/apps/${APP_ID}.svg
          share/metainfo/${APP_ID}.metainfo.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()

run(COMMAND ${prefix}/bin/wordhunt --check-content EXPECT 0)
run(COMMAND ${prefix}/bin/wordhunt --headless --data-dir ${WORK}/data --frames 60 --screenshot ${WORK}/installed.png EXPECT 0)
if(NOT EXISTS ${WORK}/installed.png)
  message(FATAL_ERROR "the installed program wrote no screenshot")
endif()

find_program(APPSTREAMCLI appstreamcli REQUIRED)
run(COMMAND ${APPSTREAMCLI} validate --no-net --strict ${prefix}/share/metainfo/${APP_ID}.metainfo.xml EXPECT 0)
run(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${prefix} EXPECT 0)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
run(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop EXPECT 0)

# Relocated: the same files under another prefix, one board gone.
file(COPY ${prefix}/ DESTINATION ${WORK}/moved)
file(REMOVE ${WORK}/moved/share/wordhunt/boards/Bird/Bird_0.json)
run(COMMAND ${WORK}/moved/bin/wordhunt --check-content EXPECT 1 OUTPUT said)
if(NOT said MATCHES "Bird_0")
  message(FATAL_ERROR "the moved program's content check did not miss Bird_0:\n${said}")
endif()
# And --content points it back at a complete copy.
run(COMMAND ${WORK}/moved/bin/wordhunt --content ${prefix}/share/wordhunt --check-content EXPECT 0)
