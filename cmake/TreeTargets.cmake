# SPDX-License-Identifier: MIT
# Settings that every compiled target of the tree must carry alike (the
# instrumentation, the warnings) are put on the list this gives, one target at
# a time, once every target exists, so that no target can be forgotten.

# Sets out_var to the targets defined in dir and the directories below it
# that compile code: executables and libraries, tests included.
function(beam_opening_compiled_targets out_var dir)
  set(found "")
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    beam_opening_compiled_targets(below "${subdir}")
    list(APPEND found ${below})
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
