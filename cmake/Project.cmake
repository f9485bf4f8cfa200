# Shared helpers for the component folders.

# Where the shared corpus of real books lives (tests skip when it is absent).
set(ORB_SHARED_DIR "${CMAKE_SOURCE_DIR}/../shared" CACHE PATH "Shared corpus folder")

# The ThreadSanitizer build compiles only the binaries labelled "threaded".
add_custom_target(threaded_tests)

# orb_add_tests(<name> [LABELS l...] SOURCES s... LIBS l...)
# One GoogleTest binary per component, registered with CTest.
function(orb_add_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ORB_SHARED_DIR="${ORB_SHARED_DIR}"
    ORB_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ORB_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    if("threaded" IN_LIST T_LABELS)
      add_dependencies(threaded_tests ${name})
    endif()
  endif()
endfunction()

# orb_add_fuzzer(<name> SOURCES s... LIBS l...): built only with ORB_FUZZ (clang).
function(orb_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(ORB_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endif()
endfunction()
