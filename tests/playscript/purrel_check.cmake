# Runs purrel on a play script and checks the outcome (cmake -P).
#   -DPURREL=... -DRESOURCES=... -DWORK=dir -DSCRIPT=file -DMODE=holds|fails|replays|window|cli|quiet|refusals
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
elseif(MODE STREQUAL "cli")
  # --version and --help answer on stdout with 0; an unknown option is refused with 2.
  execute_process(COMMAND "${PURREL}" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^purrel [0-9]+\\.[0-9]+\\.[0-9]+ \\(commit [^)]+\\)\n$" OR NOT err STREQUAL "")
    message(FATAL_ERROR "--version: exit ${rc}, stdout \"${out}\", stderr \"${err}\"")
  endif()
  execute_process(COMMAND "${PURREL}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
  foreach(key "F11, Alt\\+Enter" "F12" "Escape, Backspace" "arrow keys" "mouse" "--verbose" "--version")
    if(NOT help MATCHES "${key}")
      message(FATAL_ERROR "--help does not mention ${key}:\n${help}")
    endif()
  endforeach()
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "--help: exit ${rc}, stderr \"${err}\"")
  endif()
  string(REGEX MATCH "^[^\n]*" usage "${help}")
  execute_process(COMMAND "${PURREL}" --no-such-option RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "${usage}" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT err MATCHES "--no-such-option" OR NOT out STREQUAL "")
    message(FATAL_ERROR "an unknown option: exit ${rc} (want 2), stderr \"${err}\" (want the usage line \"${usage}\")")
  endif()
elseif(MODE STREQUAL "quiet")
  # A run that goes well says nothing on stderr; --verbose adds the game's diagnostics, and the
  # script's `expect log` sees them either way.
  execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/save" --script "${SCRIPT}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "a default run: exit ${rc} (want 0), stderr (want nothing):\n${err}")
  endif()
  execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/save" --script "${SCRIPT}" --verbose
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err MATCHES "RewardObserver getRewardPoint:5")
    message(FATAL_ERROR "--verbose: exit ${rc}, the diagnostics missing from stderr:\n${err}")
  endif()
  # A real warning still shows by default: here a layout that is not there.
  file(WRITE "${WORK}/warns.play" "open stage 1\nframes 2\n")
  file(MAKE_DIRECTORY "${WORK}/broken")
  file(COPY "${RESOURCES}/" DESTINATION "${WORK}/broken" PATTERN "stage_comm_a.ccbi" EXCLUDE)
  execute_process(COMMAND "${PURREL}" --headless --fresh-save --save-dir "${WORK}/save"
                          --resources "${WORK}/broken" --script "${WORK}/warns.play"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT err MATCHES "warning: layout ccbi/stage_comm_a.ccbi: missing file")
    message(FATAL_ERROR "the missing layout was not warned about (exit ${rc}):\n${err}")
  endif()
elseif(MODE STREQUAL "refusals")
  # Careless command lines: each must fail with a clear message instead of going green, growing
  # without end, or writing over another game's progress.
  file(MAKE_DIRECTORY "${WORK}/a-folder")
  file(WRITE "${WORK}/plain-file" "x")
  file(MAKE_DIRECTORY "${WORK}/shared")
  set(cases
      "folder|--script,${WORK}/a-folder|the script is a folder"
      "device|--script,/dev/zero|not a regular file"
      "unwritable recording|--script,${SCRIPT},--record,${WORK}/plain-file/rec.play|cannot write")
  foreach(c ${cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 what)
    list(GET parts 1 args)
    list(GET parts 2 expected)
    string(REPLACE "," ";" args "${args}")
    execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/save" ${args}
                    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "${expected}")
      message(FATAL_ERROR "${what}: expected exit 1 and \"${expected}\", got ${rc}:\n${err}")
    endif()
  endforeach()
  # A second game on a save folder in use (here held by flock(1)) is refused.
  find_program(FLOCK flock REQUIRED)
  execute_process(COMMAND "${FLOCK}" "${WORK}/shared/.purrel.lock"
                          "${PURREL}" ${common} --save-dir "${WORK}/shared" --script "${SCRIPT}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "in use by another purrel")
    message(FATAL_ERROR "second game: expected exit 1 and a refusal, got ${rc}:\n${err}")
  endif()
  # --fresh-save removes the store's own files only: a player's backup copy stays.
  file(WRITE "${WORK}/shared/settings.plist.bak" "mine")
  file(WRITE "${WORK}/shared/settings.plist-old-phone" "mine too")
  execute_process(COMMAND "${PURREL}" ${common} --save-dir "${WORK}/shared" --script "${SCRIPT}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/shared/settings.plist.bak"
     OR NOT EXISTS "${WORK}/shared/settings.plist-old-phone" OR NOT err MATCHES "settings.plist.bak")
    message(FATAL_ERROR "--fresh-save removed a copy that is not the store's (${rc}):\n${err}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
