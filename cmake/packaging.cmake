# What `make install` puts in place and what the Debian package holds: the
# program, its manual page, its bash completion, the README with the
# copyright and the package's changelog, and the practice game's screen
# files for a sysop to copy.
include(GNUInstallDirs)

# Who answers for the package: Debian's own DEBFULLNAME and DEBEMAIL when
# they are set, as for any package a sysop builds, or -DVYK_PACKAGE_MAINTAINER.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(vyk_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(vyk_default_maintainer "VYK Maintainers <maintainers@vyk.example.org>")
endif()
set(VYK_PACKAGE_MAINTAINER "${vyk_default_maintainer}" CACHE STRING "The Maintainer of the Debian package: Name <address>")
set(VYK_PACKAGE_RELEASE 1 CACHE STRING "The Debian revision of the package")

set(vyk_package_files ${CMAKE_CURRENT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${vyk_package_files})

# The changelog's one entry carries the build's date (SOURCE_DATE_EPOCH
# where it is set, for a reproducible package).
string(TIMESTAMP VYK_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(VYK_PACKAGE_VERSION "${PROJECT_VERSION}-${VYK_PACKAGE_RELEASE}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/doc/debian/changelog.in ${vyk_package_files}/changelog.Debian @ONLY)

# Debian wants both compressed the most, without a name or a time inside.
find_program(VYK_GZIP gzip REQUIRED)
foreach(pair "changelog.Debian|${vyk_package_files}/changelog.Debian" "vyk.1|${CMAKE_CURRENT_SOURCE_DIR}/doc/vyk.1")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  add_custom_command(OUTPUT ${vyk_package_files}/${name}.gz
                     COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${VYK_GZIP} ${source} ${vyk_package_files}/${name}.gz
                     DEPENDS ${source} VERBATIM)
  list(APPEND vyk_compressed ${vyk_package_files}/${name}.gz)
endforeach()
# The bash completion, printed by the program from its command table (through
# the emulator when cross-compiling, as every step that runs the program).
add_custom_command(OUTPUT ${vyk_package_files}/vyk.bash-completion
                   COMMAND sh -c "\"$@\" completion bash > \"$0\"" ${vyk_package_files}/vyk.bash-completion
                           ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:vyk>
                   DEPENDS vyk VERBATIM)
add_custom_target(package_files ALL DEPENDS ${vyk_compressed} ${vyk_package_files}/vyk.bash-completion)

# The practice game's screen files, as `vyk sample` writes them.
set(vyk_practice ${CMAKE_CURRENT_BINARY_DIR}/practice)
add_custom_command(OUTPUT ${vyk_practice}/VYK.ANS
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${vyk_practice}
                   COMMAND vyk sample -q ${vyk_practice}
                   DEPENDS vyk VERBATIM)
add_custom_target(practice_screens ALL DEPENDS ${vyk_practice}/VYK.ANS)

install(TARGETS vyk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${vyk_package_files}/vyk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${vyk_package_files}/vyk.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME vyk)
install(FILES README.md doc/debian/copyright ${vyk_package_files}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${vyk_practice}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vyk FILES_MATCHING PATTERN "*.ANS" PATTERN "game" EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vyk)
set(CPACK_PACKAGE_CONTACT "${VYK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VYK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VYK_PACKAGE_RELEASE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor for the data files of the door game VORN 3.26a")
set(CPACK_PACKAGE_DESCRIPTION "VYK lets the operator of a bulletin-board system change the player accounts,
the monsters, the texts inside the game program and the area text files
of a copy of the door game VORN 3.26a without a hex editor, in any
terminal of at least 80x25, locally or over SSH. Every save writes only
what changed, after keeping a copy of the file it changes.
.
vyk export and vyk import read and write the same data as JSON, for
scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
