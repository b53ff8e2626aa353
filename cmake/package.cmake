# `make package`: a Debian package of what cmake/install.cmake installs, for /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brakmor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brakmor developers")
set(CPACK_PACKAGE_CONTACT ${BRAKMOR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small side-view fighting game for one or two players")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # brakmor_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRAKMOR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BRAKMOR_MAINTAINER})
# The libraries come from dpkg-shlibdeps; the font the game writes its menus in is found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Brakmor is a small two-dimensional fighting game seen from the side. Player
one fights the computer or a second player on the same keyboard; each side
picks Rumble (short, heavy and fast), Rak (tall, long reach) or Glaid (a
gunner who fires in the air).")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake)
include(CPack)
