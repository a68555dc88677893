# Runs the autopilot on one level and fails unless it completed the level with its time between
# LOW and HIGH times the level's reference time: a careful driver should earn three stars there,
# and a good one gets them with time to spare.
#   cmake -DLIMO=... -DLEVEL=N -DDATA=dir -DLOW=0.6 -DHIGH=1.0 -P AutoplayTime.cmake
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${LIMO} --headless --level ${LEVEL} --autoplay --data-dir ${DATA}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(REGEX MATCH "autoplay: [^\n]*" line "${out}")
message("${line}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the autopilot did not complete level ${LEVEL} (exit ${status})\n${err}")
endif()
if(NOT line MATCHES "\\(([0-9.]+) of the reference")
  message(FATAL_ERROR "no time against the reference in: ${line}")
endif()
set(ratio ${CMAKE_MATCH_1})
if(ratio LESS LOW OR ratio GREATER HIGH)
  message(FATAL_ERROR "level ${LEVEL} took ${ratio} of its reference time, outside ${LOW} to ${HIGH}")
endif()
