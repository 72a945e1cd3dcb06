# SPDX-License-Identifier: MIT
# The Qt tests: a QtTest program with the platform it paints on and the
# environment it runs in, set once here for every one of them.
#
#   beam_opening_qt_test(NAME SOURCES file... LIBRARIES target...
#     [ENVIRONMENT VAR=VALUE...] [TIMEOUT seconds] [PROGRAM_ONLY])
# makes the program NAME and the test NAME that runs it (not with
# PROGRAM_ONLY, for a program that only beam_opening_qt_test_run runs).
#
#   beam_opening_qt_test_run(NAME PROGRAM target [PLATFORM offscreen|xcb]
#     [ENVIRONMENT VAR=VALUE...] [ARGUMENTS arg...])
# runs a program made above once more, in another environment or with some
# of its test functions only.
#
# Every run is in the C locale (UTF-8) unless its ENVIRONMENT says otherwise,
# on the offscreen platform unless it asks for xcb: then on a virtual X
# server (xvfb-run; without it the run is left out). That server has no
# session bus; told so, libdbus does not try to start one through X (an
# attempt that leaks and fails the sanitizer build).

find_package(Qt6 REQUIRED COMPONENTS Test)
find_program(XVFB_RUN xvfb-run)

function(beam_opening_qt_test_run name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;PLATFORM;TIMEOUT" "ENVIRONMENT;ARGUMENTS")
  if(NOT arg_PLATFORM)
    set(arg_PLATFORM offscreen)
  endif()
  set(command $<TARGET_FILE:${arg_PROGRAM}> ${arg_ARGUMENTS})
  set(environment QT_QPA_PLATFORM=${arg_PLATFORM} LC_ALL=C.UTF-8)
  if(arg_PLATFORM STREQUAL "xcb")
    if(NOT XVFB_RUN)
      return()
    endif()
    set(command ${XVFB_RUN} -a -s "-screen 0 1024x768x24" ${command})
    list(APPEND environment DBUS_SESSION_BUS_ADDRESS=disabled:)
  endif()
  # A later setting of a variable wins over the default.
  foreach(setting IN LISTS arg_ENVIRONMENT)
    string(REGEX REPLACE "=.*" "" variable "${setting}")
    list(FILTER environment EXCLUDE REGEX "^${variable}=")
    list(APPEND environment "${setting}")
  endforeach()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  if(arg_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
endfunction()

function(beam_opening_qt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PROGRAM_ONLY" "TIMEOUT" "SOURCES;LIBRARIES;ENVIRONMENT")
  qt_add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
  if(NOT arg_PROGRAM_ONLY)
    beam_opening_qt_test_run(${name} PROGRAM ${name} ENVIRONMENT ${arg_ENVIRONMENT} TIMEOUT ${arg_TIMEOUT})
  endif()
endfunction()
