# Header-only libraries of the build machine (Debian's packages in
# /usr/include) for a cross build. Its compiler must not search /usr/include
# as a whole, whose C library headers would shadow the target's; so each
# library's folder is linked into a build-local folder that holds nothing else.
#   velorin_host_header_library(CLI11::CLI11 CLI)  -> <CLI/CLI.hpp>
set(VELORIN_HOST_INCLUDE_DIR /usr/include CACHE PATH "Where the build machine's header-only libraries are")

function(velorin_host_header_library target folder)
  if(TARGET ${target})
    return()
  endif()
  set(source ${VELORIN_HOST_INCLUDE_DIR}/${folder})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "${target}: ${source} is missing (see scripts/lib/install-deps)")
  endif()
  set(local ${CMAKE_BINARY_DIR}/host-headers/${folder})
  if(NOT EXISTS ${local}/${folder})
    file(MAKE_DIRECTORY ${local})
    file(CREATE_LINK ${source} ${local}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${local}
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${local})
endfunction()
