# SPDX-License-Identifier: MIT
# GoogleTest for the test directories, native or WebAssembly. Debian ships
# GoogleTest as source too (/usr/src/googletest); the WebAssembly build
# compiles it with em++ once, so that the same case tables run under Node.

if(EMSCRIPTEN)
  if(NOT TARGET gtest_main)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Registers the tests of a GoogleTest program with CTest.
function(beam_opening_discover_tests target)
  if(EMSCRIPTEN)
    # Node loads the module only when it is embedded in the JavaScript; a
    # million-digit text needs more than the first memory. The tests are
    # listed when CTest runs, through Node, once the build has written them.
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
  else()
    gtest_discover_tests(${target})
  endif()
endfunction()
