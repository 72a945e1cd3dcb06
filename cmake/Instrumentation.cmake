# SPDX-License-Identifier: MIT
# Sanitizer and fuzzing builds. The flags go onto every target of the tree
# (TreeTargets.cmake), so that a library and the tests that link it are
# instrumented alike.

option(BEAM_OPENING_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BEAM_OPENING_FUZZ "Build the libFuzzer target (clang only; implies the sanitizers)" OFF)

set(BEAM_OPENING_INSTRUMENTATION_FLAGS "")
if(BEAM_OPENING_SANITIZE OR BEAM_OPENING_FUZZ)
  # Any report ends the program, so a test or a fuzz run fails on it.
  # float-divide-by-zero stays off, as -fsanitize=undefined leaves it: the
  # calculation lets a double division by zero give infinity and turns that
  # result into its impossible-calculation warning.
  list(APPEND BEAM_OPENING_INSTRUMENTATION_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
if(BEAM_OPENING_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BEAM_OPENING_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  # Coverage feedback for libFuzzer in every library; only the fuzz target
  # itself links libFuzzer's main.
  list(APPEND BEAM_OPENING_INSTRUMENTATION_FLAGS -fsanitize=fuzzer-no-link)
endif()

# Adds the instrumentation flags to the compile and link of the given targets.
function(beam_opening_instrument_targets)
  if(NOT BEAM_OPENING_INSTRUMENTATION_FLAGS)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${BEAM_OPENING_INSTRUMENTATION_FLAGS})
    target_link_options(${target} PRIVATE ${BEAM_OPENING_INSTRUMENTATION_FLAGS})
  endforeach()
endfunction()
