# scripts/package: a Debian package of the program under /usr, its library dependencies found by dpkg-shlibdeps.
include(GNUInstallDirs)
set(QUORVANE_MAINTAINER "Quorvane developers <quorvane@users.noreply.github.com>" CACHE STRING
  "The package's Maintainer field")

# Debian's documentation files: the copyright and a changelog compressed as policy asks.
string(TIMESTAMP QUORVANE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/resources/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog COMMENT "Compressing the changelog")
add_custom_target(quorvane_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORVANE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program runs with beyond its libraries: a native window on Wayland and fonts close to its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, fonts-dejavu-core, fonts-liberation2")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "play MP3 and WAV files from a play list")
# CPack writes the summary as the synopsis line; this is the extended description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvane plays one track list of MP3 and WAV files in Normal, Random or Loop
order and marks each track as playing, paused or played. It ends play by
stopping, by starting again, or by a cancellable count-down to power-off,
and offers timed play, play speed, play-list files, .m3u import and an album
library with a cover browser.")
include(CPack)
