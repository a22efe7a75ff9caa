# Runs the game and checks its exit status, its messages and its screenshot.
#   -DKS3030=<program> -DDATA=<the generated data folder> -DWORK=<fresh folder>
#   -DMODE=smoke|replay|sdl|no_display|no_data|data_files|make_run
#   (-DMODE=mkdata -DKS3030_MKDATA=<generator> -DDATA=<folder> writes DATA)
# sdl: the SDL backend itself, with SDL's dummy video and audio drivers, so it
# runs without a display or a sound card. no_display: SDL left to choose its own
# driver without a display. no_data: no data folder at all. data_files: data
# files missing and damaged. make_run: what `make run` would build
# (-DSOURCE_DIR=<the source tree>, -DBINARY_DIR=<this build>). mkdata: only the generator,
# writing the data folder the other modes copy or link to (-DDATA=<folder>), so
# that the runs of one test pass generate it once.
if(MODE STREQUAL "mkdata")
  # Written beside it and put in its place once whole: no run sees it half made.
  set(part ${DATA}.part)
  file(REMOVE_RECURSE ${part})
  execute_process(COMMAND ${KS3030_MKDATA} --out ${part} RESULT_VARIABLE mk ERROR_VARIABLE mkerr
    OUTPUT_VARIABLE mkout)
  if(NOT mk EQUAL 0)
    file(REMOVE_RECURSE ${part})
    message(FATAL_ERROR "ks3030-mkdata exited with ${mk}:\n${mkerr}")
  endif()
  # It says what it is making, step by step, and the folder it wrote.
  foreach(say "ks3030-mkdata: [ 1/" "the fighters' models" "the stages"
          "ks3030-mkdata: wrote the data folder ${part} (")
    string(FIND "${mkout}" "${say}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "ks3030-mkdata does not say \"${say}\":\n${mkout}")
    endif()
  endforeach()
  file(REMOVE_RECURSE ${DATA})
  file(RENAME ${part} ${DATA})
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config ${WORK}/data)
if(NOT MODE STREQUAL "make_run")
  if(NOT IS_DIRECTORY ${DATA})
    message(FATAL_ERROR "no generated data folder ${DATA} (the ks3030_mkdata test writes it)")
  endif()
  # The data-file check links to the folder itself, never writing into it.
  if(NOT MODE STREQUAL "data_files")
    file(COPY ${DATA}/ DESTINATION ${WORK}/data)
  endif()
endif()

