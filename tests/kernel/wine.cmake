# The Windows Dovrane.dll under wine inside the kernel rig's guest: wine's HID
# bus reads the remotes' hidraw nodes there, and velorinctl.exe goes through
# it. The guest side (the firmware, the checks) is the native build's: its
# programs sit in the folder of the native pxsim this build is given
# (VELORIN_NATIVE_PXSIM), so one setting names the whole native build and the
# two cannot come from different builds. Without it the test is left out.
if(NOT VELORIN_NATIVE_PXSIM)
  velorin_tests_left_out("Dovrane under wine on the kernel rig: no native build (set VELORIN_NATIVE_PXSIM to its pxsim)")
  return()
endif()
get_filename_component(native_bin ${VELORIN_NATIVE_PXSIM} DIRECTORY)
set(wine_run_dir ${CMAKE_CURRENT_BINARY_DIR}/runs/wine)

# The prefix is made on the host for each run (the guest would take minutes)
# and goes afterwards: it takes about 700 MB.
add_test(NAME kernel.wine_prefix COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/rig/wine-prefix ${wine_run_dir}/wine-prefix)
set_tests_properties(kernel.wine_prefix PROPERTIES TIMEOUT 180 LABELS kernel FIXTURES_SETUP kernel_wine_prefix)
add_test(NAME kernel.wine_prefix_removed COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_run_dir}/wine-prefix)
set_tests_properties(kernel.wine_prefix_removed PROPERTIES TIMEOUT 60 LABELS kernel FIXTURES_CLEANUP kernel_wine_prefix)

# The boot fetches Debian's kernel itself when the native build's
# kernel.fetch_kernel has not cached it already.
add_test(NAME kernel.wine
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/rig/boot --timeout 540 --run-dir ${wine_run_dir}
                 -- /bin/bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/wine.sh)
set_tests_properties(kernel.wine PROPERTIES
  TIMEOUT 600
  LABELS kernel
  FIXTURES_REQUIRED kernel_wine_prefix
  RESOURCE_LOCK kernel_rig
  ENVIRONMENT "RIG_CHECKS=${native_bin}/kernel_checks;RIG_FIRMWARE=${native_bin}/pxfirmware;RIG_SOURCE_DIR=${PROJECT_SOURCE_DIR};RIG_WINE=/usr/lib/wine/wine64;RIG_WINE_VELORINCTL=$<TARGET_FILE:velorinctl>")
