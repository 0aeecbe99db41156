# Plays from an empty data folder and again from the save it wrote; each run must exit with 0 after
# booting into the main scene.
file(REMOVE_RECURSE ${DATA_DIR})
foreach(run first second)
  execute_process(COMMAND ${QUORBIT} play --seconds 5 --data-dir ${DATA_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${run} play exited with ${result}:\n${output}\n${errors}")
  endif()
  if(NOT output MATCHES "boot: complete \\(28/28 entries\\)\nactive scene: Main\n")
    message(FATAL_ERROR "the ${run} play did not boot into the main scene:\n${output}")
  endif()
  if(NOT EXISTS ${DATA_DIR}/Save/PlayerData.save)
    message(FATAL_ERROR "the ${run} play left no save")
  endif()
endforeach()
