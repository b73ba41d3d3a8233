# Run by CPack between staging the install and packing it: the binaries move from usr/bin to
# usr/games, where Debian keeps games.
file(GLOB_RECURSE staged_binaries LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/*"
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(NOT staged_binaries)
    message(FATAL_ERROR "no binaries staged under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(binary ${staged_binaries})
    get_filename_component(usr ${binary} DIRECTORY)
    get_filename_component(usr ${usr} DIRECTORY)
    get_filename_component(name ${binary} NAME)
    file(MAKE_DIRECTORY ${usr}/games)
    file(RENAME ${binary} ${usr}/games/${name})
    file(GLOB left ${usr}/bin/*)
    if(NOT left)
        file(REMOVE_RECURSE ${usr}/bin)
    endif()
endforeach()
