# Shared build settings and helpers for every target of the game.

add_library(hs_warnings INTERFACE)
target_compile_options(hs_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Werror)
if(HS_SANITIZE)
  target_compile_options(hs_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(hs_warnings INTERFACE -fsanitize=address,undefined)
  # Code that would hide blocks from the sanitizer's allocator asks for this (kept_blocks.h).
  target_compile_definitions(hs_warnings INTERFACE HS_ADDRESS_SANITIZER)
endif()

if(HS_FUZZ)
  # Everything is built for coverage-guided fuzzing with the address and undefined-behaviour
  # sanitizers; the fuzz targets link libFuzzer itself (tests/fuzz).
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HS_FUZZ needs clang (scripts/fuzz configures clang 16)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(HS_ADDRESS_SANITIZER)
endif()

# The content folder the programs and tests load by default.
set(HS_CONTENT_DIR "${PROJECT_SOURCE_DIR}/content")

# Every test keeps its files in this build's own temporary folder (TMPDIR, which
# std::filesystem::temp_directory_path follows), so two checkouts or two builds testing at
# once on one machine never share a test's folder.
set(HS_TEST_TMPDIR "${CMAKE_BINARY_DIR}/test-tmp")
file(MAKE_DIRECTORY "${HS_TEST_TMPDIR}")
function(hs_test_tmpdir name)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TMPDIR=${HS_TEST_TMPDIR}")
endfunction()

# hs_add_test(NAME LABEL label SOURCES ... LIBS ...): one GoogleTest executable run by ctest,
# labelled with its subsystem, started in the source folder so content/ paths resolve.
function(hs_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main hs_warnings)
  target_compile_definitions(${name} PRIVATE HS_CONTENT_DIR="${HS_CONTENT_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}")
  hs_test_tmpdir(${name})
endfunction()

find_package(GTest)
