# What a start of Velorin.exe maps, read from the images with objdump -p:
# - the program imports exactly the libraries its start needs; the file
#   dialogs' comdlg32 (which brings the printing system), the common
#   controls, COM, WIC and oleacc are loaded only when a feature asks;
# - each image's sections lie on page boundaries in the file, so that wine
#   maps them page by page instead of reading every section (17 MB of
#   pictures, the debugging sections) into memory at load.
# Usage: cmake -DOBJDUMP=<mingw objdump> -DPROGRAM=<Velorin.exe> -DLIBRARY=<Dovrane.dll> -P check_start_footprint.cmake
set(expected_imports gdi32.dll kernel32.dll msimg32.dll msvcrt.dll user32.dll)
set(page_alignment 00001000)

function(read_listing image out)
  if(NOT EXISTS "${image}")
    message(FATAL_ERROR "not found: ${image}")
  endif()
  execute_process(COMMAND ${OBJDUMP} -p "${image}" OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${image} (${status}): ${errors}")
  endif()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

foreach(image "${PROGRAM}" "${LIBRARY}")
  read_listing("${image}" listing)
  get_filename_component(name "${image}" NAME)
  if(NOT listing MATCHES "FileAlignment[ \t]+([0-9a-fA-F]+)")
    message(SEND_ERROR "${name}: no FileAlignment in the objdump listing")
  elseif(NOT CMAKE_MATCH_1 STREQUAL page_alignment)
    message(SEND_ERROR "${name}: sections aligned to 0x${CMAKE_MATCH_1} in the file, not to a page (0x${page_alignment})")
  endif()
endforeach()

read_listing("${PROGRAM}" listing)
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${listing}")
set(imports "")
foreach(entry IN LISTS names)
  string(REGEX REPLACE "^DLL Name: " "" dll "${entry}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  list(APPEND imports "${dll}")
endforeach()
list(SORT imports)
if(NOT imports STREQUAL expected_imports)
  message(SEND_ERROR "Velorin.exe imports\n  ${imports}\nexpected exactly\n  ${expected_imports}")
endif()
message(STATUS "Velorin.exe imports: ${imports}")
