# Plays with an empty store table. The boot may refuse such data, but the process must end on its own
# terms: no signal, no sanitizer report, no heap checker abort at exit.
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${ASSETS_DIR}/ DESTINATION ${WORK_DIR}/assets)
file(WRITE ${WORK_DIR}/assets/Data/IAP.csv "")
execute_process(COMMAND ${QUORBIT} play --seconds 2 --assets-dir ${WORK_DIR}/assets --data-dir ${WORK_DIR}/data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the play ended abnormally (${result}):\n${output}\n${errors}")
endif()
if(errors MATCHES "AddressSanitizer|LeakSanitizer|runtime error:|corrupted|double free")
  message(FATAL_ERROR "the play hit a memory fault (exit ${result}):\n${errors}")
endif()
