# GoogleTest for the test folders, natively or cross-compiled for Windows.

# A CI run must not lose a group of tests to a missing tool: with
# VELORIN_REQUIRE_ALL_TESTS (scripts/lib/build sets it when CI=true) a group
# left out fails the configure, naming what is missing.
option(VELORIN_REQUIRE_ALL_TESTS "Fail the configure when a group of tests would be left out" OFF)

# Says that a group of tests is left out and why; fatal with VELORIN_REQUIRE_ALL_TESTS.
#   velorin_tests_left_out("keymap tests: X11/keysymdef.h not found (x11proto-dev)")
function(velorin_tests_left_out why)
  if(VELORIN_REQUIRE_ALL_TESTS)
    message(FATAL_ERROR "${why}; VELORIN_REQUIRE_ALL_TESTS (set by scripts/lib/build when CI=true) wants every test group")
  endif()
  message(STATUS "${why}: left out")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/VelorinNativePxsim.cmake)

# GoogleTest itself: the system's package natively; for Windows built from
# Debian's sources (/usr/src/googletest), as there is no mingw package of it.
macro(velorin_find_gtest)
  if(CMAKE_CROSSCOMPILING)
    set(VELORIN_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, for cross builds")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${VELORIN_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # GoogleTest's own code is not held to the project's warning flags (-Werror in CI).
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "-w")
  else()
    find_package(GTest REQUIRED)
  endif()
endmacro()

# Registers the GoogleTest cases of `target` with CTest, named PREFIX<case>.
# Natively each case is a CTest entry of its own (gtest_discover_tests). In a
# cross build the program runs under the emulator (wine), whose start-up costs
# seconds, so the whole program is one entry, named PREFIX without its dot.
#   velorin_gtest(target PREFIX "keys." TIMEOUT 30 [LABELS label...])
function(velorin_gtest target)
  cmake_parse_arguments(arg "" "PREFIX;TIMEOUT" "LABELS" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  if(CMAKE_CROSSCOMPILING)
    string(REGEX REPLACE "\\.$" "" name "${arg_PREFIX}")
    add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
    # A fresh wine prefix takes its start-up time before the first case runs.
    math(EXPR timeout "${arg_TIMEOUT} + 120")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS "windows;${arg_LABELS}")
  else()
    include(GoogleTest)
    set(properties TIMEOUT ${arg_TIMEOUT})
    if(arg_LABELS)
      list(APPEND properties LABELS "${arg_LABELS}")
    endif()
    gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" PROPERTIES ${properties})
  endif()
endfunction()
