# `cpack -G DEB` in the build folder: a Debian package of what `cmake --install` lays out,
# under /usr, in section games, its dependencies computed from the programs' libraries
# (dpkg-shlibdeps), the programs stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marvolex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Marvo Lex team")
set(CPACK_PACKAGE_CONTACT ${MARVO_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MARVO_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Czech graphical adventure: a night break-in at a villa")
set(CPACK_PACKAGE_DESCRIPTION "On the night of 28 March 1998 you are an agent who must break into a
mafioso's villa deep in the forest and get away with what lies in his safe.
Marvo Lex is a Czech graphical adventure from the days of MS-DOS, back on
today's desktop: every room a picture in 256 colours, the story told in the
game's own font, commands given on an action bar with the mouse or the
keyboard, five saved games.

The package holds the game, its setup program, and the tools of its authors.")
# Lintian looks for games in /usr/games; this one lives in /usr/bin with its tools, as
# `cmake --install` lays it out, and says so in an override.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME marvolex)
include(CPack)
