# The build on a machine without SDL2's development files: the source tree
# configured into a folder of its own as such a machine would configure it
# (-DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON) says what it leaves out, and its
# targets are everything but what needs the window (the game's SDL backend is
# not compiled, bench_window is not made).
#
#   cmake -DSOURCE_DIR=<tree> -DWORK=<folder> [-DBUILD=ON -DJOBS=<n>] -P check_without_sdl2.cmake
#
# With BUILD=ON it also builds every target and starts the game without a
# display and headless (`make check-no-sdl2`: a whole build, so left out of
# the tests; the configure alone is the build_without_sdl2 test).
if(NOT SOURCE_DIR OR NOT WORK)
  message(FATAL_ERROR "SOURCE_DIR and WORK are needed")
endif()
if(NOT JOBS)
  set(JOBS 2)
endif()

file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON -DKS_SANITIZE=OFF -DKS_BUILD_TESTS=ON -DKS_BUILD_BENCH=ON
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the configure without SDL2 failed (${rc}):\n${out}${err}")
endif()
# It says, naming the package, what a machine without it gets; said again here,
# as the person who asked for this check reads it.
string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
string(FIND "${err}" "SDL2 not found (Debian" at)
if(NOT at EQUAL -1)
  string(SUBSTRING "${err}" ${at} -1 warning)
  string(FIND "${warning}" "\n\n" end)
  if(NOT end EQUAL -1)
    string(SUBSTRING "${warning}" 0 ${end} warning)
  endif()
  string(REGEX REPLACE "[ \n]+" " " warning "${warning}")
  message(NOTICE "the configure without SDL2 warns: ${warning}")
endif()
foreach(say "SDL2 not found \\(Debian: apt-get install libsdl2-dev\\)" "runs headless only")
  if(NOT said MATCHES "${say}")
    message(FATAL_ERROR "the configure does not say \"${say}\":\n${out}${err}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target help
  RESULT_VARIABLE rc OUTPUT_VARIABLE targets ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the targets of the build without SDL2 cannot be listed:\n${err}")
endif()
foreach(t ks3030 ks3030-mkdata ks3030-and-mkdata ks_platform test_platform)
  if(NOT targets MATCHES "\\.\\.\\. ${t}\n")
    message(FATAL_ERROR "the build without SDL2 has no target ${t}:\n${targets}")
  endif()
endforeach()
if(targets MATCHES "\\.\\.\\. bench_window\n")
  message(FATAL_ERROR "the build without SDL2 still makes bench_window, which needs the SDL window")
endif()
if(targets MATCHES "\\.\\.\\. bench_" AND NOT said MATCHES "bench_window is left out")
  message(FATAL_ERROR "the configure does not say that bench_window is left out:\n${out}")
endif()
file(STRINGS ${WORK}/CMakeFiles/ks_platform.dir/build.make sdlRules REGEX "platform/sdl/")
if(sdlRules)
  message(FATAL_ERROR "the build without SDL2 compiles the SDL backend:\n${sdlRules}")
endif()

if(NOT BUILD)
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} -j ${JOBS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the build without SDL2 failed (${rc})")
endif()
# The game without a display says that it was built without SDL2 (that cause
# alone: it knows it), and plays headless.
execute_process(COMMAND ${CMAKE_COMMAND} -E env KS_INSTANCE_LOCK=${WORK}/instance.lock
          ${WORK}/bin/ks3030 --config-dir ${WORK}/config
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 255 OR NOT err MATCHES "built without SDL2" OR err MATCHES "X11 or Wayland")
  message(FATAL_ERROR "the game without SDL2 and without --headless gave ${rc}:\n${err}")
endif()
execute_process(COMMAND ${WORK}/bin/ks3030-mkdata --out ${WORK}/data RESULT_VARIABLE rc OUTPUT_QUIET)
execute_process(COMMAND ${WORK}/bin/ks3030 --headless --frames 60 --data-dir ${WORK}/data --config-dir ${WORK}/config
  RESULT_VARIABLE rc2 ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "the generator (${rc}) or 60 headless frames (${rc2}) failed without SDL2:\n${err}")
endif()
message(STATUS "the build without SDL2 builds every target but bench_window, and plays headless")
