# The game as a player or a packager gets it (cmake -P):
#   -DMODE=install  cmake --install into WORK/prefix; the desktop files pass their validators
#                   and prefix/bin/purrel plays SCRIPT headless with no --resources.
#   -DMODE=deb      cpack -G DEB into WORK, dpkg-deb -x into WORK/root (nothing is installed on
#                   the machine) and the unpacked binary plays SCRIPT the same way.
#   -DBUILD=build folder -DWORK=dir -DSCRIPT=file -DAPP_ID=id
#   -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=... (install), -DCPACK=... -DDPKG_DEB=... (deb)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Nothing from the surroundings may point the binary at a resource tree.
unset(ENV{PURREL_RESOURCES})

function(run_check)
  cmake_parse_arguments(RUN "" "WHAT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${RUN_COMMAND} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${RUN_WHAT} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_err "${err}" PARENT_SCOPE)
endfunction()

# Plays the walkthrough with the binary below `root` (its prefix), from a folder of its own.
function(play root)
  run_check(WHAT "the walkthrough from ${root}"
            COMMAND "${root}/bin/purrel" --headless --fresh-save --save-dir "${WORK}/save"
                    --script "${SCRIPT}")
  if(NOT run_err STREQUAL "")
    message(FATAL_ERROR "the installed game warned on a clean run:\n${run_err}")
  endif()
  execute_process(COMMAND "${root}/bin/purrel" --version OUTPUT_VARIABLE v RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT v MATCHES "^purrel ")
    message(FATAL_ERROR "${root}/bin/purrel --version: exit ${rc}, \"${v}\"")
  endif()
endfunction()

# What every install of the game must hold.
function(expect_files root)
  foreach(f bin/purrel share/purrel/ccbi/Top.ccbi share/purrel/fonts/OFL.txt
            share/purrel/icon.png share/applications/${APP_ID}.desktop
            share/metainfo/${APP_ID}.metainfo.xml share/man/man6/purrel.6
            share/icons/hicolor/48x48/apps/${APP_ID}.png
            share/icons/hicolor/scalable/apps/${APP_ID}.svg
            share/doc/purrel/LICENSE share/doc/purrel/copyright share/doc/purrel/CHANGELOG.md)
    if(NOT EXISTS "${root}/${f}")
      message(FATAL_ERROR "${root}/${f} is missing")
    endif()
  endforeach()
endfunction()

if(MODE STREQUAL "install")
  set(prefix "${WORK}/prefix")
  run_check(WHAT "cmake --install" COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}")
  expect_files("${prefix}")
  run_check(WHAT "desktop-file-validate"
            COMMAND "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/${APP_ID}.desktop")
  run_check(WHAT "appstreamcli validate"
            COMMAND "${APPSTREAMCLI}" validate --no-net --pedantic
                    "${prefix}/share/metainfo/${APP_ID}.metainfo.xml")
  play("${prefix}")
elseif(MODE STREQUAL "deb")
  run_check(WHAT "cpack -G DEB"
            COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}")
  file(GLOB debs "${WORK}/purrel_*.deb")
  list(LENGTH debs n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one purrel_*.deb in ${WORK}, found: ${debs}")
  endif()
  execute_process(COMMAND "${DPKG_DEB}" --field ${debs} Package Version Depends
                  OUTPUT_VARIABLE fields RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT fields MATCHES "Package: purrel" OR NOT fields MATCHES "libsdl2-2.0-0")
    message(FATAL_ERROR "the package's fields are not right:\n${fields}")
  endif()
  run_check(WHAT "dpkg-deb -x" COMMAND "${DPKG_DEB}" -x ${debs} "${WORK}/root")
  expect_files("${WORK}/root/usr")
  play("${WORK}/root/usr")
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
