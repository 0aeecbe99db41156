# Plays once from an empty data folder, long enough to enter the idle stage (only time away from it is
# replayed), moves the save's last-seen time nine hours back (a development build indents the save, a
# release build does not), and plays a second second: the start-up must replay the time away, capped at the
# balance asset's eight hours (the first play's simulated seconds put its last-seen time ahead of the wall
# clock, so an eight-hour gap would fall short of the cap), and the summary show it with the gold earned and
# the upgrade levels that gold bought.
# A new player's save has the starter weapon equipped.
include(${CMAKE_CURRENT_LIST_DIR}/RunQuorbit.cmake)
file(REMOVE_RECURSE ${DATA_DIR})
set(save ${DATA_DIR}/Save/PlayerData.save)

run_quorbit(first ${QUORBIT} play --seconds 3 --data-dir ${DATA_DIR})
if(NOT first_status EQUAL 0)
  message(FATAL_ERROR "the first play exited with ${first_status}:\n${first_output}\n${first_errors}")
endif()
if(first_output MATCHES "offline:")
  message(FATAL_ERROR "a fresh save replayed time away:\n${first_output}")
endif()

file(READ ${save} document)
if(NOT document MATCHES "\"LastSeenUnix\": *([0-9]+)")
  message(FATAL_ERROR "the save holds no last-seen time:\n${document}")
endif()
math(EXPR nine_hours_back "${CMAKE_MATCH_1} - 9 * 3600")
string(REGEX REPLACE "\"LastSeenUnix\": *[0-9]+" "\"LastSeenUnix\": ${nine_hours_back}" document "${document}")
file(WRITE ${save} "${document}")

run_quorbit(second ${QUORBIT} play --seconds 1 --data-dir ${DATA_DIR})
if(NOT second_status EQUAL 0)
  message(FATAL_ERROR "the second play exited with ${second_status}:\n${second_output}\n${second_errors}")
endif()
if(NOT second_output MATCHES "\nsave: [^\n]*\noffline: 28800 s, stage 1 → 1, gold \\+[1-9][^\n]*\n")
  message(FATAL_ERROR "the second play did not replay the capped eight hours:\n${second_output}")
endif()
set(level "[0-9]+ → [0-9]+")
set(upgrade "(Attack|Speed|GoldGain) ${level}")
# Amounts in the compact form the HUD shows.
set(compact "[1-9][0-9]?[0-9]?(\\.[0-9][0-9]?)?[a-z]*")
if(NOT second_output MATCHES "\noffline: [^\n]*, gold \\+${compact}, spent ${compact} on [1-9][0-9]* upgrade levels? \\(${upgrade}(, ${upgrade})*\\)\n")
  message(FATAL_ERROR "the second play's summary does not say what the eight hours' gold bought:\n${second_output}")
endif()
