# Runs purrel on a play script and checks the outcome (cmake -P).
#   -DPURREL=... -DRESOURCES=... -DWORK=dir -DSCRIPT=file -DMODE=holds|fails|replays|window
#   (window: the script runs in a window on a virtual display, -DXVFB_RUN=path of xvfb-run)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(common --headless --resources "${RESOURCES}" --fresh-save)

if(MODE STREQUAL "holds")
  execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/save" --script "${SCRIPT}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "expected exit 0, got ${rc}:\n${err}")
  endif()
  if(NOT EXISTS "${WORK}/shots/holds.png" OR NOT EXISTS "${WORK}/shots/holds.json")
    message(FATAL_ERROR "the screenshot or the dump is missing")
  endif()
elseif(MODE STREQUAL "window")
  execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1024x1400x24"
                          "${PURREL}" --resources "${RESOURCES}" --fresh-save --save-dir "${WORK}/save"
                          --script "${SCRIPT}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "expected exit 0 in the window, got ${rc}:\n${err}")
  endif()
  if(err MATCHES "no display")
    message(FATAL_ERROR "the script ran headless, not in a window:\n${err}")
  endif()
  if(NOT EXISTS "${WORK}/shots/holds.png")
    message(FATAL_ERROR "the window's screenshot is missing")
  endif()
elseif(MODE STREQUAL "fails")
  execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/save" --script "${SCRIPT}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "expected exit 1, got ${rc}:\n${err}")
  endif()
  if(NOT err MATCHES "fails\\.play:3: expected store ud_suzu_count 7, found 0")
    message(FATAL_ERROR "expected FILE:LINE with the expected and the found value, got:\n${err}")
  endif()
elseif(MODE STREQUAL "replays")
  execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/save1" --script "${SCRIPT}"
                          --record "${WORK}/recorded.play" --dump "${WORK}/first.json"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the session failed (${rc}):\n${err}")
  endif()
  execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/save2"
                          --script "${WORK}/recorded.play" --dump "${WORK}/replay.json"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the recording did not replay (${rc}):\n${err}")
  endif()
  file(READ "${WORK}/first.json" first)
  file(READ "${WORK}/replay.json" replay)
  if(NOT first STREQUAL replay)
    message(FATAL_ERROR "the replay ended in another node tree; compare ${WORK}/first.json and ${WORK}/replay.json")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
