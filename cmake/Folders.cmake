# trenvik_unity(<target> <sources...> [OFF] [SEPARATE <sources compiled on their own...>])
#
# Compiles the target's sources in batches of about TRENVIK_UNITY_BATCH files (one translation unit
# per batch), which parses the shared headers and emits their inline code once per batch instead of
# once per file. A file's batch follows from a hash of its name and the folder's batch count, which
# only changes when the folder's size doubles: adding a file never moves other files between
# batches, so a name clash between two files shows up for whoever brings the files together.
function(trenvik_unity target)
  cmake_parse_arguments(U "OFF" "" "SEPARATE" ${ARGN})
  if(U_OFF OR NOT TRENVIK_UNITY)
    return()
  endif()
  set(sources ${U_UNPARSED_ARGUMENTS})
  list(LENGTH sources count)
  math(EXPR wanted "(${count} + ${TRENVIK_UNITY_BATCH} - 1) / ${TRENVIK_UNITY_BATCH}")
  set(batches 1)
  while(batches LESS wanted)
    math(EXPR batches "${batches} * 2")
  endwhile()
  set(separate)
  foreach(file ${U_SEPARATE})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND separate ${file})
  endforeach()
  foreach(file ${sources})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(file IN_LIST separate)
      continue()
    endif()
    get_filename_component(name ${file} NAME)
    string(MD5 hash ${name})
    string(SUBSTRING ${hash} 0 7 hash)
    math(EXPR batch "0x${hash} % ${batches}")
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${target}_${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes the sources a batch includes for headers and warns that a class deriving from a type
  # of the file's anonymous namespace may break the one-definition rule; in one batch it cannot.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# trenvik_batch(<target> <name> <sources...>): compiles sources the folder keeps out of its batches
# (SEPARATE: their headers clash with the other files') as one batch of their own, for files that
# can share with each other (one component family's each). Paths are relative to the folder.
function(trenvik_batch target name)
  if(NOT TRENVIK_UNITY OR NOT TARGET ${target})
    return()
  endif()
  set_source_files_properties(${ARGN} PROPERTIES UNITY_GROUP ${target}_${name})
endfunction()

# trenvik_test_code_checks(<target>): under the sanitizers, test code leaves out UBSan's dynamic-type
# and object-size checks, which double a test batch's compile (docs/building.md): what the tests call
# in the libraries keeps them, and AddressSanitizer still watches every access of the test's own.
# It does so through calls rather than checks written out at each access: the same checks, in a
# fifth less compile, and the tests' own code is little of what a run executes.
function(trenvik_test_code_checks target)
  if(TRENVIK_SANITIZE AND NOT TRENVIK_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=vptr,object-size)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE --param=asan-instrumentation-with-call-threshold=0)
    endif()
  endif()
endfunction()

