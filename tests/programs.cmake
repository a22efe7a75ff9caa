# Whole-program checks of the game executable.
#
# Every run copies the data folder that ks3030_mkdata makes once per test pass
# (the data-file check links to its files).
# ks3030_smoke: 300 headless frames with a fresh settings folder, frame 299 written
# as a bitmap. ks3030_pad_script_replay: the same pad script twice gives the same
# screenshot. Both run the checks of tests/run_program.cmake.
#
# Their folders are the test pass's own (KS_PASS, tests/test_pass.cmake): the
# checks are written into a file CTest reads when it starts, after the pass's
# folder is chosen, naming it as ${KS_PASS}. So two passes on one build folder,
# side by side, each generate and read their own data.
set(_ks_prog_tmp "\${KS_PASS}/programs")
set(_ks_prog_data "${_ks_prog_tmp}/data")
set(_ks_run_program ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)
set(_ks_tests "")
# One whole-program check: its name, then the arguments of run_program.cmake.
function(ks_program_test name)
  set(args "")
  foreach(a IN LISTS ARGN)
    string(APPEND args " \"${a}\"")
  endforeach()
  string(APPEND _ks_tests "add_test(${name} [==[${CMAKE_COMMAND}]==]${args} -P [==[${_ks_run_program}]==])\n")
  set(_ks_tests "${_ks_tests}" PARENT_SCOPE)
endfunction()
# Properties of the checks, as set_tests_properties takes them.
function(ks_program_props)
  set(args "")
  foreach(a IN LISTS ARGN)
    string(APPEND args " \"${a}\"")
  endforeach()
  string(APPEND _ks_tests "set_tests_properties(${args})\n")
  set(_ks_tests "${_ks_tests}" PARENT_SCOPE)
endfunction()

# ks3030_mkdata: the generator writes the data folder every run below uses.
ks_program_test(ks3030_mkdata -DKS3030_MKDATA=$<TARGET_FILE:ks3030-mkdata> -DDATA=${_ks_prog_data} -DMODE=mkdata)
ks_program_props(ks3030_mkdata PROPERTIES FIXTURES_SETUP ks3030_data)

foreach(_mode smoke replay)
  set(_name ks3030_${_mode})
  if(_mode STREQUAL "replay")
    set(_name ks3030_pad_script_replay)
  endif()
  ks_program_test(${_name} -DKS3030=$<TARGET_FILE:ks3030> -DDATA=${_ks_prog_data} -DWORK=${_ks_prog_tmp}/${_mode}
    -DMODE=${_mode})
endforeach()

if(SDL2_FOUND)
  # ks3030_sdl: the SDL backend (window, presentation, audio, input) for 120
  # frames on SDL's dummy drivers.
  ks_program_test(ks3030_sdl -DKS3030=$<TARGET_FILE:ks3030> -DDATA=${_ks_prog_data} -DWORK=${_ks_prog_tmp}/sdl
    -DMODE=sdl)
  ks_program_props(ks3030_sdl PROPERTIES
    ENVIRONMENT "KS_QUIET=1\;KS_INSTANCE_LOCK=${_ks_prog_tmp}/instance.lock" RESOURCE_LOCK ks3030_instance)
  # ks3030_no_display: SDL's own choice of an offscreen or dummy driver counts as
  # no display (status 255, or the frames run headless); chosen by the user it
  # is the display asked for.
  ks_program_test(ks3030_no_display -DKS3030=$<TARGET_FILE:ks3030> -DDATA=${_ks_prog_data}
    -DWORK=${_ks_prog_tmp}/no_display -DMODE=no_display)
  ks_program_props(ks3030_no_display PROPERTIES
    ENVIRONMENT "KS_INSTANCE_LOCK=${_ks_prog_tmp}/instance.lock" RESOURCE_LOCK ks3030_instance)
endif()

# ks3030_no_data: started without any data folder, one message says how to make
# the data, exit status 4. ks3030_data_files: data files missing (a few of the
# needed ones, and all the spare ones at once) and damaged give the exit status
# the README lists, in every build.
foreach(_mode no_data data_files)
  ks_program_test(ks3030_${_mode} -DKS3030=$<TARGET_FILE:ks3030> -DDATA=${_ks_prog_data}
    -DWORK=${_ks_prog_tmp}/${_mode} -DMODE=${_mode})
  ks_program_props(ks3030_${_mode} PROPERTIES ENVIRONMENT "KS_QUIET=1")
endforeach()

# Seven GoogleTest cases read the folder ks3030_mkdata wrote instead of generating
# their own (a generation costs about 30 s under the sanitizers): the generator's
# determinism check compares it with one run of its own, the data-file checks
# take every file of it away in turn, damage one of each kind and run
# --check-data on it, the start-up's data check takes a few away from a copy,
# the second-copy check runs the program on it, and the benchmark capture's
# check plays the benchmark's fight on it. Their entries are read before these
# (tests/test_shards.cmake). Run on their own, without CTest, they generate the
# folder.
foreach(_t Generator.TwoRunsWriteTheSameBytes DataFiles.EveryFileTheGameNeedsMissingStopsTheStartNamingIt
           DataFiles.CutFilesOfEachKindAreFoundAtStartAndGarbledOnesByTheFullCheck DataFiles.CheckDataListsEveryProblem
           StartupTest.IncompleteDataFolderIsOneMessageNamingTheFolderAndTheFile
           StartupTest.SecondCopyOfTheProgramExitsZeroWithoutTouchingItsSettings
           BenchCapture.CapturedFightFramesHoldEverythingTheGameDraws)
  ks_program_props(${_t} PROPERTIES FIXTURES_REQUIRED ks3030_data
    ENVIRONMENT_MODIFICATION "KS_GENERATED_DATA=set:${_ks_prog_data}")
endforeach()

# make_run_builds_only_the_game: `make run` builds the game and the generator
# and nothing else; `make test` builds everything.
find_program(_ks_make make)
if(_ks_make)
  ks_program_test(make_run_builds_only_the_game -DWORK=${_ks_prog_tmp}/make_run -DMODE=make_run
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR})
endif()

ks_program_props(ks3030_smoke ks3030_pad_script_replay PROPERTIES
  ENVIRONMENT "KS_QUIET=1\;KS_INSTANCE_LOCK=${_ks_prog_tmp}/instance.lock")
# They share one instance lock, as two copies of the game would.
ks_program_props(ks3030_smoke ks3030_pad_script_replay PROPERTIES RESOURCE_LOCK ks3030_instance)

# Every run of the game uses the folder ks3030_mkdata writes.
foreach(_t ks3030_smoke ks3030_pad_script_replay ks3030_no_data ks3030_data_files)
  ks_program_props(${_t} PROPERTIES FIXTURES_REQUIRED ks3030_data)
endforeach()
if(SDL2_FOUND)
  ks_program_props(ks3030_sdl ks3030_no_display PROPERTIES FIXTURES_REQUIRED ks3030_data)
endif()

set(_ks_programs_include ${CMAKE_CURRENT_BINARY_DIR}/programs_tests.cmake)
file(GENERATE OUTPUT ${_ks_programs_include} CONTENT "${_ks_tests}")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_ks_programs_include})
