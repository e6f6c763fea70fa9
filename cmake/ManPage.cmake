# cmake -DPROGRAM=<path> -DNAME=<program name> -DDESCRIPTION=<one line>
#       -DSOURCE=<"Lumivex 0.9.0"> -DOUT=<page.1.gz> [-DCOMMANDS=ON]
#       -DHELP2MAN=<path> -P ManPage.cmake
# Writes the manual page of a program from its own --help and --version
# through help2man, compressed as Debian wants it (gzip -9n). With COMMANDS,
# the program is lumivex-cli: every command of its list gets a subsection
# with the text of `lumivex-cli COMMAND --help`.
get_filename_component(work "${OUT}" DIRECTORY)
set(include_file "${work}/${NAME}.h2m")
set(page "${work}/${NAME}.1")

# Roff text of a help output: literal lines, backslashes and leading dots or
# apostrophes escaped.
function(roff_literal text out_var)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out_var} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

set(extra "[SEE ALSO]\n")
if(NAME STREQUAL "lumivex-cli")
  string(APPEND extra ".BR lumivex (1),\n.BR lumivex-demo (1)\n")
else()
  string(APPEND extra ".BR lumivex-cli (1)\n")
endif()

if(COMMANDS)
  execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE top RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed: ${rc}")
  endif()
  # The names under "Commands:" up to the blank line.
  string(REGEX MATCH "Commands:\n(([ ]+[^\n]*\n)+)" _ "${top}")
  string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" names "\n${CMAKE_MATCH_1}")
  set(sections "[COMMANDS]\n")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    execute_process(COMMAND "${PROGRAM}" ${name} --help OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      # A command registered without its help text: the page goes without
      # it, and the test CliHelp.EveryCommandAnswersHelpWithOptionsItAccepts
      # fails, rather than the whole build.
      message(WARNING "${PROGRAM} ${name} --help failed (${rc}): no section for it")
      continue()
    endif()
    roff_literal("${text}" body)
    string(APPEND sections ".SS ${name}\n${body}")
  endforeach()
  string(PREPEND extra "${sections}")
endif()
file(WRITE "${include_file}" "${extra}")

execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 --manual=Lumivex "--source=${SOURCE}"
          "--name=${DESCRIPTION}" "--include=${include_file}" "--output=${page}" "${PROGRAM}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man ${PROGRAM} failed: ${rc}")
endif()
execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip ${page} failed: ${rc}")
endif()
