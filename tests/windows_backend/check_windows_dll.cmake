# Reads the export and import tables of the Windows Dovrane.dll with
# objdump -p: the library exports exactly its functions (the ten the program
# needs and the two that hold the remote for an action), by their plain names, and imports from the system's own DLLs only (the runtime is linked
# in, so no libstdc++, libgcc or winpthread DLL may be needed beside it).
# A program (velorinctl.exe) is held to the imports alone: -DIMPORTS_ONLY=ON.
# Usage: cmake -DOBJDUMP=<mingw objdump> -DLIBRARY=<Dovrane.dll> [-DIMPORTS_ONLY=ON] -P check_windows_dll.cmake
set(expected
  CloseDevice EnumDevice IsOpenDevice IsOpenDeviceModel IsPluginDevice
  OpenDevice ReadKeyData RegisterDeviceNotify UnRegisterDeviceNotify WriteKeyData
  BeginKeyDataAction EndKeyDataAction)
# The system's DLLs the library may use (case does not matter to Windows);
# WS2_32 for the simulated remote over TCP.
set(system_dll_pattern "^(kernel32|user32|setupapi|hid|ws2_32|msvcrt|ucrtbase|advapi32|api-ms-win-[a-z0-9-]+)\\.dll$")

if(NOT EXISTS "${LIBRARY}")
  message(FATAL_ERROR "library not found: ${LIBRARY}")
endif()
execute_process(COMMAND ${OBJDUMP} -p "${LIBRARY}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed (${status}): ${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(exports "")
set(imports "")
set(in_names FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(in_names TRUE)
  elseif(in_names AND line MATCHES "^[ \t]+\\[ *[0-9]+\\] (.+)$")
    list(APPEND exports "${CMAKE_MATCH_1}")
  elseif(in_names)
    set(in_names FALSE)
  endif()
  if(line MATCHES "^[ \t]*DLL Name: (.+)$")
    list(APPEND imports "${CMAKE_MATCH_1}")
  endif()
endforeach()

get_filename_component(name "${LIBRARY}" NAME)
list(SORT exports)
list(SORT expected)
if(NOT IMPORTS_ONLY AND NOT exports STREQUAL expected)
  message(SEND_ERROR "${name} exports\n  ${exports}\nexpected exactly\n  ${expected}")
endif()
if(imports STREQUAL "")
  message(SEND_ERROR "no import table found in the objdump listing")
endif()
foreach(dll IN LISTS imports)
  string(TOLOWER "${dll}" lower)
  if(NOT lower MATCHES "${system_dll_pattern}")
    message(SEND_ERROR "${name} imports ${dll}, which is not a system DLL")
  endif()
endforeach()
message(STATUS "${name} exports: ${exports}; imports: ${imports}")
