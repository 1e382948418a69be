# A save made in the frame before the program ends is on the disk, whole, once it has ended: saves
# finish behind the frames while the game runs, and the program waits for them as it quits. The
# options panel's Close saves the switches, and the script ends with that press.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/quit.wh "wait 3\nclick Canvas/Buttons/Options\nwait 1\nclick Canvas/Settings/Options/MusicOn\nclick Canvas/Settings/Options/Close\n")
execute_process(COMMAND ${BINARY} --headless --content ${CONTENT} --scene MainMenu --data-dir ${WORK}/data --seed 1
                        --script ${WORK}/quit.wh RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed with status ${rc}")
endif()
file(READ ${WORK}/data/AudioData.json saved)
if(NOT saved STREQUAL "{\"playMusic\":false,\"playSfx\":true}")
  message(FATAL_ERROR "the switches saved in the last frame are not on the disk: AudioData.json holds ${saved}")
endif()
file(GLOB leftovers ${WORK}/data/*.tmp-*)
if(leftovers)
  message(FATAL_ERROR "temporary files left in the data directory: ${leftovers}")
endif()
