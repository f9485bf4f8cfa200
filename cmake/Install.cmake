# What `cmake --install` puts under the prefix, and the Debian package CPack
# makes of it (`cpack -G DEB` in the build folder).
#
#   bin/vorandel, bin/orbaline          the programs
#   <libdir>/orbaline/                  libvox.so with vox.ini, the seven
#                                       language modules (<code>.syn) and
#                                       libvox_espeak.so they load through
#                                       $ORIGIN, and liblame_enc.so
#   share/vorandel/vorandel.ini         the converter's first settings file:
#                                       where the two libraries are
#   share/orbaline/                     the program's resource tree
#
# An installed program's folder is read-only: on first start the program
# copies share/<program> into $XDG_DATA_HOME/<program> and works there.
include(GNUInstallDirs)

set(ORB_INSTALL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/orbaline)

install(TARGETS vorandel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orbaline)
  install(TARGETS orbaline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(TARGETS vox vox_espeak lame_enc LIBRARY DESTINATION ${ORB_INSTALL_LIBRARY_DIR})
# The language modules: the targets of engines/espeak that make a .syn file.
get_property(orb_espeak_targets DIRECTORY ${CMAKE_SOURCE_DIR}/engines/espeak
  PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS orb_espeak_targets)
  get_target_property(suffix ${target} SUFFIX)
  if(suffix STREQUAL ".syn")
    install(TARGETS ${target} LIBRARY DESTINATION ${ORB_INSTALL_LIBRARY_DIR})
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/speech/config/vox.ini DESTINATION ${ORB_INSTALL_LIBRARY_DIR})

# The settings file names the libraries by the prefix they end up under,
# known only when installing (a staging DESTDIR is not part of it).
install(CODE "
  set(lib \"\${CMAKE_INSTALL_PREFIX}/${ORB_INSTALL_LIBRARY_DIR}\")
  if(IS_ABSOLUTE \"${ORB_INSTALL_LIBRARY_DIR}\")
    set(lib \"${ORB_INSTALL_LIBRARY_DIR}\")
  endif()
  set(ini \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/vorandel/vorandel.ini\")
  message(STATUS \"Installing: \${ini}\")
  file(WRITE \"\${ini}\" \"VOXDLL=\${lib}/libvox.so\\nMP3DLL=\${lib}/liblame_enc.so\\n\")
")

if(EXISTS ${CMAKE_SOURCE_DIR}/app/resources)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/app/resources/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/orbaline)
endif()

# The Debian package. Library dependencies come from the binaries
# (dpkg-shlibdeps, told where the private libraries are); the programs the
# tool set starts, and the plug-ins it plays sound through, are named here.
set(CPACK_PACKAGE_NAME orbaline)
set(CPACK_PACKAGE_VENDOR "Orbaline")
set(CPACK_PACKAGE_CONTACT "Orbaline developers <orbaline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Audio books, DAISY, text and Braille tools for blind and low-vision readers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY orbaline)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
  "${CMAKE_BINARY_DIR}/bin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity")
if(TARGET orbaline)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "lame, unzip, unar, poppler-utils, \
gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity, sound-theme-freedesktop")
endif()
include(CPack)
