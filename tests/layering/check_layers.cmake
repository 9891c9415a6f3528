# Builds each layer probe and compares the outcome with what it expects: "found" must compile,
# "missing" must fail because the header is not on the include path (any other failure is a
# fault of the probe, not a proof of the floors).
set(failures 0)
foreach(case ${CASES})
  string(REPLACE ":" ";" case "${case}")
  list(GET case 0 probe)
  list(GET case 1 library)
  list(GET case 2 header)
  list(GET case 3 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${probe}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${header}: No such file or directory" not_found)
  if(expected STREQUAL "found" AND result EQUAL 0)
    message(STATUS "ok: ${library} includes ${header}")
  elseif(expected STREQUAL "missing" AND NOT result EQUAL 0 AND NOT not_found EQUAL -1)
    message(STATUS "ok: ${library} cannot include ${header}")
  else()
    message(SEND_ERROR "${library} including ${header}: expected ${expected}, build gave "
                       "${result}:\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer probes did not hold")
endif()
