include(GoogleTest)

# ncsim_add_tests(LABEL <label> LIBS <libs...> SOURCES <test files...> [GL])
# One test executable per source file, so that a test file can be built and run
# on its own. Test executables live in <build>/tests, not in the program folder.
# Tests get NCSIM_BIN_DIR (the program folder with its data) and
# NCSIM_SOURCE_DIR (for test fixtures kept in the tree).
function(ncsim_add_tests)
  cmake_parse_arguments(T "GL" "LABEL" "LIBS;SOURCES" ${ARGN})
  foreach(src IN LISTS T_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    set(exe ${T_LABEL}_${name})
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${exe} PRIVATE
      NCSIM_BIN_DIR="${NCSIM_BIN_DIR}"
      NCSIM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_dependencies(${exe} ncsim_data)
    if(T_GL)
      set(env "ALSOFT_DRIVERS=null")
    else()
      set(env "QT_QPA_PLATFORM=offscreen;ALSOFT_DRIVERS=null")
    endif()
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${env}" TIMEOUT 300)
  endforeach()
endfunction()