# trenvik_folder(<target> DEPS <targets...> [LIBS <external libs...>] [NO_UNITY]
#                [SEPARATE <sources...>] [TEST_SHARES <n>] [TESTS_IN_SANITIZER_BUILD_ONLY])
#
# Builds the sources of the current folder (*.cpp, not tests/) into the static library <target>,
# and the sources of its tests/ sub-folder into one GoogleTest binary <target>_tests run by ctest.
# Sources are globbed so that adding a file needs no edit here. NO_UNITY compiles every file of the
# folder on its own; SEPARATE names the files (relative to the folder) that are. TEST_SHARES runs
# the binary as n ctest entries <target>_share_<i>, each a share of its cases (GoogleTest's own
# sharding), so that a parallel ctest spreads a long binary over the cores and each entry stays far
# from its limit. TESTS_IN_SANITIZER_BUILD_ONLY builds and runs the tests only in the sanitizer build
# (docs/building.md says which folders and why); the library is built in both.
function(trenvik_folder target)
  cmake_parse_arguments(F "NO_UNITY;TESTS_IN_SANITIZER_BUILD_ONLY" "MODULES;TEST_SHARES" "DEPS;LIBS;TEST_LIBS;SEPARATE" ${ARGN})
  set(tests_wanted ${TRENVIK_TESTS})
  if(F_TESTS_IN_SANITIZER_BUILD_ONLY AND NOT TRENVIK_SANITIZE)
    set(tests_wanted OFF)
  endif()
  set(unity SEPARATE ${F_SEPARATE})
  if(F_NO_UNITY)
    set(unity OFF)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  list(FILTER sources EXCLUDE REGEX "/testing/")
  # A sub-folder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB subdirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(sub ${subdirs})
    if(IS_DIRECTORY ${sub} AND EXISTS ${sub}/CMakeLists.txt)
      list(FILTER sources EXCLUDE REGEX "^${sub}/")
    endif()
  endforeach()
  if(NOT sources)
    message(STATUS "${target}: no sources yet, skipped")
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${F_DEPS} ${F_LIBS})
  trenvik_unity(${target} ${sources} ${unity})

  # Test-support code (fixtures shared by test binaries of other folders) lives in testing/.
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(support AND TRENVIK_TESTS)
    add_library(${target}_testing STATIC ${support})
    target_link_libraries(${target}_testing PUBLIC ${target} GTest::gtest)
    trenvik_unity(${target}_testing ${support} ${unity})
    trenvik_test_code_checks(${target}_testing)
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests AND tests_wanted)
    add_executable(${target}_tests ${tests} ${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp)
    trenvik_unity(${target}_tests ${tests} ${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp ${unity})
    target_link_libraries(${target}_tests PRIVATE ${target} ${F_TEST_LIBS} GTest::gtest)
    trenvik_test_code_checks(${target}_tests)
    # The test main runs the start-up of the folder's modules (and of those it uses) first.
    target_compile_definitions(${target}_tests PRIVATE TRENVIK_REGISTER_MODULES=${F_MODULES})
    if(support)
      target_link_libraries(${target}_tests PRIVATE ${target}_testing)
    endif()
    target_compile_definitions(${target}_tests PRIVATE
      TRENVIK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      TRENVIK_SOURCE_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources"
      TRENVIK_TEST_FONTS_CONF="${TRENVIK_TEST_FONTS_CONF}")
    # A regression that hangs fails within minutes instead of holding CI for its whole limit.
    if(F_TEST_SHARES)
      set(entries)
      math(EXPR last "${F_TEST_SHARES} - 1")
      foreach(share RANGE 0 ${last})
        add_test(NAME ${target}_share_${share} COMMAND ${target}_tests --gtest_brief=1)
        set_tests_properties(${target}_share_${share} PROPERTIES TIMEOUT 600 ENVIRONMENT
          "TRENVIK_HEADLESS=1;GTEST_TOTAL_SHARDS=${F_TEST_SHARES};GTEST_SHARD_INDEX=${share}")
        list(APPEND entries ${target}_share_${share})
      endforeach()
    else()
      add_test(NAME ${target} COMMAND ${target}_tests --gtest_brief=1)
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "TRENVIK_HEADLESS=1" TIMEOUT 600)
      set(entries ${target})
    endif()
    set_property(GLOBAL PROPERTY TRENVIK_TEST_ENTRIES_${target} ${entries})
  endif()
endfunction()

# trenvik_leave_out(<target> <gtest pattern>): the folder's own ctest entries (one, or its shares)
# leave out the cases Pattern matches, which an entry of their own runs.
function(trenvik_leave_out target pattern)
  get_property(entries GLOBAL PROPERTY TRENVIK_TEST_ENTRIES_${target})
  foreach(entry ${entries})
    set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${pattern}")
  endforeach()
endfunction()

# trenvik_tests_apart(<target> <name> <gtest pattern> <seconds>): the cases of a folder's test binary
# that take long (a large database on the virtual X server) become their own ctest entry
# <target>_<name> with a limit of their own; the folder's own entries leave them out.
function(trenvik_tests_apart target name pattern seconds)
  if(NOT TARGET ${target}_tests)
    return()
  endif()
  trenvik_leave_out(${target} ${pattern})
  add_test(NAME ${target}_${name} COMMAND ${target}_tests --gtest_brief=1 --gtest_filter=${pattern})
  set_tests_properties(${target}_${name} PROPERTIES ENVIRONMENT "TRENVIK_HEADLESS=1" TIMEOUT ${seconds})
endfunction()
