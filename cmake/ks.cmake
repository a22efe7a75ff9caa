# Build helpers shared by every folder.

set(KS_MODULE_TARGETS "" CACHE INTERNAL "")

function(ks_warnings_and_sanitizers)
  add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if(KS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(KS_SANITIZE=1)
  endif()
  # Fuzz builds (clang): every library is instrumented for libFuzzer and built
  # with the sanitizers; the fuzz targets add -fsanitize=fuzzer themselves.
  if(KS_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endfunction()

# ks_add_module(<folder>): a static library ks_<folder> from every .c/.cpp/.S in the
# folder tree, except program entry points (*_main.cpp). Empty folders make no library.
function(ks_add_module folder)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/${folder}/*.c
       ${CMAKE_SOURCE_DIR}/${folder}/*.S)
  list(FILTER _srcs EXCLUDE REGEX "_main\\.cpp$")
  # The SDL backend is compiled only when SDL2 is present.
  if(NOT SDL2_FOUND)
    list(FILTER _srcs EXCLUDE REGEX "/platform/sdl/")
  endif()
  if(NOT _srcs)
    return()
  endif()
  add_library(ks_${folder} STATIC ${_srcs})
  target_include_directories(ks_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
  if(folder STREQUAL "platform")
    find_package(Threads REQUIRED)
    target_link_libraries(ks_platform PUBLIC Threads::Threads)
    if(SDL2_FOUND)
      target_link_libraries(ks_platform PRIVATE SDL2::SDL2)
      target_compile_definitions(ks_platform PRIVATE KS_HAVE_SDL=1)
    endif()
  endif()
  set(KS_MODULE_TARGETS ${KS_MODULE_TARGETS} ks_${folder} CACHE INTERNAL "")
endfunction()

# ks_all: every module library in one link group, so units of different folders
# may call each other freely (the game's subsystems do).
function(ks_finish_modules)
  add_library(ks_all INTERFACE)
  target_include_directories(ks_all INTERFACE ${CMAKE_SOURCE_DIR})
  string(REPLACE ";" "," _group "${KS_MODULE_TARGETS}")
  target_link_libraries(ks_all INTERFACE "$<LINK_GROUP:RESCAN,${_group}>")
endfunction()
