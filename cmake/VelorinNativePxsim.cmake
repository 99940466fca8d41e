# The Windows build's tests against the simulated remote. pxsim is a Linux
# program: these tests take one from a native build (VELORIN_NATIVE_PXSIM),
# serve it on a loopback TCP port and run the Windows programs under wine
# with DOVRANE_SIM naming that port (tests/windows_sim/run_against_pxsim.sh).
set(VELORIN_NATIVE_PXSIM "" CACHE FILEPATH "A native pxsim, for the Windows build's tests against the simulated remote")

# Sets <command> to the start of a test command that runs the rest of its
# line under wine against a pxsim of its own: append the program (or
# --script SCRIPT) and its arguments. Without a native pxsim it is empty, and
# configure says that <what> is not tested.
function(velorin_against_pxsim command what)
  if(VELORIN_NATIVE_PXSIM)
    set(${command} ${PROJECT_SOURCE_DIR}/tests/windows_sim/run_against_pxsim.sh ${VELORIN_NATIVE_PXSIM}
                   ${CMAKE_CROSSCOMPILING_EMULATOR} PARENT_SCOPE)
  else()
    velorin_tests_left_out("${what} against pxsim under wine: no native pxsim (set VELORIN_NATIVE_PXSIM)")
    set(${command} "" PARENT_SCOPE)
  endif()
endfunction()
