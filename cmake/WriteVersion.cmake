# Writes the version header (cmake -P, run at every build): -DOUT=file -DVERSION=x.y.z -DSOURCE=dir
# The commit comes from git when the sources are a checkout, else "unknown"; the file is only
# rewritten when its text changes, so an unchanged commit rebuilds nothing.
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE head RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND head)
    set(commit "${head}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE dirty RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0 AND NOT dirty STREQUAL "")
      set(commit "${commit}-modified")
    endif()
  endif()
endif()
set(text "#pragma once\n// Written by the build (cmake/WriteVersion.cmake).\n#define PURREL_VERSION \"${VERSION}\"\n#define PURREL_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
