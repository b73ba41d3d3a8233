# The Debian package: `cpack -G DEB` in a build folder (./package builds one in Release). Its
# dependencies are read off the binaries by dpkg-shlibdeps; the desktop entry, icons, metainfo
# and content come from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME prism-relay)
set(CPACK_PACKAGE_VENDOR "Prism Relay developers")
set(CPACK_PACKAGE_CONTACT "Prism Relay developers <maintainers@users.noreply.c-seed-de6da7c8.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D colour-beam puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Emitters cast coloured beams across a small board. Move relay blocks and
portal ends between the floor cells, recolour and turn them on buttons, and
pass each beam on until every target is lit and every marked cell is covered
at once. Plays with the mouse, a touch screen or the keyboard alone.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is found through fontconfig, not linked; software GL is enough where no GPU driver is.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# Files under /usr are owned by root in the package, whoever builds it.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian keeps games' binaries in /usr/games; the game finds its content from there as well.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianGamesFolder.cmake)

# Debian wants the copyright and a compressed changelog beside every package's documentation;
# the changelog is compressed into the build folder, never committed compressed.
set(PRISM_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/prism-relay)
set(PRISM_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/app/desktop/changelog
    OUTPUT_FILE ${PRISM_CHANGELOG_GZ} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/desktop/changelog)
install(FILES app/desktop/copyright ${PRISM_CHANGELOG_GZ} DESTINATION ${PRISM_DOC_DIR})
foreach(page prism-relay.6 prism-level.6)
    set(compressed ${CMAKE_BINARY_DIR}/${page}.gz)
    execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/app/desktop/${page}
        OUTPUT_FILE ${compressed} COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/desktop/${page})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
include(CPack)
