# Plays once from an empty data folder, moves the save's last-seen time eight hours back, and plays a
# second second: the start-up must replay the time away (capped at the balance asset's eight hours) and
# the summary show it with the gold earned. A new player's save has the starter weapon equipped.
include(${CMAKE_CURRENT_LIST_DIR}/RunQuorbit.cmake)
file(REMOVE_RECURSE ${DATA_DIR})
set(save ${DATA_DIR}/Save/PlayerData.save)

run_quorbit(first ${QUORBIT} play --seconds 1 --data-dir ${DATA_DIR})
if(NOT first_status EQUAL 0)
  message(FATAL_ERROR "the first play exited with ${first_status}:\n${first_output}\n${first_errors}")
endif()
if(first_output MATCHES "offline:")
  message(FATAL_ERROR "a fresh save replayed time away:\n${first_output}")
endif()

file(READ ${save} document)
if(NOT document MATCHES "\"LastSeenUnix\": ([0-9]+)")
  message(FATAL_ERROR "the save holds no last-seen time:\n${document}")
endif()
math(EXPR eight_hours_back "${CMAKE_MATCH_1} - 8 * 3600")
string(REGEX REPLACE "\"LastSeenUnix\": [0-9]+" "\"LastSeenUnix\": ${eight_hours_back}" document "${document}")
file(WRITE ${save} "${document}")

run_quorbit(second ${QUORBIT} play --seconds 1 --data-dir ${DATA_DIR})
if(NOT second_status EQUAL 0)
  message(FATAL_ERROR "the second play exited with ${second_status}:\n${second_output}\n${second_errors}")
endif()
if(NOT second_output MATCHES "\nsave: [^\n]*\noffline: 28800 s, stage 1 → 1, gold \\+[1-9][^\n]*\n")
  message(FATAL_ERROR "the second play did not replay eight hours away:\n${second_output}")
endif()
