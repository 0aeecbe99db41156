# Plays SECONDS twice, each from a fresh data folder at the same path, and fails unless both summaries
# are the same but for the frames-per-wall-second line, which measures the machine.
include(${CMAKE_CURRENT_LIST_DIR}/RunQuorbit.cmake)
foreach(run first second)
  file(REMOVE_RECURSE ${DATA_DIR})
  run_quorbit(play ${QUORBIT} play --seconds ${SECONDS} --data-dir ${DATA_DIR})
  if(NOT play_status EQUAL 0)
    message(FATAL_ERROR "the ${run} play exited with ${play_status}:\n${play_output}\n${play_errors}")
  endif()
  string(REGEX REPLACE "frames per wall second: [0-9]+\n" "" ${run}_summary "${play_output}")
endforeach()
if(NOT first_summary STREQUAL second_summary)
  message(FATAL_ERROR "the two plays differ:\n${first_summary}\n---\n${second_summary}")
endif()
