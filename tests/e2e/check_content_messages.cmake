# --check-content on a copy of the content with a board past the 16 MiB read limit (a sparse
# 64 MiB file) and a board holding a number too large for a double: the first is reported as too
# large with the limit, not as malformed; the second with its line, column and key.
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
set(boards ${WORK}/content/boards/Bird)
execute_process(COMMAND truncate -s 64M ${boards}/Bird_1.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not make the 64 MiB board")
endif()
file(READ ${boards}/Bird_0.json text)
string(REGEX REPLACE "\"timeInSeconds\": [0-9.]+" "\"timeInSeconds\": 1e400" changed "${text}")
if(changed STREQUAL text)
  message(FATAL_ERROR "the test could not change Bird_0.json")
endif()
file(WRITE ${boards}/Bird_0.json "${changed}")
execute_process(COMMAND ${BINARY} --check-content --content ${WORK}/content
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed the broken boards:\n${out}")
endif()
foreach(line
    "error: boards/Bird/Bird_1.json: cannot be read: larger than 16777216 bytes"
    "error: boards/Bird/Bird_0.json: line 2 column 24 timeInSeconds: malformed JSON: number overflow parsing '1e400'")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the report: ${line}\n--- report:\n${out}")
  endif()
endforeach()
string(FIND "${out}" "unexpected end of input" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a file too large to read is reported as malformed:\n${out}")
endif()
