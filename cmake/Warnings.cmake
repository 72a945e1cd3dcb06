# SPDX-License-Identifier: MIT
# One set of compiler warnings for every target of the tree, tests included.

option(BEAM_OPENING_WARNINGS_AS_ERRORS "Make every compiler warning an error (scripts/check builds so)" OFF)

set(BEAM_OPENING_WARNING_FLAGS -Wall -Wextra -Wpedantic)
if(BEAM_OPENING_WARNINGS_AS_ERRORS)
  list(APPEND BEAM_OPENING_WARNING_FLAGS -Werror)
endif()

function(beam_opening_warn_targets)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE ${BEAM_OPENING_WARNING_FLAGS})
  endforeach()
endfunction()
