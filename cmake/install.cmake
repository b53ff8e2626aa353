# What `cmake --install` (and so `make install` and the Debian package) puts where, with GNUInstallDirs:
# the game on the PATH, the runner under libexec (a tool for scripted runs and checks, not for players),
# the generated pictures (and sounds) in share/brakmor, and what a desktop needs to list and show the game.
# The generator is not installed: it only makes data the build has already made, and it would pull
# cairo into every player's install.

set(BRAKMOR_APP_ID org.brakmor.Brakmor)
set(BRAKMOR_HOMEPAGE "https://brakmor.example.org/")  # a placeholder until the project has a home
set(BRAKMOR_MAINTAINER "The Brakmor developers <brakmor@example.org>")
set(BRAKMOR_LICENSE "LicenseRef-proprietary")
set(BRAKMOR_RELEASE_DATE 2026-12-16)
set(BRAKMOR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/brakmor)

# The desktop icon, drawn by the generator from cop.ico's design.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/icons/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/icons/hicolor
  COMMAND brakmor-art --icons ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/icons/.stamp
  DEPENDS brakmor-art
  COMMENT "Drawing the desktop icon into icons/")

# The files filled in from the values above, and the ones Debian wants compressed (gzip -n: the same
# bytes every build).
set(BRAKMOR_PACKAGING ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/${BRAKMOR_APP_ID}.metainfo.xml.in ${BRAKMOR_PACKAGING}/${BRAKMOR_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/brakmor.6.in ${BRAKMOR_PACKAGING}/brakmor.6 @ONLY)
configure_file(packaging/copyright.in ${BRAKMOR_PACKAGING}/copyright @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${BRAKMOR_PACKAGING}/brakmor.6.gz ${BRAKMOR_PACKAGING}/changelog.gz
  COMMAND ${GZIP} -9nc ${BRAKMOR_PACKAGING}/brakmor.6 > ${BRAKMOR_PACKAGING}/brakmor.6.gz
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${BRAKMOR_PACKAGING}/changelog.gz
  DEPENDS ${BRAKMOR_PACKAGING}/brakmor.6 ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(install_files ALL DEPENDS ${CMAKE_BINARY_DIR}/icons/.stamp ${BRAKMOR_PACKAGING}/brakmor.6.gz
                                            ${BRAKMOR_PACKAGING}/changelog.gz)

install(TARGETS brakmor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS brakmor-sim RUNTIME DESTINATION ${BRAKMOR_RUNNER_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/sprites DESTINATION ${BRAKMOR_DATA_DIR} PATTERN .stamp EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/sounds DESTINATION ${BRAKMOR_DATA_DIR} OPTIONAL PATTERN .stamp EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES packaging/${BRAKMOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRAKMOR_PACKAGING}/${BRAKMOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BRAKMOR_PACKAGING}/brakmor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BRAKMOR_PACKAGING}/copyright ${BRAKMOR_PACKAGING}/changelog.gz DESTINATION ${BRAKMOR_DOC_DIR})
