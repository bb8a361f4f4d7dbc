# ncsim_add_tests(LABEL <label> LIBS <libs...> SOURCES <test files...> [GL] [TIMEOUT <seconds>]
#                 [PREFIX <prefix>])
# One test program per source file, so that a test file can be built and run
# on its own (`build-test/tests/<label>_<file> --gtest_filter=...`). Each
# program is one ctest entry named <prefix><file> (<label>.<file> without a
# prefix), so `ctest -L <label>` and `ctest -R <prefix>` pick them; it runs all
# its cases in one process and prints each case's result. TIMEOUT bounds the
# whole program. Test programs live in <build>/tests, not in the program
# folder. They get NCSIM_BIN_DIR (the program folder with its data) and
# NCSIM_SOURCE_DIR (for test fixtures kept in the tree).
#
# A test program whose libraries call con* names the controller that provides
# them in LIBS (controllor, or the logging fake fakecon_panel); the frame's
# static libraries take it from the program's NCSIM_CONTROLLER property, so
# that it is linked after them.

# The leak checker's suppressions for third-party libraries, compiled once and
# built into every test program and the tools that draw text.
set(NCSIM_LEAK_SUPPRESSIONS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/leak_check_suppressions.cpp)
add_library(ncsim_leak_suppressions OBJECT ${NCSIM_LEAK_SUPPRESSIONS_SOURCE})
set(NCSIM_LEAK_SUPPRESSIONS $<TARGET_OBJECTS:ncsim_leak_suppressions>)

# Every test program is position-independent code, as Qt asks of those that
# use it, so that all can share the one precompiled header.
set(NCSIM_TEST_COMPILE_OPTIONS -fPIC)

# The test framework's headers, precompiled once and shared by every test
# program (they cost more to parse than most test files themselves). The
# holder is compiled as the test programs are, or the compiler would refuse
# the shared header.
add_executable(ncsim_test_pch ${CMAKE_CURRENT_LIST_DIR}/test_pch_holder.cpp)
target_link_libraries(ncsim_test_pch PRIVATE GTest::gtest GTest::gmock)
target_compile_options(ncsim_test_pch PRIVATE ${NCSIM_TEST_COMPILE_OPTIONS})
target_precompile_headers(ncsim_test_pch PRIVATE
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream>
  <string> <string_view> <thread> <unordered_map> <vector>)
