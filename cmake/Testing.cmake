# GoogleTest for the host (Debian's package) or built from source for cross builds, and a
# helper that declares one test program with its sources and libraries.
include(GoogleTest)

# A cross build finds no GoogleTest built for its target among the host's packages: it builds
# one from the sources that FX_GOOGLETEST_SOURCE names (Debian's googletest package by default).
set(FX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built for a target for which find_package(GTest) finds none")
if(FX_BUILD_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND AND CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${FX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
      add_library(GTest::gmock ALIAS gmock)
    endif()
  elseif(NOT GTest_FOUND)
    find_package(GTest REQUIRED)
  endif()
endif()

# fx_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(fx_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock fx_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(CMAKE_CROSSCOMPILING)
    # Listing the tests starts Wine, which may first have to make its prefix; the cleanup
    # fixture stops Wine's server once every test that needs it has run.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES ENVIRONMENT "FX_SOURCE_DIR=${PROJECT_SOURCE_DIR}" FIXTURES_REQUIRED wine)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "FX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
