# Desktop integration and the Debian package.
#
# `cmake --install` puts the menu entry, the icons and the AppStream metadata
# into the XDG folders under the install prefix (share/applications,
# share/icons/hicolor, share/metainfo), beside the program, its pin pictures
# and help pages (src/app). `cpack -G DEB` packs everything installed into
# pinora_<version>_<arch>.deb under /usr.

# The application's ID: the names of the desktop entry, the metadata and the icon.
set(PINORA_APP_ID io.github.pinora.Pinora)
set(PINORA_HOMEPAGE "https://pinora.github.io" CACHE STRING
    "Web address of the project; the metadata's screenshot is <address>/screenshots/score-entry.png")
set(PINORA_MAINTAINER "Pinora maintainers" CACHE STRING "Maintainer named by the Debian package")
# The date of this version, named in the metadata's release list.
set(PINORA_RELEASE_DATE 2026-12-12)

set(desktop_src ${PROJECT_SOURCE_DIR}/resources/desktop)
configure_file(${desktop_src}/${PINORA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${PINORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_src}/${PINORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${PINORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${desktop_src}/icons/hicolor DESTINATION share/icons
        FILES_MATCHING PATTERN "${PINORA_APP_ID}.png" PATTERN "${PINORA_APP_ID}.svg")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pinora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pinora")
set(CPACK_PACKAGE_CONTACT "${PINORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bowling score entry and statistics for leagues and clubs")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Pinora (ピノラ) keeps the games of a bowling league or club: every ball of a match night is typed "
    "with the mark keys or on the pin diagram, and the program works out the scores, the night's "
    "ranking, win points and awards, and stores the night in one local SQLite database. "
    "Its screens are in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PINORA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Qt 6 and SQLite libraries come from dpkg-shlibdeps; what the program
# loads without linking it is named here: a Japanese font for every screen and
# Qt's Japanese texts for the standard buttons (はい, いいえ, キャンセル).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic, qt6-translations-l10n")
# The help pages open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

# The CTest that makes the package and checks what it holds (tools/test.sh
# turns it on in its Release build of the package).
option(PINORA_PACKAGE_CHECK "Register the CTest that builds the Debian package and checks its files" OFF)
if(PINORA_PACKAGE_CHECK)
  enable_testing()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME package
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_package.py
                   --cpack ${CMAKE_CPACK_COMMAND} --source ${PROJECT_SOURCE_DIR}
                   --version ${PROJECT_VERSION} --app-id ${PINORA_APP_ID} ${PROJECT_BINARY_DIR})
  set_tests_properties(package PROPERTIES TIMEOUT 600)
endif()
