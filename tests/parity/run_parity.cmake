# Shoots SCRIPT once per renderer into WORK/<renderer>/shots, then compares the two folders.
foreach(renderer software gles)
  file(REMOVE_RECURSE ${WORK}/${renderer})
  file(MAKE_DIRECTORY ${WORK}/${renderer})
  execute_process(COMMAND ${PURREL} --headless --renderer ${renderer} --script ${SCRIPT}
                          --resources ${RESOURCES} --save-dir ${WORK}/${renderer}/save --fresh-save
                  WORKING_DIRECTORY ${WORK}/${renderer} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${renderer} run of ${SCRIPT} failed (${rc})")
  endif()
endforeach()
execute_process(COMMAND ${COMPARE} ${WORK}/software/shots ${WORK}/gles/shots RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the two renderers' pictures are too far apart")
endif()
