# Build helpers: compiler flags, the layer libraries and the checks that keep the
# layers apart. HACKING.md gives the layer order; CMakeLists.txt lists the layers.

# A static library's units compile without waiting for the libraries it links
# (CMake's OPTIMIZE_DEPENDENCIES): an archive needs none of them, only a
# program's link does. Otherwise the Makefile generator builds the layers one
# after the other, and at the end of a layer a core can wait while another
# finishes the layer's last unit (after the platform layer, the span code's
# copies: over a minute each with the sanitizers).
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

function(ks_warnings_and_sanitizers)
  add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  # CI builds with warnings as errors, so that the first new warning fails the
  # run instead of piling up in a log nobody reads.
  if(KS_WERROR)
    add_compile_options(-Werror)
  endif()
  if(KS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(KS_SANITIZE=1)
    # A sanitizer build of the Debug type optimises the game a little (-O1):
    # ASan and UBSan report as at -O0, and the rasterizer and the frame loop run
    # several times faster. Line tables (-g1) are all the sanitizers' reports
    # need, and they halve the compile and link time of full debug info. The
    # tests and benchmarks themselves stay at -O0 (ks_plain_code), where the
    # GoogleTest macros compile three times faster.
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
      add_compile_options(-O1 -g1)
      # Programs that start in a fraction of the time: the tests start one
      # process per case, and a position-independent program has the game's
      # tables of pointers relocated at every start.
      add_link_options(-no-pie)
      # gold links a test program in half the time of the default linker,
      # and the build links some forty programs.
      include(CheckLinkerFlag)
      check_linker_flag(CXX -fuse-ld=gold KS_HAVE_GOLD)
      if(KS_HAVE_GOLD)
        add_link_options(-fuse-ld=gold)
      endif()
    endif()
  endif()
  # Fuzz builds (clang): every library is instrumented for libFuzzer and built
  # with the sanitizers; the fuzz targets add -fsanitize=fuzzer themselves.
  if(KS_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endfunction()

# ks_span_copies(<target>): the span code's AVX2 and AVX-512 builds
# (platform/soft/soft_span_avx*.cpp) compile soft_span_sse2.cpp again for other
# instruction sets. With UndefinedBehaviorSanitizer a copy costs two minutes of
# compile; the sanitizer build checks the source's arithmetic once, in its SSE2
# build (which tests/softdev/simd_test.cpp compares with the copies bit for bit
# on every machine), and keeps AddressSanitizer on the copies the device runs.
# A fuzz build never draws but to feed its readers: its rasterizer is not
# instrumented at all, and it compiles the SSE2 build alone (the two copies
# took two thirds of its clang's compile of the rasterizer);
# soft_span_narrow.cpp answers for the wide picks there, and only there.
function(ks_span_copies target)
  get_target_property(_srcs ${target} SOURCES)
  foreach(src ${_srcs})
    if(KS_SANITIZE AND src MATCHES "/platform/soft/soft_span_avx[0-9]*\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-fno-sanitize=undefined")
    endif()
    if(KS_FUZZ AND src MATCHES "/platform/soft/")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-fno-sanitize=all")
    endif()
    if(KS_FUZZ AND src MATCHES "/platform/soft/soft_span_avx[0-9]*\\.cpp$")
      set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
    elseif(NOT KS_FUZZ AND src MATCHES "/platform/soft/soft_span_narrow\\.cpp$")
      set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
  endforeach()
endfunction()

# ks_plain_code(): code of the calling folder that does little work itself
# (tests, benchmarks) is not optimised in a sanitizer Debug build.
macro(ks_plain_code)
  if(KS_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O0)
  endif()
endmacro()

# ks_unity(<target>): the library compiled as a unity build, KS_UNITY_BATCH of
# its files to a unit, as the test programs are: the headers a batch shares are
# parsed once for the batch, not once for each file (bench/README.md, "CI
# cost"). The files of such a library keep their file-local names (static
# functions, constants, anonymous namespaces) apart from each other's, open no
# namespace with a file-scope `using namespace`, and #undef a macro they define
# for themselves. The span code's copies for other instruction sets
# (platform/soft/soft_span_*) switch the target for a whole file, and the SDL
# backend's files (platform/sdl/) bring the macros of the SDL and system headers:
# both stay out of the batches, as does a file with compile options of its own.
set(KS_UNITY_BATCH 8 CACHE STRING "Source files of a unity-built library compiled together (0: file by file)")
function(ks_unity target)
  if(NOT KS_UNITY_BATCH GREATER 0)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${KS_UNITY_BATCH})
  get_target_property(_srcs ${target} SOURCES)
  foreach(src ${_srcs})
    if(src MATCHES "/platform/soft/soft_span[^/]*\\.cpp$" OR src MATCHES "/platform/sdl/")
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# ks_library(<target>
#            [DIRS <folder>...]      the .cpp/.c/.S files of these folders, not of their subfolders
#            [TREES <folder>...]     the same of these folders and all their subfolders
#            [FILES <file>...]       single files
#            [EXCLUDE <regex>...]    paths (relative to the source root) left out
#            [LINKS <target>...]     the lower layers this library may use
#            [UNITY])                compiled as a unity build (ks_unity)
# A static library. Program entry points (*_main.cpp) never go into a library;
# the SDL backend only when SDL2 is present. A library with no sources yet is an
# INTERFACE target, so the layer stands before its first unit lands.
function(ks_library target)
  cmake_parse_arguments(A "UNITY" "" "DIRS;TREES;FILES;EXCLUDE;LINKS" ${ARGN})
  set(_srcs "")
  foreach(d ${A_DIRS})
    file(GLOB _found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c ${CMAKE_SOURCE_DIR}/${d}/*.S)
    list(APPEND _srcs ${_found})
  endforeach()
  foreach(d ${A_TREES})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.c ${CMAKE_SOURCE_DIR}/${d}/*.S)
    list(APPEND _srcs ${_found})
  endforeach()
  foreach(f ${A_FILES})
    list(APPEND _srcs ${CMAKE_SOURCE_DIR}/${f})
  endforeach()
  list(FILTER _srcs EXCLUDE REGEX "_main\\.cpp$")
  foreach(rx ${A_EXCLUDE})
    list(FILTER _srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${rx}")
  endforeach()
  if(NOT SDL2_FOUND)
    list(FILTER _srcs EXCLUDE REGEX "/platform/sdl/")
  endif()
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${A_LINKS})
    if(A_UNITY)
      ks_unity(${target})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KS_LIBRARIES ${target})
endfunction()

# ks_static_only(<out> <target>...): those of the targets that are static
# libraries (a layer whose units have not landed is an INTERFACE target).
function(ks_static_only out)
  set(_static "")
  foreach(lib ${ARGN})
    get_target_property(_type ${lib} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      list(APPEND _static ${lib})
    endif()
  endforeach()
  set(${out} "${_static}" PARENT_SCOPE)
endfunction()

# ks_library_group(<target> <library>...): libraries of one layer that call each
# other freely (the game's subsystems do, through their headers), linked as one
# group. Link the group, never its members one by one.
function(ks_library_group target)
  ks_static_only(_static ${ARGN})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
  string(REPLACE ";" "," _group "${_static}")
  target_link_libraries(${target} INTERFACE "$<LINK_GROUP:RESCAN,${_group}>")
  set_property(TARGET ${target} PROPERTY KS_MEMBERS ${_static})
endfunction()

# ks_layer_check(<layer> WHOLE <library>... [LINKS <target>...]): links every
# object of the layer's libraries (not only those something calls) with the
# layers below it into a small program. A unit that calls into a higher layer
# leaves a symbol undefined, and the build stops there.
function(ks_layer_check layer)
  cmake_parse_arguments(A "" "" "WHOLE;LINKS" ${ARGN})
  ks_static_only(_whole ${A_WHOLE})
  if(NOT _whole)
    return()
  endif()
  string(REPLACE ";" "," _list "${_whole}")
  add_executable(layercheck_${layer} ${CMAKE_SOURCE_DIR}/cmake/layer_check_main.cpp)
  target_link_libraries(layercheck_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_list}>" ${A_LINKS})
  set_target_properties(layercheck_${layer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layercheck)
endfunction()
