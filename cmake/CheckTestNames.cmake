cmake_minimum_required(VERSION 3.25)
# cmake -DCTEST=<ctest> -DBUILD_DIR=<build> -P CheckTestNames.cmake
# Fails when a discovered test name shows a row's bytes or value instead of
# its name ("GetParam() = 48-byte object <...>"), or ends in a bare row
# index, so that every ctest name can be read and run on its own.
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" -N OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${rc})")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
list(LENGTH lines count)
if(count LESS 2)
  message(FATAL_ERROR "ctest -N lists ${count} tests; the check would prove nothing")
endif()
set(bad)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(name MATCHES "-byte object|GetParam\\(\\)|TypeParam =" OR name MATCHES "/[0-9]+$")
    list(APPEND bad "${name}")
  endif()
endforeach()
if(bad)
  list(LENGTH bad nbad)
  list(SUBLIST bad 0 20 shown)
  list(JOIN shown "\n  " text)
  message(FATAL_ERROR "${nbad} of ${count} test names are not readable (give the rows a name generator; "
                      "gtest_discover_tests needs NO_PRETTY_VALUES):\n  ${text}")
endif()
message(STATUS "${count} test names, all readable")
