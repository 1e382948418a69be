# Two headless autoplay runs with the same seed must leave the same save file and the same
# picture: fixed 1/60 s frames and one seeded generator make a run replayable. Each plays the
# first category, every board of it, from the game screen.
foreach(run a b)
  file(REMOVE_RECURSE ${WORK}/${run})
  file(MAKE_DIRECTORY ${WORK}/${run}/data)
  execute_process(COMMAND ${BINARY} --headless --scene GameCasual --autoplay-categories 1 --seed 7
                          --data-dir ${WORK}/${run}/data --screenshot ${WORK}/${run}/end.png
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "autoplay run ${run} failed with status ${rc}")
  endif()
endforeach()
foreach(file data/Bird_SaveData.json end.png)
  file(SHA256 ${WORK}/a/${file} first)
  file(SHA256 ${WORK}/b/${file} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${file} differs between two runs with the same seed")
  endif()
endforeach()
file(READ ${WORK}/a/data/Bird_SaveData.json saved)
if(NOT saved MATCHES "\"currentBoardIndex\":10")
  message(FATAL_ERROR "autoplay did not win every board of the first category: ${saved}")
endif()
