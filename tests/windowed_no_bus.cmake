# A windowed run (on a virtual display, no sound device) where no message bus is announced: the
# game must not make libdbus start one. That start forks the many-threaded game and runs library
# code in the child before exec, which once hung the sanitizer build. A dbus-launch of our own,
# first on the PATH, leaves a mark when anything starts it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/data)
file(WRITE ${WORK}/bin/dbus-launch "#!/bin/sh\ntouch '${WORK}/started'\nexit 1\n")
file(CHMOD ${WORK}/bin/dbus-launch PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run is not installed (scripts/deps.sh installs it)")
endif()
execute_process(COMMAND ${XVFB_RUN} -a env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
                        SDL_AUDIODRIVER=none PATH=${WORK}/bin:$ENV{PATH}
                        ${BINARY} --data-dir ${WORK}/data --scene Loader --frames 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXISTS ${WORK}/started)
  message(FATAL_ERROR "the game started a message bus (dbus-launch ran)")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${rc}):\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
