# SPDX-License-Identifier: MIT
# Files installed compressed, as Debian wants manual pages and changelogs.
# gzip -n leaves out the file name and time stamp, so every build gives the
# same bytes.

# Installs source (relative to the calling directory) as destination/name,
# compressed by the build; name ends in .gz.
function(beam_opening_install_gzipped source destination name)
  get_filename_component(source "${source}" ABSOLUTE)
  string(REGEX REPLACE "\\.gz$" "" plain "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  add_custom_command(OUTPUT "${plain}.gz"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${plain}"
    COMMAND gzip -9nf "${plain}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}"
    VERBATIM
  )
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS "${plain}.gz")
  install(FILES "${plain}.gz" DESTINATION "${destination}")
endfunction()

# Installs a manual page such as beam-opening.1 into the section its file
# name ends in.
function(beam_opening_install_manual_page page)
  get_filename_component(name "${page}" NAME)
  string(REGEX MATCH "[^.]+$" section "${name}")
  beam_opening_install_gzipped("${page}" "${CMAKE_INSTALL_MANDIR}/man${section}" "${name}.gz")
endfunction()
