# Warnings as errors on the project's own code; third-party headers come in
# as system includes and are not held to them. Sources are UTF-8 (some hold
# warning texts in Chinese).
function(pevo_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX /utf-8)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
      -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
      -Wconversion -Wsign-conversion -Werror
      # GCC 12 reports overlapping copies and overflows inside std::string at
      # -O3 and under sanitizers that are not there (GCC bugs 105329, 105651):
      # they stay warnings, not errors.
      $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-error=restrict -Wno-error=stringop-overflow>)
  endif()
endfunction()

# Code that goes into a shared library must let it unload when its host
# unloads it: glibc keeps a library that defines a GNU-unique symbol (an
# inline variable or function-local static of a standard header, say)
# loaded for ever, so GCC is told not to make any.
function(pevo_unloadable target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endfunction()

# A shared library of the project: hidden symbols, one export macro that is
# dllexport while building it and dllimport for its users on Windows, and
# no symbol that would keep it from unloading.
#   pevo_shared_library(<name> EXPORT_MACRO <MACRO> SOURCES ...)
function(pevo_shared_library name)
  cmake_parse_arguments(ARG "" "EXPORT_MACRO" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_compile_definitions(${name} PRIVATE ${ARG_EXPORT_MACRO}_BUILDING)
  pevo_unloadable(${name})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/pevo>)
  pevo_warnings(${name})
endfunction()

# A test executable registered with CTest, one test case per GoogleTest test.
#   pevo_test(<name> SOURCES ... LIBS ... [CONCURRENCY_TESTS pattern ...])
# CONCURRENCY_TESTS names, as GoogleTest filter patterns ("Suite.*",
# "Suite.Test"), the tests that run threads against each other: they carry
# the CTest label "concurrency", which the ThreadSanitizer stage runs.
function(pevo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;CONCURRENCY_TESTS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  pevo_warnings(${name})
  # A cross build lists its tests when ctest runs, not while building, so
  # that the build never waits on the emulator.
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  else()
    set(discovery POST_BUILD)
  endif()
  set(discover DISCOVERY_TIMEOUT 120 DISCOVERY_MODE ${discovery})
  # Tests find the build's programs, and keep the tool's caches (search
  # indexes) inside the build tree instead of the user's cache directory.
  set(environment ENVIRONMENT "PEVO_TEST_BIN_DIR=${PROJECT_BINARY_DIR}/bin"
      ENVIRONMENT_MODIFICATION "PEVO_CACHE_DIR=set:${PROJECT_BINARY_DIR}/test-cache")
  if(ARG_CONCURRENCY_TESTS)
    list(JOIN ARG_CONCURRENCY_TESTS ":" concurrency)
    gtest_discover_tests(${name} ${discover} TEST_FILTER "-${concurrency}" PROPERTIES ${environment})
    gtest_discover_tests(${name} ${discover} TEST_FILTER "${concurrency}" PROPERTIES ${environment} LABELS concurrency)
  else()
    gtest_discover_tests(${name} ${discover} PROPERTIES ${environment})
  endif()
endfunction()
