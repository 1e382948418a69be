# The game alone configures with none of the test and benchmark packages findable (what
# scripts/play.sh builds after installing only what playing needs).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G Ninja -DWORDHUNT_TESTS=OFF -DWORDHUNT_BENCH=OFF
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game alone does not configure without the test packages:\n${err}")
endif()
file(STRINGS ${WORK}/build.ninja targets REGEX "^build (wordhunt|tests/wordhunt_tests|bench/[A-Za-z]+): ")
file(REMOVE_RECURSE ${WORK})
if(NOT targets MATCHES "build wordhunt: ")
  message(FATAL_ERROR "the game alone has no wordhunt target")
endif()
if(targets MATCHES "wordhunt_tests|bench/")
  message(FATAL_ERROR "the game alone still builds tests or benchmarks: ${targets}")
endif()
