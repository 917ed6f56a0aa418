# Where `cmake --install` puts the game below the prefix: the executable in bin/, its libraries
# in a private folder of lib/, its assets in share/brisola-kitchen/, and the desktop entry, icon,
# AppStream metadata and licence where desktops and software centres look for them. The
# executable finds its libraries and assets relative to itself, so the installed tree can move.
include(GNUInstallDirs)

set(GAME_ID org.brisolakitchen.BrisolaKitchen)
set(GAME_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/brisola-kitchen)
set(GAME_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/brisola-kitchen/assets)
# Relative to the installed executable (bin/ may be given as an absolute folder by a packager).
file(RELATIVE_PATH GAME_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${GAME_INSTALL_LIBDIR})
file(RELATIVE_PATH GAME_ASSETSDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${GAME_INSTALL_ASSETSDIR})

# Installs the executable, every game library (game_module) and the desktop files.
function(game_install)
  get_property(libraries GLOBAL PROPERTY GAME_LIBRARIES)
  install(TARGETS ${libraries} LIBRARY DESTINATION ${GAME_INSTALL_LIBDIR})
  install(TARGETS brisola_kitchen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${GAME_INSTALL_ASSETSDIR})

  set(desktop ${CMAKE_SOURCE_DIR}/app/desktop)
  configure_file(${desktop}/${GAME_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${GAME_ID}.metainfo.xml @ONLY)
  install(FILES ${desktop}/${GAME_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/${GAME_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/Icons/BrisolaKitchen.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${GAME_ID}.svg)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endfunction()
