# lumivex_library(<target> DEPS <libs...>)
# A library from every .cpp of the current folder; its headers are included
# as "<folder>/<file>.h" from src/.
function(lumivex_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A layer whose code has not been written yet still links.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${sources} "namespace lumivex {}\n")
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# lumivex_test(<name> MAIN gui|widgets DEPS <libs...>)
# One test binary from every *_test.cpp of the current folder, registered with CTest.
function(lumivex_test name)
  cmake_parse_arguments(ARG "" "MAIN" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_MAIN)
    set(ARG_MAIN gui)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} lumivex_test_${ARG_MAIN}_main GTest::gtest)
  target_compile_definitions(${name} PRIVATE LUMIVEX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             LUMIVEX_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# lumivex_benchmarks(DEPS <libs...>): one benchmark binary per *_bench.cpp.
function(lumivex_benchmarks)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(src ${sources})
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${stem} ${src})
    target_link_libraries(${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  endforeach()
endfunction()

# lumivex_no_widgets_check(NAME <test> MODE loaded|needed RULE <text>
#                          LIBS <libs...> TESTS <their test binaries...>)
# Registers a CTest test that fails when a library or one of the test
# binaries would use Qt Widgets (cmake/CheckNoWidgets.cmake; MODE loaded reads
# the loader's listing, needed the libraries a program names itself). A
# library's link closure shows in a probe program that links it alone; probes
# and test binaries keep every library of their link line (--no-as-needed),
# so a Widgets library that is linked but not yet used shows as well.
function(lumivex_no_widgets_check)
  cmake_parse_arguments(ARG "" "NAME;MODE;RULE" "LIBS;TESTS" ${ARGN})
  if(ARG_MODE STREQUAL "loaded")
    find_program(LUMIVEX_LDD ldd)
    set(tool ${LUMIVEX_LDD})
  else()
    find_program(LUMIVEX_READELF readelf)
    set(tool ${LUMIVEX_READELF})
  endif()
  if(NOT tool OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    message(STATUS "${ARG_NAME} needs ldd and readelf on Linux; not registered")
    return()
  endif()
  set(programs)
  foreach(lib ${ARG_LIBS})
    set(probe ${lib}_link_probe)
    add_executable(${probe} ${PROJECT_SOURCE_DIR}/cmake/link_probe.cpp)
    target_link_libraries(${probe} PRIVATE ${lib})
    target_link_options(${probe} PRIVATE LINKER:--no-as-needed)
    set_target_properties(${probe} PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_probes)
    list(APPEND programs $<TARGET_FILE:${probe}>)
  endforeach()
  foreach(test ${ARG_TESTS})
    if(NOT TARGET ${test})
      message(FATAL_ERROR "${ARG_NAME}: no test target ${test}")
    endif()
    target_link_options(${test} PRIVATE LINKER:--no-as-needed)
    list(APPEND programs $<TARGET_FILE:${test}>)
  endforeach()
  add_test(NAME ${ARG_NAME}
           COMMAND ${CMAKE_COMMAND} -DMODE=${ARG_MODE} -DTOOL=${tool} "-DRULE=${ARG_RULE}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckNoWidgets.cmake -- ${programs})
endfunction()
