# Installation and the Debian package (cpack -G DEB).
#
# The programs get a folder of their own, /opt/lumivex, because the viewer
# reads the project database ZEK.ini beside itself: an administrator puts a
# database there, or users choose one with "Manuell suchen". /usr/bin holds
# links into it; the menu entry, icon, metainfo, manual pages and documents
# go where Debian keeps them. Install destinations are relative to the
# prefix "/" (the package's root), so that cpack and
# `cmake --install build --prefix /` (or DESTDIR=... with it) agree.
#
# The demo project database that the build writes into bin/ is not
# installed: a first start shows the selection without projects, and
# `lumivex-demo ~/Lumivex-Demo` writes a database for a first look.

set(LUMIVEX_PROGRAM_DIR opt/lumivex)
set(LUMIVEX_APP_ID org.lumivex.Lumivex)
set(pkg_src ${PROJECT_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS lumivex lumivex-cli lumivex-demo RUNTIME DESTINATION ${LUMIVEX_PROGRAM_DIR})

# Qt's German texts of its own dialogs, in translations/ beside the viewer
# (qt_translations.cpp looks there first), so that the package needs no
# translation package of Qt's.
set(qt_translations)
if(TARGET Qt6::qtpaths)
  get_target_property(qtpaths Qt6::qtpaths LOCATION)
  execute_process(COMMAND ${qtpaths} --query QT_INSTALL_TRANSLATIONS
                  OUTPUT_VARIABLE qt_translations OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
find_file(LUMIVEX_QTBASE_DE_QM qtbase_de.qm PATHS ${qt_translations} /usr/share/qt6/translations NO_DEFAULT_PATH)
if(LUMIVEX_QTBASE_DE_QM)
  install(FILES ${LUMIVEX_QTBASE_DE_QM} DESTINATION ${LUMIVEX_PROGRAM_DIR}/translations)
else()
  message(WARNING "qtbase_de.qm not found (Debian package qt6-translations-l10n): "
                  "the installed viewer's Qt dialogs will speak English")
endif()

# /usr/bin/<program> -> /opt/lumivex/<program>, absolute: the two lie in
# different top-level folders.
foreach(program lumivex lumivex-cli lumivex-demo)
  install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    string(REGEX REPLACE \"/+$\" \"\" prefix \"\${prefix}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${prefix}/usr/bin\")
    file(CREATE_LINK \"\${prefix}/${LUMIVEX_PROGRAM_DIR}/${program}\"
         \"\$ENV{DESTDIR}\${prefix}/usr/bin/${program}\" SYMBOLIC)
    message(STATUS \"Link: \$ENV{DESTDIR}\${prefix}/usr/bin/${program}\")")
endforeach()

install(FILES ${pkg_src}/${LUMIVEX_APP_ID}.desktop DESTINATION usr/share/applications)
install(FILES ${pkg_src}/${LUMIVEX_APP_ID}.svg DESTINATION usr/share/icons/hicolor/scalable/apps)
foreach(n 16 22 24 32 48 64 128 256)
  install(FILES ${pkg_src}/icons/${n}x${n}/${LUMIVEX_APP_ID}.png DESTINATION usr/share/icons/hicolor/${n}x${n}/apps)
endforeach()
# The system-wide settings, every line commented out: a conffile that an
# administrator edits to name the shared database (database=PATH).
install(FILES ${pkg_src}/lumivex.conf DESTINATION etc/lumivex)
configure_file(${pkg_src}/${LUMIVEX_APP_ID}.metainfo.xml.in ${pkg_out}/${LUMIVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${pkg_out}/${LUMIVEX_APP_ID}.metainfo.xml DESTINATION usr/share/metainfo)

# Documents: copyright, the changelog compressed as Debian wants it.
add_custom_command(OUTPUT ${pkg_out}/changelog.gz
  COMMAND gzip -9nc ${pkg_src}/changelog > ${pkg_out}/changelog.gz
  DEPENDS ${pkg_src}/changelog VERBATIM)
install(FILES ${pkg_src}/copyright ${pkg_out}/changelog.gz DESTINATION usr/share/doc/lumivex)
install(FILES ${pkg_src}/lintian-overrides DESTINATION usr/share/lintian/overrides RENAME lumivex)

# Manual pages from the programs' own --help and --version (help2man).
# Not in a sanitizer build, whose programs' reports at exit would fail it.
find_program(HELP2MAN help2man)
set(package_files ${pkg_out}/changelog.gz)
if(HELP2MAN AND NOT LUMIVEX_SANITIZE)
  foreach(entry "lumivex|the viewer for the minute data of environmental monitoring stations"
                "lumivex-cli|command-line companion of the Lumivex viewer"
                "lumivex-demo|write the demo project database of the Lumivex viewer")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 description)
    set(commands OFF)
    if(program STREQUAL "lumivex-cli")
      set(commands ON)
    endif()
    add_custom_command(OUTPUT ${pkg_out}/man/${program}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg_out}/man
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
              "-DDESCRIPTION=${description}" "-DSOURCE=Lumivex ${PROJECT_VERSION}"
              -DOUT=${pkg_out}/man/${program}.1.gz -DCOMMANDS=${commands} -DHELP2MAN=${HELP2MAN}
              -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
      COMMENT "Manual page ${program}(1)" VERBATIM)
    list(APPEND package_files ${pkg_out}/man/${program}.1.gz)
    install(FILES ${pkg_out}/man/${program}.1.gz DESTINATION usr/share/man/man1)
  endforeach()
elseif(NOT HELP2MAN)
  message(STATUS "help2man not found: no manual pages (scripts/install-deps.sh installs it)")
endif()
add_custom_target(package_files ALL DEPENDS ${package_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Lumivex developers <lumivex@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # lumivex_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the minute data of environmental monitoring stations")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lumivex shows the minute values of environmental monitoring stations (wind
speed and direction, dust and other channels) as a line diagram or a value
list, averaged over 1, 5, 10, 15 or 60 minutes or a day; compares them with
limit values, prints diagrams, value lists and batches of diagrams, and
recomputes derived wind and dust channels with a new correction factor.
The program speaks German.
.
The package holds the viewer lumivex, the command-line companion
lumivex-cli and the demo database writer lumivex-demo.")
# Libraries from the programs' links (dpkg-shlibdeps, Debian's dpkg-dev);
# the fonts by hand: the diagrams use DejaVu Sans, the list printer asks for
# Arial, which fontconfig maps to Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
# Printing goes through a CUPS daemon; PDF files need none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups")
# The settings file in /etc is the administrator's: dpkg keeps their edits.
file(WRITE ${pkg_out}/conffiles "/etc/lumivex/lumivex.conf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${pkg_out}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
