# Compiles each source for Windows with mingw-w64, syntax only, against the real
# <windows.h>. Arguments: CXX (the cross compiler), SOURCES and INCLUDES (lists
# joined with "|").
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")
set(failed 0)
foreach(source IN LISTS sources)
  execute_process(
    COMMAND "${CXX}" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror ${includes} "${source}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(STATUS "compiles for Windows: ${source}")
  else()
    message("${source} does not compile for Windows:\n${output}")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()
if(failed GREATER 0)
  message(FATAL_ERROR "${failed} source(s) do not compile for Windows")
endif()
