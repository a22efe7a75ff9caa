# Whole-program checks of the game executable.
#
# Every run copies the data folder that ks3030_mkdata makes once per test pass
# (the data-file check links to its files).
# ks3030_smoke: 300 headless frames with a fresh settings folder, frame 299 written
# as a bitmap. ks3030_pad_script_replay: the same pad script twice gives the same
# screenshot. Both run the checks of tests/run_program.cmake.
set(_ks_prog_tmp ${CMAKE_BINARY_DIR}/tests/tmp/programs)
set(_ks_prog_data ${_ks_prog_tmp}/data)

# ks3030_mkdata: the generator writes the data folder every run below uses.
add_test(NAME ks3030_mkdata
  COMMAND ${CMAKE_COMMAND}
    -DKS3030_MKDATA=$<TARGET_FILE:ks3030-mkdata>
    -DDATA=${_ks_prog_data}
    -DMODE=mkdata
    -P ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)
set_tests_properties(ks3030_mkdata PROPERTIES FIXTURES_SETUP ks3030_data)

add_test(NAME ks3030_smoke
  COMMAND ${CMAKE_COMMAND}
    -DKS3030=$<TARGET_FILE:ks3030>
    -DDATA=${_ks_prog_data}
    -DWORK=${_ks_prog_tmp}/smoke
    -DMODE=smoke
    -P ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)

add_test(NAME ks3030_pad_script_replay
  COMMAND ${CMAKE_COMMAND}
    -DKS3030=$<TARGET_FILE:ks3030>
    -DDATA=${_ks_prog_data}
    -DWORK=${_ks_prog_tmp}/replay
    -DMODE=replay
    -P ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)

if(SDL2_FOUND)
  # ks3030_sdl: the SDL backend (window, presentation, audio, input) for 120
  # frames on SDL's dummy drivers.
  add_test(NAME ks3030_sdl
    COMMAND ${CMAKE_COMMAND}
      -DKS3030=$<TARGET_FILE:ks3030>
      -DDATA=${_ks_prog_data}
      -DWORK=${_ks_prog_tmp}/sdl
      -DMODE=sdl
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)
  set_tests_properties(ks3030_sdl PROPERTIES
    ENVIRONMENT "KS_QUIET=1;KS_INSTANCE_LOCK=${_ks_prog_tmp}/instance.lock" RESOURCE_LOCK ks3030_instance)
  # ks3030_no_display: SDL's own choice of an offscreen or dummy driver counts as
  # no display (status 255, or the frames run headless); chosen by the user it
  # is the display asked for.
  add_test(NAME ks3030_no_display
    COMMAND ${CMAKE_COMMAND}
      -DKS3030=$<TARGET_FILE:ks3030>
      -DDATA=${_ks_prog_data}
      -DWORK=${_ks_prog_tmp}/no_display
      -DMODE=no_display
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)
  set_tests_properties(ks3030_no_display PROPERTIES
    ENVIRONMENT "KS_INSTANCE_LOCK=${_ks_prog_tmp}/instance.lock" RESOURCE_LOCK ks3030_instance)
endif()

# ks3030_no_data: started without any data folder, one message says how to make
# the data, exit status 4. ks3030_data_files: data files missing (a few of the
# needed ones, and all the spare ones at once) and damaged give the exit status
# the README lists, in every build.
foreach(_mode no_data data_files)
  add_test(NAME ks3030_${_mode}
    COMMAND ${CMAKE_COMMAND}
      -DKS3030=$<TARGET_FILE:ks3030>
      -DDATA=${_ks_prog_data}
      -DWORK=${_ks_prog_tmp}/${_mode}
      -DMODE=${_mode}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)
  set_tests_properties(ks3030_${_mode} PROPERTIES ENVIRONMENT "KS_QUIET=1")
endforeach()

# Seven GoogleTest cases read the folder ks3030_mkdata wrote instead of generating
# their own (a generation costs about 30 s under the sanitizers): the generator's
# determinism check compares it with one run of its own, the data-file checks
# take every file of it away in turn, damage one of each kind and run
# --check-data on it, the start-up's data check takes a few away from a copy,
# the second-copy check runs the program on it, and the benchmark capture's
# check plays the benchmark's fight on it. Their names are known only once CTest has
# listed the programs' tests, so their properties are set in a file CTest reads
# after those lists. Run on their own, without CTest, they generate the folder.
set(_ks_data_props ${CMAKE_CURRENT_BINARY_DIR}/generated_data_tests.cmake)
file(WRITE ${_ks_data_props} "")
foreach(_t Generator.TwoRunsWriteTheSameBytes DataFiles.EveryFileTheGameNeedsMissingStopsTheStartNamingIt
           DataFiles.CutFilesOfEachKindAreFoundAtStartAndGarbledOnesByTheFullCheck DataFiles.CheckDataListsEveryProblem
           StartupTest.IncompleteDataFolderIsOneMessageNamingTheFolderAndTheFile
           StartupTest.SecondCopyOfTheProgramExitsZeroWithoutTouchingItsSettings
           BenchCapture.CapturedFightFramesHoldEverythingTheGameDraws)
  file(APPEND ${_ks_data_props}
    "set_tests_properties(${_t} PROPERTIES FIXTURES_REQUIRED ks3030_data\n"
    "  ENVIRONMENT_MODIFICATION \"KS_GENERATED_DATA=set:${_ks_prog_data}\")\n")
endforeach()
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_ks_data_props})

# make_run_builds_only_the_game: `make run` builds the game and the generator
# and nothing else; `make test` builds everything.
find_program(_ks_make make)
if(_ks_make)
  add_test(NAME make_run_builds_only_the_game
    COMMAND ${CMAKE_COMMAND} -DWORK=${_ks_prog_tmp}/make_run -DMODE=make_run -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DBINARY_DIR=${CMAKE_BINARY_DIR}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)
endif()

set_tests_properties(ks3030_smoke ks3030_pad_script_replay PROPERTIES
  ENVIRONMENT "KS_QUIET=1;KS_INSTANCE_LOCK=${_ks_prog_tmp}/instance.lock")
# They share one instance lock, as two copies of the game would.
set_tests_properties(ks3030_smoke ks3030_pad_script_replay PROPERTIES RESOURCE_LOCK ks3030_instance)

# Every run of the game uses the folder ks3030_mkdata writes.
foreach(_t ks3030_smoke ks3030_pad_script_replay ks3030_no_data ks3030_data_files)
  set_tests_properties(${_t} PROPERTIES FIXTURES_REQUIRED ks3030_data)
endforeach()
if(SDL2_FOUND)
  set_tests_properties(ks3030_sdl ks3030_no_display PROPERTIES FIXTURES_REQUIRED ks3030_data)
endif()
