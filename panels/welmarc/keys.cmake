# welmarc_keys: the Welmarc soft keys, key faces, MDI keypad and PC keyboard
# as window-free code that the system window drives (src/softkeys,
# src/keypad). Position-independent, so that it can go into the module.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
file(GLOB_RECURSE WELMARC_KEYS_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/softkeys/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/keypad/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/panel/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/notify/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/mdi/*.cpp)
add_library(welmarc_keys STATIC ${WELMARC_KEYS_SOURCES})
set_target_properties(welmarc_keys PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(welmarc_keys PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(welmarc_keys PUBLIC panelframe platform Qt6::Widgets)

# `ctest -L panels -R 'welmarc_softkeys|welmarc_keypad'`.
# The machine keys, notifications, external codes and MDI words:
# `ctest -L panels -R 'welmarc_panel|welmarc_notify|welmarc_external|welmarc_mdi'`.
foreach(keys_test IN ITEMS welmarc_softkeys welmarc_keypad welmarc_panel welmarc_notify welmarc_external
                           welmarc_mdi)
  ncsim_add_tests(LABEL panels PREFIX "${keys_test}." LIBS welmarc_keys fakecon_panel ncsim_testing
                  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/${keys_test}_test.cpp)
endforeach()