# Runs the game with the given arguments (and a fresh settings folder); sets
# RC and ERR in the caller.
function(ks_exec)
  file(REMOVE_RECURSE ${WORK}/config)
  execute_process(COMMAND ${KS3030} ${ARGN} --config-dir ${WORK}/config
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  set(RC "${rc}" PARENT_SCOPE)
  set(ERR "${err}" PARENT_SCOPE)
endfunction()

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
elseif(MODE STREQUAL "no_display")
  # Without a display and without a driver chosen by the user, SDL's offscreen or
  # dummy driver does not count as a display: no invisible window, ever.
  unset(ENV{DISPLAY})
  unset(ENV{WAYLAND_DISPLAY})
  unset(ENV{SDL_VIDEODRIVER})
  set(ENV{SDL_AUDIODRIVER} dummy)
  ks_exec(--window --data-dir ${WORK}/data)
  # It names the one cause a build with SDL2 can have.
  if(NOT RC EQUAL 255 OR NOT ERR MATCHES "no display can be opened: no X11 or Wayland display answers\\."
     OR ERR MATCHES "without SDL2")
    message(FATAL_ERROR "without a display the game exited with ${RC}, not 255, or gave another cause:\n${ERR}")
  endif()
  ks_exec(--window --frames 5 --data-dir ${WORK}/data)
  if(NOT RC EQUAL 0 OR NOT ERR MATCHES "headless instead")
    message(FATAL_ERROR "without a display, 5 frames exited with ${RC} or not headless:\n${ERR}")
  endif()
  # Chosen by the user, a driver that shows nothing is the display asked for (the
  # dummy one: the offscreen one loads the system's GL libraries, whose own
  # allocations the sanitizer build would report).
  set(ENV{SDL_VIDEODRIVER} dummy)
  ks_exec(--window --frames 5 --data-dir ${WORK}/data)
  if(NOT RC EQUAL 0 OR ERR MATCHES "headless instead")
    message(FATAL_ERROR "SDL_VIDEODRIVER=dummy was not used (${RC}):\n${ERR}")
  endif()
elseif(MODE STREQUAL "no_data")
  # Run where a new user would first run it: a folder without data, no --data-dir.
  file(MAKE_DIRECTORY ${WORK}/empty)
  execute_process(COMMAND ${KS3030} --headless --frames 5 --config-dir ${WORK}/config
    WORKING_DIRECTORY ${WORK}/empty
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  foreach(say "missing opening.bmp" "--data-dir" "make run" "ks3030-mkdata --out DIR")
    if(NOT err MATCHES "${say}")
      message(FATAL_ERROR "the message does not say \"${say}\":\n${err}")
    endif()
  endforeach()
  if(NOT rc EQUAL 4)
    message(FATAL_ERROR "without data the game exited with ${rc}, not 4:\n${err}")
  endif()
  # A data folder that does not exist is said to be so, with its path and how to
  # make the data, and not as a folder that lacks its first file.
  ks_exec(--headless --frames 5 --data-dir ${WORK}/none-such)
  if(NOT RC EQUAL 4 OR NOT ERR MATCHES "The data folder [^\n]*/none-such does not exist\\.\n"
     OR NOT ERR MATCHES "ks3030-mkdata --out DIR" OR ERR MATCHES "missing")
    message(FATAL_ERROR "a data folder that does not exist gave ${RC}:\n${ERR}")
  endif()
  # A value that is missing is refused, not taken from the next option.
  ks_exec(--headless --data-dir --frames 5)
  if(NOT RC EQUAL 2 OR NOT ERR MATCHES "--data-dir needs a folder")
    message(FATAL_ERROR "--data-dir without its value gave ${RC}:\n${ERR}")
  endif()
elseif(MODE STREQUAL "data_files")
  # Data files missing, then damaged, as the program meets them: the exit status
  # is the same in every build (the sanitizer build included). A missing file the
  # game needs is status 4 before anything opens; without the sound archive, the
  # music, the test animation or the developer tools' font (which no path of the
  # game reads) the game plays on. A damaged file that is read is status 2 (READ
  # ERROR), at start-up or inside a game process; the others are taken in stride.
  # Every needed file's refusal is checked in one process by the startup tests
  # (DataFiles.EveryFileTheGameNeedsMissingStopsTheStartNamingIt, on the same
  # folder); here the program shows it on the first, a middle and the last of
  # them, and plays on without all the files it can spare at once.
  file(GLOB_RECURSE files RELATIVE ${DATA} ${DATA}/*)
  list(SORT files)
  list(LENGTH files count)
  if(count LESS 40)
    message(FATAL_ERROR "the data folder holds only ${count} files")
  endif()
  # Player 1 joins from the attract pass at frame 130 and goes through the select
  # screen as a person does (weak tapped every other frame: the fighter under the
  # cursor, the --fighters one, then NORMAL); the match has loaded both fighters'
  # files well before frame 420.
  set(join "0 0 0\n130 0040 0\n131 0 0\n")
  foreach(f RANGE 132 218 2)
    math(EXPR g "${f} + 1")
    string(APPEND join "${f} 0010 0\n${g} 0 0\n")
  endforeach()
  file(WRITE ${WORK}/join.txt "${join}")
  set(spare "")
  set(needed "")
  foreach(f ${files})
    # The developer tools' font is no file of the game: without it the game plays.
    if(f MATCHES "^(wave/|music/|BIN/testanim\\.bin$|BIN/tmfonts\\.bin$)")
      list(APPEND spare "${f}")
    else()
      list(APPEND needed "${f}")
    endif()
  endforeach()
  list(LENGTH needed n)
  math(EXPR middle "${n} / 2")
  math(EXPR last "${n} - 1")
  set(cases "")
  foreach(i 0 ${middle} ${last})
    list(GET needed ${i} f)
    list(APPEND cases "missing|${f}|4|ravo,solen")
  endforeach()
  # Every file the game can spare, all at once.
  string(REPLACE ";" "," spareList "${spare}")
  list(APPEND cases "missing|${spareList}|0|ravo,solen")
  # A needed file cut short (or empty) stops the start, named, with status 4,
  # whether or not the match would read it; one file a run. A scene whose sizes
  # hold but whose compressed block is garbled passes the start and ends the
  # game with READ ERROR (2) when it is read. The files the game can spare are
  # damaged all at once and taken in stride.
  list(APPEND cases
    "damaged|BIN/ascii01b.3df|4|ravo,solen"
    "empty|BIN/ascii384.bin|4|ravo,solen"
    "damaged|BIN/p3scn.bin|4|dorak,solen"
    "damaged|BIN/p4face.bin|4|tamuron,ravo"
    "empty|BIN/plsel.bin|4|ravo,solen"
    "damaged|BIN/plselface.bin|4|ravo,solen"
    "damaged|BIN/pdscn.bin|4|lirel,solen"
    "garbled|BIN/p3scn.bin|2|dorak,solen"
    "damaged|opening.bmp,wave/se.arc,music/track02.wav|0|lirel,ylvane")
  set(failures "")
  # The cases' folder links to every file of the data folder, made once (a copy
  # of the whole folder, or a new set of links, for each case cost more than the
  # runs themselves); each case takes its files' links away, or puts damaged
  # copies in their place, and puts the links back after its run.
  file(REMOVE_RECURSE ${WORK}/case)
  foreach(g ${files})
    get_filename_component(dir ${WORK}/case/${g} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${DATA}/${g} ${WORK}/case/${g} SYMBOLIC)
  endforeach()
  foreach(c ${cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 how)
    list(GET parts 1 some)
    list(GET parts 2 want)
    list(GET parts 3 pair)
    string(REPLACE "," ";" some "${some}")
    foreach(f ${some})
      file(REMOVE ${WORK}/case/${f})
      if(NOT how STREQUAL "missing")
        file(COPY_FILE ${DATA}/${f} ${WORK}/case/${f})
        # Cut short after 7 bytes, as an interrupted copy leaves it; or emptied;
        # or the tree in front of the first compressed block overwritten (its
        # 1,024 bytes from byte 5), every size left as it was.
        if(how STREQUAL "damaged")
          set(cutCommand truncate -s 7 ${WORK}/case/${f})
        elseif(how STREQUAL "empty")
          set(cutCommand truncate -s 0 ${WORK}/case/${f})
        else()
          set(cutCommand sh -c "head -c 1024 /dev/zero | tr '\\000' '\\377' | dd of=${WORK}/case/${f} bs=1 seek=5 conv=notrunc status=none")
        endif()
        execute_process(COMMAND ${cutCommand} RESULT_VARIABLE cut)
        if(NOT cut EQUAL 0)
          message(FATAL_ERROR "cannot damage ${f}")
        endif()
      endif()
    endforeach()
    # A missing file either stops the start or does not matter (200 frames show
    # that); a damaged one must be read, in the match's loads after the select screen.
    set(frames 200)
    if(NOT how STREQUAL "missing")
      set(frames 420)
    endif()
    ks_exec(--headless --frames ${frames} --fighters ${pair} --data-dir ${WORK}/case --pad-script ${WORK}/join.txt)
    if(NOT RC STREQUAL want)
      string(APPEND failures "  ${how} ${some}: exit ${RC}, expected ${want}\n${ERR}\n")
    elseif(how STREQUAL "missing" AND want EQUAL 4 AND NOT ERR MATCHES "missing ${some}")
      string(APPEND failures "  ${how} ${some}: the message does not name it\n${ERR}\n")
    elseif(NOT how STREQUAL "missing" AND want EQUAL 4 AND NOT ERR MATCHES "${some}: ")
      string(APPEND failures "  ${how} ${some}: the message does not name it\n${ERR}\n")
    elseif(want EQUAL 2 AND NOT ERR MATCHES "READ ERROR!! [^\n]*\n/[^\n]*${some}\n")
      string(APPEND failures "  ${how} ${some}: READ ERROR does not give the file's path below it\n${ERR}\n")
    endif()
    foreach(f ${some})
      file(REMOVE ${WORK}/case/${f})
      file(CREATE_LINK ${DATA}/${f} ${WORK}/case/${f} SYMBOLIC)
    endforeach()
  endforeach()
  if(failures)
    message(FATAL_ERROR "data files:\n${failures}")
  endif()
elseif(MODE STREQUAL "make_run")
  # `make run` builds the game and the generator only; `make test` everything.
  execute_process(COMMAND make -n -C ${SOURCE_DIR} run BUILD=${WORK}/build
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "make -n run failed (${rc}):\n${out}${err}")
  endif()
  string(REGEX MATCHALL "cmake --build [^\n]*" builds "${out}")
  if(NOT builds MATCHES "^cmake --build ${WORK}/build -j [0-9]+ --target ks3030-and-mkdata$")
    message(FATAL_ERROR "make run builds: ${builds}\n${out}")
  endif()
  # That target is the game and the generator, nothing else (as this build's
  # makefiles give its parts).
  if(EXISTS ${BINARY_DIR}/CMakeFiles/Makefile2)
    file(STRINGS ${BINARY_DIR}/CMakeFiles/Makefile2 deps REGEX "^CMakeFiles/ks3030-and-mkdata.dir/all: ")
    list(SORT deps)
    if(NOT deps STREQUAL "CMakeFiles/ks3030-and-mkdata.dir/all: CMakeFiles/ks3030-mkdata.dir/all;CMakeFiles/ks3030-and-mkdata.dir/all: CMakeFiles/ks3030.dir/all")
      message(FATAL_ERROR "ks3030-and-mkdata builds: ${deps}")
    endif()
  endif()
  if(NOT out MATCHES "ks3030-mkdata --out" OR NOT out MATCHES "bin/ks3030 --data-dir")
    message(FATAL_ERROR "make run does not make the data and start the game:\n${out}")
  endif()
  execute_process(COMMAND make -n -C ${SOURCE_DIR} test BUILD=${WORK}/build
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "cmake --build [^\n]*" builds "${out}")
  if(NOT rc EQUAL 0 OR builds MATCHES "--target")
    message(FATAL_ERROR "make test does not build everything: ${builds}\n${out}${err}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
