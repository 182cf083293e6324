# Helpers every layer uses to declare its libraries' include folders, its tests, benchmarks and
# fuzz targets.
#
#   corvanta_expose(TARGET FOLDER)   -> TARGET and whatever links it see FOLDER (as "FOLDER/...")
#                                       and no other part of the source tree
#
#   corvanta_test(NAME [PICTURES] SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l])
#       -> every case is a ctest case except the gallery's scenes: a suite named ...Gallery only
#          draws pictures for `./corvanta gallery`, which finds them through
#          <build>/test_programs.txt; PICTURES marks a program whose cases also write pictures
#          (matched with references), which the gallery runs whole
#   corvanta_bench(NAME SOURCES ... LIBS ...)       -> <build>/bench/NAME, run by ./corvanta bench
#   corvanta_fuzz(NAME SOURCES ... LIBS ... [SECONDS n] [CORPUS dir])   (clang build: the `fuzzers` target)
#       -> built only when CORVANTA_FUZZ is on; a ctest case runs it for a bounded time

# Each exposed folder gets its own include root under the build tree holding only a link to that
# folder, so a library sees the headers of exactly the libraries it links.
function(corvanta_expose target folder)
  string(REPLACE "/" "_" tag "${folder}")
  set(root "${CMAKE_BINARY_DIR}/include/${tag}")
  if(NOT IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}")
    message(FATAL_ERROR "corvanta_expose(${target}): no folder ${folder}")
  endif()
  if(NOT EXISTS "${root}/${folder}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

function(corvanta_test name)
  cmake_parse_arguments(T "PICTURES" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT CORVANTA_TESTS OR CORVANTA_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${T_LABELS}"
                       WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} TEST_FILTER "-*Gallery.*")
  if(T_PICTURES)
    set_property(GLOBAL APPEND PROPERTY CORVANTA_TEST_PROGRAMS "$<TARGET_FILE:${name}> pictures")
  else()
    set_property(GLOBAL APPEND PROPERTY CORVANTA_TEST_PROGRAMS "$<TARGET_FILE:${name}>")
  endif()
endfunction()

function(corvanta_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT CORVANTA_BENCHMARKS OR CORVANTA_FUZZ)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

function(corvanta_fuzz name)
  cmake_parse_arguments(F "" "SECONDS;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT CORVANTA_FUZZ)
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY CORVANTA_FUZZ_TARGETS ${name})
  set(corpus_args "")
  if(F_CORPUS)
    set(corpus_args ${F_CORPUS})
  endif()
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=4096 ${corpus_args})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endfunction()
