# Compares the dynamic symbols Dovrane.dll defines with its exports: the ten
# the program needs and the two that hold the remote for an action.
# Usage: cmake -DNM=<nm> -DLIBRARY=<path to Dovrane.dll> -P check_exports.cmake
set(expected
  CloseDevice EnumDevice IsOpenDevice IsOpenDeviceModel IsPluginDevice
  OpenDevice ReadKeyData RegisterDeviceNotify UnRegisterDeviceNotify WriteKeyData
  BeginKeyDataAction EndKeyDataAction)

if(NOT EXISTS "${LIBRARY}")
  message(FATAL_ERROR "library not found: ${LIBRARY}")
endif()
execute_process(COMMAND ${NM} -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed (${status}): ${errors}")
endif()

set(found "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"; the name is the last field.
  if(line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) +([^ ]+)$")
    set(type "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    if(NOT type STREQUAL "T")
      message(SEND_ERROR "exported symbol ${name} is not a function (type ${type})")
    endif()
    list(APPEND found "${name}")
  elseif(NOT line STREQUAL "")
    message(SEND_ERROR "unexpected nm line: ${line}")
  endif()
endforeach()

list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "Dovrane.dll exports\n  ${found}\nexpected exactly\n  ${expected}")
endif()
message(STATUS "Dovrane.dll exports exactly its twelve functions")
