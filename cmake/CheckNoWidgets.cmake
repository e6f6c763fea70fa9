cmake_minimum_required(VERSION 3.25)
# cmake -DMODE=loaded -DTOOL=<ldd> -DRULE=<text> -P CheckNoWidgets.cmake -- <program>...
# cmake -DMODE=needed -DTOOL=<readelf> -DRULE=<text> -P CheckNoWidgets.cmake -- <program>...
# Fails when a program would use Qt Widgets.
#   loaded: the loader's listing (ldd), so Widgets brought in through another
#           library counts too (Qt PrintSupport needs Widgets);
#   needed: the libraries the program names itself (readelf -d), that is
#           Widgets on its link line or a Widgets symbol in its code. For the
#           printing layer, whose PrintSupport loads Widgets at run time
#           whatever its users do.
# Each program must show Qt Core, so that a listing that shows nothing cannot
# pass.
if(MODE STREQUAL "loaded")
  set(tool_args)
  set(core_pattern "libQt6Core")
elseif(MODE STREQUAL "needed")
  set(tool_args -d)
  set(core_pattern "NEEDED[^\n]*libQt6Core")
else()
  message(FATAL_ERROR "MODE must be loaded or needed, not '${MODE}'")
endif()
set(programs)
set(seen_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(seen_dashes)
    list(APPEND programs "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(seen_dashes TRUE)
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no programs to check")
endif()

set(failures)
foreach(program IN LISTS programs)
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "${program} does not exist; build it first")
  endif()
  execute_process(COMMAND "${TOOL}" ${tool_args} "${program}" OUTPUT_VARIABLE listing ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${tool_args} ${program} failed (${rc}): ${err}")
  endif()
  if(NOT listing MATCHES "${core_pattern}")
    message(FATAL_ERROR "${program}: the listing shows no Qt Core, so the check would prove nothing:\n${listing}")
  endif()
  string(REGEX MATCHALL "libQt6[A-Za-z]+" qt_libs "${listing}")
  list(REMOVE_DUPLICATES qt_libs)
  get_filename_component(name "${program}" NAME)
  list(JOIN qt_libs ", " qt_text)
  message(STATUS "${name}: ${qt_text}")
  if("libQt6Widgets" IN_LIST qt_libs)
    list(APPEND failures "${name} (${qt_text})")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${RULE}; these use it (${MODE}):\n  ${text}")
endif()
