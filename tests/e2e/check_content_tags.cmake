# --check-content on a copy of the content in which the main menu has lost its "Settings" tag and
# the title screen its "Onboarding" tag: each look-up that can no longer be answered is reported
# with scene, tag and component, and the check fails; the untouched content passes.
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
foreach(pair "MainMenu|\"template\": \"Settings\"|\"template\": \"Settings\", \"tag\": \"Untagged\""
             "Onboarding|\"tag\": \"Onboarding\"|\"tag\": \"TitleRoot\"")
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 scene)
  list(GET parts 1 from)
  list(GET parts 2 to)
  file(READ ${WORK}/content/scenes/${scene}.json text)
  string(REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "the test could not change ${scene}.json")
  endif()
  file(WRITE ${WORK}/content/scenes/${scene}.json "${changed}")
endforeach()
execute_process(COMMAND ${BINARY} --check-content --content ${WORK}/content
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a scene without its tagged objects:\n${out}")
endif()
foreach(line
    "error: scenes/MainMenu.json: scene MainMenu: MainMenuHandler looks up the tag \"Settings\", which no object of the scene carries"
    "error: scenes/Onboarding.json: scene Onboarding: UIManager looks up the tag \"Onboarding\", which no object of the scene carries")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the report: ${line}\n--- report:\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${BINARY} --check-content --content ${CONTENT} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the shipped content fails the check:\n${out}")
endif()