set_target_properties(ncsim_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# Link feature for a program that loads plug-ins: it provides the controller's
# con* to the modules it loads, so its controller stays linked even where the
# program itself calls none of it (the optimised toolchain links --as-needed).
# Use: LIBS $<LINK_LIBRARY:PLUGIN_HOST,controllor>.
set(CMAKE_LINK_LIBRARY_USING_PLUGIN_HOST
    "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_PLUGIN_HOST_SUPPORTED TRUE)

function(ncsim_add_tests)
  cmake_parse_arguments(T "GL" "LABEL;TIMEOUT;PREFIX" "LIBS;SOURCES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  set(controller "")
  foreach(candidate fakecon_panel controllor)
    if(candidate IN_LIST T_LIBS)
      set(controller ${candidate})
      break()
    endif()
  endforeach()
  foreach(src IN LISTS T_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    set(exe ${T_LABEL}_${name})
    add_executable(${exe} ${src} ${NCSIM_LEAK_SUPPRESSIONS})
    target_link_libraries(${exe} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${exe} PRIVATE
      NCSIM_BIN_DIR="${NCSIM_BIN_DIR}"
      NCSIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_compile_options(${exe} PRIVATE ${NCSIM_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${exe} REUSE_FROM ncsim_test_pch)
    set_target_properties(${exe} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      NCSIM_CONTROLLER "${controller}")
    add_dependencies(${exe} ncsim_data)
    if(T_GL)
      # The software GL driver renders on the calling thread and keeps no
      # shader cache: its worker threads and the cache's writer thread are
      # not instrumented (ThreadSanitizer reports their locking). The leak
      # checker of clang 14 still crashes now and then at the exit of a
      # process that had a GL display (its thread tracer faults), so the GL
      # tests and the programs they start check memory errors, not leaks.
      set(env ALSOFT_DRIVERS=null LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
              ASAN_OPTIONS=detect_leaks=0:abort_on_error=0)
    else()
      set(env QT_QPA_PLATFORM=offscreen ALSOFT_DRIVERS=null)
    endif()
    if(T_PREFIX)
      set(test_name ${T_PREFIX}${name})
    else()
      set(test_name ${T_LABEL}.${name})
    endif()
    add_test(NAME ${test_name}
             COMMAND ${CMAKE_COMMAND} -E env ${env} $<TARGET_FILE:${exe}>
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(${test_name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
  endforeach()
endfunction()

# Fuzz targets. With NCSIM_FUZZ (clang only) every library is built with
# coverage instrumentation, so that libFuzzer can steer its inputs.
if(NCSIM_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
    # Every libFuzzer program (scripts/fuzz builds this target).
    add_custom_target(ncsim_fuzzers)
  else()
    message(WARNING "NCSIM_FUZZ needs clang: only the corpus runners are built")
  endif()
endif()

# ncsim_add_fuzz_target(<name> LABEL <label> CORPUS <folder> LIBS <libs...>
#                       SOURCES <files...>)
# The sources define LLVMFuzzerTestOneInput (and may define
# LLVMFuzzerInitialize). They are built into:
#  - <name>_corpus, always: runs every file of the corpus folder through the
#    target once; a ctest test labelled <label> and "fuzz", so that the test
#    run replays every corpus under the sanitizers;
#  - <name> in <build>/fuzz, with NCSIM_FUZZ and clang: the libFuzzer program,
#    e.g. build/fuzz/<name> -max_total_time=600 <corpus folder>.
# Both get NCSIM_BIN_DIR and NCSIM_SOURCE_DIR as the tests do.
set(NCSIM_FUZZ_RUNNER_SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz_corpus_runner.cpp)
function(ncsim_add_fuzz_target name)
  cmake_parse_arguments(F "" "LABEL;CORPUS" "LIBS;SOURCES" ${ARGN})
  if(NOT F_LABEL OR NOT F_CORPUS OR NOT F_SOURCES)
    message(FATAL_ERROR "ncsim_add_fuzz_target(${name}): LABEL, CORPUS and SOURCES are required")
  endif()
  get_filename_component(corpus ${F_CORPUS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})

  add_library(${name}_harness OBJECT ${F_SOURCES})
  target_link_libraries(${name}_harness PUBLIC ${F_LIBS} Threads::Threads)
  target_compile_definitions(${name}_harness PRIVATE
    NCSIM_BIN_DIR="${NCSIM_BIN_DIR}"
    NCSIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

  add_executable(${name}_corpus ${NCSIM_FUZZ_RUNNER_SOURCE} $<TARGET_OBJECTS:${name}_harness>)
  target_link_libraries(${name}_corpus PRIVATE ${F_LIBS} Threads::Threads)
  set_target_properties(${name}_corpus PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name}_corpus ncsim_data)
  add_test(NAME ${name}_corpus COMMAND ${name}_corpus ${corpus}
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name}_corpus PROPERTIES
    LABELS "${F_LABEL};fuzz" ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ALSOFT_DRIVERS=null" TIMEOUT 300)

  if(NCSIM_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} $<TARGET_OBJECTS:${name}_harness>)
    target_link_libraries(${name} PRIVATE ${F_LIBS} Threads::Threads)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(${name} ncsim_data)
    add_dependencies(ncsim_fuzzers ${name})
    # scripts/fuzz reads which corpus seeds the program.
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus "${corpus}\n")
  endif()
endfunction()

# ncsim_picture_resources(<out-var> NAME <qrc name> FOLDER <dir> PREFIX <resource prefix>
#                         NUMBERS <n...> [SET <picgen set>] COMMENT <text>)
# Draws one picgen set into FOLDER at build time and compiles the pictures
# <n>.png in as the Qt resources "<PREFIX>/<n>"; <out-var> receives the
# generated sources to add to a target.
function(ncsim_picture_resources out_var)
  cmake_parse_arguments(P "" "NAME;FOLDER;PREFIX;SET;COMMENT" "NUMBERS" ${ARGN})
  set(files "")
  set(entries "")
  foreach(number IN LISTS P_NUMBERS)
    list(APPEND files ${P_FOLDER}/${number}.png)
    string(APPEND entries "    <file alias=\"${number}\">${P_FOLDER}/${number}.png</file>\n")
  endforeach()
  add_custom_command(OUTPUT ${files}
    COMMAND ${NCSIM_RUN_GENERATOR} $<TARGET_FILE:picgen> ${P_FOLDER} ${P_SET}
    DEPENDS picgen
    COMMENT "${P_COMMENT}"
    VERBATIM)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}.qrc
    CONTENT "<RCC>\n  <qresource prefix=\"${P_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
  qt6_add_resources(sources ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}.qrc)
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
