# run_quorbit(<prefix> <command>...) runs the command and sets <prefix>_status, <prefix>_output and
# <prefix>_errors. A sanitizer's or the heap checker's report fails the test whatever the status,
# which a row expecting a failure would otherwise take for its own.
function(run_quorbit prefix)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(errors MATCHES "Sanitizer|runtime error:|double free|corrupted (double-linked list|size)")
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} reported a memory fault:\n${errors}")
  endif()
  set(${prefix}_status "${status}" PARENT_SCOPE)
  set(${prefix}_output "${output}" PARENT_SCOPE)
  set(${prefix}_errors "${errors}" PARENT_SCOPE)
endfunction()
