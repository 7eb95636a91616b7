# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder). Everything sits where GNUInstallDirs says, and the
# binary finds its resources relative to itself, so any prefix works and the package unpacks
# anywhere.
set(PURREL_PACKAGE_DIR ${CMAKE_SOURCE_DIR}/desktop/package)

if(TARGET purrel)
  install(TARGETS purrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The whole resource tree the build wrote (art, sounds, layouts, hints, the font and its licence).
install(DIRECTORY ${PURREL_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/purrel
        PATTERN ".*" EXCLUDE)
install(FILES ${PURREL_PACKAGE_DIR}/${PURREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PURREL_PACKAGE_DIR}/${PURREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${PURREL_ICON_SIZES})
  install(FILES ${PURREL_ICON_DIR}/hicolor/${size}x${size}/apps/${PURREL_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/purrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PURREL_APP_ID}.svg)
configure_file(${PURREL_PACKAGE_DIR}/purrel.6.in ${CMAKE_BINARY_DIR}/man/purrel.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/purrel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where a Debian system looks for a package's licence.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# --- the Debian package ----------------------------------------------------------------------
set(PURREL_MAINTAINER "Purrel developers <purrel@example.org>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME purrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Purrel developers")
set(CPACK_PACKAGE_CONTACT "${PURREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Every stage is played in the same two little rooms and the close-ups\n"
    "that open from their furniture: pick up what lies about, use it where\n"
    "it fits and work the stage's puzzle until the cat door opens. Twenty\n"
    "stages, five special stages, hints bought with bells and a diary of\n"
    "the rescued cats.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME purrel_${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PURREL_MAINTAINER}")
# The libraries the binary links, worked out from it by dpkg-shlibdeps. The font travels in the
# resource tree, so no font package is needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# --- checks: the installed tree and the unpacked package play a walkthrough -----------------
if(PURREL_TESTS AND TARGET purrel)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  find_program(DPKG_DEB dpkg-deb)
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI DPKG_DEB DPKG_SHLIBDEPS)
    if(NOT ${tool})
      message(FATAL_ERROR "${tool} not found: run scripts/deps.sh (desktop-file-utils, appstream, dpkg-dev)")
    endif()
  endforeach()
  set(check ${CMAKE_SOURCE_DIR}/tests/install/install_check.cmake)
  set(args -DBUILD=${CMAKE_BINARY_DIR} -DAPP_ID=${PURREL_APP_ID}
           -DSCRIPT=${CMAKE_SOURCE_DIR}/tests/play/stage01.play)
  add_test(NAME install.prefix_plays
           COMMAND ${CMAKE_COMMAND} ${args} -DMODE=install -DWORK=${CMAKE_BINARY_DIR}/install-checks/prefix
                   -DDESKTOP_FILE_VALIDATE=${DESKTOP_FILE_VALIDATE} -DAPPSTREAMCLI=${APPSTREAMCLI}
                   -P ${check})
  set_tests_properties(install.prefix_plays PROPERTIES TIMEOUT 600)
  # Packaging is the same under the sanitizers and costs half a minute on a small machine: the
  # package is checked in the normal build only.
  if(NOT PURREL_SANITIZE)
    add_test(NAME install.deb_plays
             COMMAND ${CMAKE_COMMAND} ${args} -DMODE=deb -DWORK=${CMAKE_BINARY_DIR}/install-checks/deb
                     -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG_DEB=${DPKG_DEB} -P ${check})
    set_tests_properties(install.deb_plays PROPERTIES TIMEOUT 600)
  endif()
endif()
