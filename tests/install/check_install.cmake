# Installs the build into a fresh prefix and checks what a packager relies on.
# Arguments: BUILD_DIR, SOURCE_DIR, PREFIX, RULES_DIR (relative to PREFIX or absolute).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(failures "")

# Found by udev only in its rules directory, and byte for byte the shipped rule.
if(IS_ABSOLUTE "${RULES_DIR}")
  set(rule "${RULES_DIR}/70-velorin.rules")
else()
  set(rule "${PREFIX}/${RULES_DIR}/70-velorin.rules")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${rule}" "${SOURCE_DIR}/res/udev/70-velorin.rules"
  RESULT_VARIABLE rule_differs OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS "${rule}")
  string(APPEND failures "  no udev rule at ${rule}\n")
elseif(NOT rule_differs EQUAL 0)
  string(APPEND failures "  ${rule} differs from res/udev/70-velorin.rules\n")
endif()

# Velorin loads Dovrane.dll from its own directory only, so the two must sit together.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${PREFIX}/*/Velorin")
list(FILTER programs EXCLUDE REGEX "/bin/Velorin$")
list(LENGTH programs program_count)
if(NOT program_count EQUAL 1)
  string(APPEND failures "  expected one installed Velorin program, found: ${programs}\n")
else()
  get_filename_component(program_dir "${programs}" DIRECTORY)
  if(NOT EXISTS "${program_dir}/Dovrane.dll")
    string(APPEND failures "  Dovrane.dll is not next to ${programs}\n")
  endif()
endif()

# A command on the PATH that reaches the program in its own directory.
set(launcher "${PREFIX}/bin/Velorin")
if(NOT IS_SYMLINK "${launcher}")
  string(APPEND failures "  bin/Velorin is not a link to the program\n")
elseif(program_count EQUAL 1)
  file(REAL_PATH "${launcher}" launcher_target)
  file(REAL_PATH "${programs}" program_real)
  if(NOT launcher_target STREQUAL program_real)
    string(APPEND failures "  bin/Velorin leads to ${launcher_target}\n")
  endif()
endif()

# The desktop entry, its icon in every size, the AppStream entry, manual pages, pxsim and the licence.
foreach(file share/applications/org.velorin.Velorin.desktop share/metainfo/org.velorin.Velorin.metainfo.xml
    share/man/man1/Velorin.1.gz share/man/man1/velorinctl.1.gz share/man/man1/pxsim.1.gz bin/pxsim bin/velorinctl share/doc/velorin/copyright
    share/icons/hicolor/16x16/apps/velorin.png share/icons/hicolor/24x24/apps/velorin.png
    share/icons/hicolor/32x32/apps/velorin.png share/icons/hicolor/48x48/apps/velorin.png
    share/icons/hicolor/64x64/apps/velorin.png share/icons/hicolor/96x96/apps/velorin.png
    share/icons/hicolor/128x128/apps/velorin.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    string(APPEND failures "  ${file} is missing\n")
  endif()
endforeach()

# The shipped presets, byte for byte, and nothing else beside them; the
# installed velorinctl finds them there from its own place (bin/..), with an
# empty folder of its user's own.
file(GLOB presets RELATIVE "${SOURCE_DIR}/presets" "${SOURCE_DIR}/presets/*.json")
file(GLOB installed_presets RELATIVE "${PREFIX}/share/velorin/presets" "${PREFIX}/share/velorin/presets/*")
list(SORT presets)
list(SORT installed_presets)
if(NOT presets OR NOT installed_presets STREQUAL presets)
  string(APPEND failures "  share/velorin/presets holds \"${installed_presets}\", not the presets \"${presets}\"\n")
endif()
foreach(preset ${presets})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${PREFIX}/share/velorin/presets/${preset}"
    "${SOURCE_DIR}/presets/${preset}" RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
  if(NOT differs EQUAL 0)
    string(APPEND failures "  share/velorin/presets/${preset} differs from presets/${preset}\n")
  endif()
endforeach()
file(MAKE_DIRECTORY "${PREFIX}-home")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "HOME=${PREFIX}-home" "XDG_DATA_HOME=${PREFIX}-home/data"
    "${PREFIX}/bin/velorinctl" preset list --json
  RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE listed_errors)
list(LENGTH presets preset_count)
if(status EQUAL 0)
  string(JSON listed_count LENGTH "${listed}" presets)
  string(JSON first_file GET "${listed}" presets 0 file)
endif()
if(NOT status EQUAL 0 OR NOT listed_count EQUAL preset_count OR NOT first_file MATCHES "^${PREFIX}/share/velorin/presets/")
  string(APPEND failures "  the installed velorinctl does not list the installed presets (${status}): ${listed}${listed_errors}\n")
endif()

if(failures)
  message(FATAL_ERROR "The install step left faults:\n${failures}")
endif()
