# Run by CPack on the staged files before it builds the Debian package: Debian keeps the binaries of
# games in /usr/games (its policy, checked by lintian), where `cmake --install` uses bin/. The data
# folder is reached the same way from either (../share/brakmor).
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
if(NOT EXISTS ${staged}/bin/brakmor)
  message(FATAL_ERROR "brakmor is not in the staged usr/bin: ${staged}")
endif()
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/brakmor ${staged}/games/brakmor)
file(GLOB left ${staged}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${staged}/bin)
endif()
