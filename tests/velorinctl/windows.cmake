# velorinctl.exe needs nothing beside the system's own DLLs (the runtime is
# linked in, as for Dovrane.dll).
find_program(VELORIN_MINGW_OBJDUMP NAMES x86_64-w64-mingw32-objdump)
if(NOT VELORIN_MINGW_OBJDUMP)
  velorin_tests_left_out("the check of velorinctl.exe's imports: x86_64-w64-mingw32-objdump not found (mingw-w64)")
else()
  add_test(NAME velorinctl_exe_imports
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${VELORIN_MINGW_OBJDUMP} -DLIBRARY=$<TARGET_FILE:velorinctl> -DIMPORTS_ONLY=ON
            -P ${PROJECT_SOURCE_DIR}/tests/windows_backend/check_windows_dll.cmake)
  set_tests_properties(velorinctl_exe_imports PROPERTIES TIMEOUT 30 LABELS "windows;velorinctl")
endif()

# velorinctl.exe under wine against a native pxsim over loopback TCP (the
# Dovrane sim backend's way on Windows); without a native pxsim
# (VELORIN_NATIVE_PXSIM) the test is left out.
velorin_against_pxsim(against_pxsim "velorinctl.exe")
if(NOT against_pxsim)
  return()
endif()

# One wine prefix for every run of the tool (wine-run --script).
add_test(NAME velorinctl_wine
  COMMAND ${against_pxsim} --script ${CMAKE_CURRENT_SOURCE_DIR}/velorinctl_wine_test.sh
          ${VELORIN_NATIVE_PXSIM} $<TARGET_FILE:velorinctl>)
# Start-up of a fresh wine prefix, a dozen runs of the tool and one wait of 3 s.
set_tests_properties(velorinctl_wine PROPERTIES TIMEOUT 240 LABELS "windows;velorinctl")

# Names outside the ANSI code page of a Western Windows, typed on the command
# line: wine makes the UTF-16 command line from the Unix arguments by the
# Unix locale, which is UTF-8 for the run.
add_test(NAME velorinctl_wine_unicode
  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with_locale.sh C.UTF-8 ${against_pxsim}
          --script ${CMAKE_CURRENT_SOURCE_DIR}/velorinctl_wine_unicode_test.sh ${VELORIN_NATIVE_PXSIM}
          $<TARGET_FILE:velorinctl>)
set_tests_properties(velorinctl_wine_unicode PROPERTIES TIMEOUT 240 LABELS "windows;velorinctl")
