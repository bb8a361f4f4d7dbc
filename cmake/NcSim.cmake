include(GoogleTest)

# ncsim_add_tests(LABEL <label> LIBS <libs...> SOURCES <test files...> [GL] [TIMEOUT <seconds>]
#                 [PREFIX <prefix>])
# PREFIX goes before each discovered test's name (for `ctest -R <prefix>`).
# One test executable per source file, so that a test file can be built and run
# on its own. Test executables live in <build>/tests, not in the program folder.
# Tests get NCSIM_BIN_DIR (the program folder with its data) and
# NCSIM_SOURCE_DIR (for test fixtures kept in the tree).
# The leak checker's suppressions for third-party libraries, built into every
# test program.
set(NCSIM_LEAK_SUPPRESSIONS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/leak_check_suppressions.cpp)
function(ncsim_add_tests)
  cmake_parse_arguments(T "GL" "LABEL;TIMEOUT;PREFIX" "LIBS;SOURCES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  foreach(src IN LISTS T_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    set(exe ${T_LABEL}_${name})
    add_executable(${exe} ${src} ${NCSIM_LEAK_SUPPRESSIONS_SOURCE})
    target_link_libraries(${exe} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${exe} PRIVATE
      NCSIM_BIN_DIR="${NCSIM_BIN_DIR}"
      NCSIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_dependencies(${exe} ncsim_data)
    if(T_GL)
      # The software GL driver renders on the calling thread: its own worker
      # threads are not instrumented (ThreadSanitizer reports their locking)
      # and, still running at exit, can crash the leak checker.
      set(env "ALSOFT_DRIVERS=null;LP_NUM_THREADS=0")
    else()
      set(env "QT_QPA_PLATFORM=offscreen;ALSOFT_DRIVERS=null")
    endif()
    # The environment goes through env(1): a list in the discovered tests'
    # ENVIRONMENT property would keep only its first entry.
    set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR "env;${env}")
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      TEST_PREFIX "${T_PREFIX}"
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
  endforeach()
endfunction()

# Fuzz targets. With NCSIM_FUZZ (clang only) every library is built with
# coverage instrumentation, so that libFuzzer can steer its inputs.
if(NCSIM_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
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
