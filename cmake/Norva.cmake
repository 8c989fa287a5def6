# Helpers shared by every folder's CMakeLists.txt.

# norva_library(<target> SOURCES ... [PUBLIC_LIBS ...] [LIBS ...])
# A folder's static library; position-independent so that the module libraries can link it.
# PUBLIC_LIBS are what the folder's headers include, and reach whatever includes them; LIBS are what
# only its sources use, so that, for example, Qt SQL stays inside the folder that runs the driver.
# A static library's LIBS still come along at link time: a program linking it repeats none of them.
function(norva_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
endfunction()

# norva_tests(<target> SOURCES ... [LIBS ...])
# A folder's one GoogleTest executable, registered with CTest. Qt widgets run offscreen. Every test
# program links the shared test support of testing/.
# NORVA_TEST_DATA is the folder's tests/data (called from the folder or from its tests/).
function(norva_tests target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests$")
    set(data_dir ${CMAKE_CURRENT_SOURCE_DIR}/data)
  else()
    set(data_dir ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} norva_testing GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE NORVA_TEST_DATA="${data_dir}")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION LC_ALL=set:C.UTF-8)
endfunction()

# norva_screen_tests(<target> SOURCES ... [LIBS ...])
# A folder's GoogleTest executable of the tests that need a real X server (the production modal
# host, window activation). Labelled "screen"; they share the display, so they run one at a time,
# and skip when no display answers (scripts/test.sh runs them under xvfb-run).
function(norva_screen_tests target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} norva_testing Qt6::Test GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS screen RESOURCE_LOCK xserver ENVIRONMENT QT_QPA_PLATFORM=xcb)
endfunction()

# norva_module(<target> OUTPUT <name> SOURCES ... [LIBS ...])
# A module library loaded by the host. Symbols are hidden; only the extern "C" entry points marked
# NORVA_EXPORT leave the library, and nothing of the static libraries it links is re-exported.
function(norva_module target)
  cmake_parse_arguments(ARG "" "OUTPUT" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT} PREFIX "lib")
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/module.map)
endfunction()
