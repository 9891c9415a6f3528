# Run by cpack after the install into its staging folder: a Debian package of the games section
# keeps its programs in /usr/games (the distribution's rule), not in /usr/bin. The pictures stay in
# /usr/share/zanfaro4, which the programs find from there by the same relative path.
file(GLOB staged_bins "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
if(NOT staged_bins)
  # The staging folder of the single package may be one level down.
  file(GLOB staged_bins "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin")
endif()
foreach(bin IN LISTS staged_bins)
  get_filename_component(usr ${bin} DIRECTORY)
  file(RENAME ${bin} ${usr}/games)
endforeach()
