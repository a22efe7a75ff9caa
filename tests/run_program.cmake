# Runs the game headless and checks its exit status and screenshot.
#   -DKS3030=<program> -DKS3030_MKDATA=<generator> -DWORK=<fresh folder> -DMODE=smoke|replay|sdl
# (sdl: the SDL backend itself, with SDL's dummy video and audio drivers, so it
# runs without a display or a sound card).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/data)
execute_process(COMMAND ${KS3030_MKDATA} --out ${WORK}/data RESULT_VARIABLE mk ERROR_VARIABLE mkerr)
if(NOT mk EQUAL 0)
  message(FATAL_ERROR "ks3030-mkdata exited with ${mk}:\n${mkerr}")
endif()

set(RUN_MODE --headless --frames 300 --screenshot-frame 299)
function(ks_run out)
  execute_process(
    COMMAND ${KS3030} ${RUN_MODE} --screenshot-out ${out}
            --config-dir ${WORK}/config --data-dir ${WORK}/data ${ARGN}
    RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ks3030 exited with ${rc}:\n${err}")
  endif()
  set(LAST_ERR "${err}" PARENT_SCOPE)
  if(NOT EXISTS ${out})
    message(FATAL_ERROR "ks3030 wrote no ${out}")
  endif()
  file(READ ${out} magic LIMIT 2 HEX)
  if(NOT magic STREQUAL "424d")
    message(FATAL_ERROR "${out} is not a bitmap (starts with ${magic})")
  endif()
  file(SIZE ${out} size)
  if(NOT size EQUAL 921654)
    message(FATAL_ERROR "${out} has ${size} bytes, not a 640 x 480 24-bit bitmap")
  endif()
endfunction()

if(MODE STREQUAL "smoke")
  ks_run(${WORK}/out.bmp)
  if(NOT EXISTS ${WORK}/config/settings.ini)
    message(FATAL_ERROR "the settings were not written to the given folder")
  endif()
elseif(MODE STREQUAL "replay")
  file(WRITE ${WORK}/pads.txt
    "# both players, a few presses\n0 0 0\n30 3010 0\n90 0 80c0\n200 1020 4040\n")
  ks_run(${WORK}/a.bmp --pad-script ${WORK}/pads.txt)
  ks_run(${WORK}/b.bmp --pad-script ${WORK}/pads.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.bmp ${WORK}/b.bmp RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "two runs of the same pad script gave different screenshots")
  endif()
elseif(MODE STREQUAL "sdl")
  # 120 frames in real time through the SDL window, audio and input services.
  set(ENV{SDL_VIDEODRIVER} dummy)
  set(ENV{SDL_AUDIODRIVER} dummy)
  set(RUN_MODE --window --frames 120 --screenshot-frame 119)
  ks_run(${WORK}/sdl.bmp)
  if(LAST_ERR MATCHES "headless instead")
    message(FATAL_ERROR "the SDL backend did not open:\n${LAST_ERR}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
