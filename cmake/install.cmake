# What `cmake --install` lays out: the programs in bin/, the game's data in share/vesk/ (the data
# folders of the build's game folder, never what a run writes there: saves, settings, replays,
# snapshots), and what the desktop needs to list the game: its entry, its software-centre page, its
# icons and its manual pages. The installed game reads its data from <bin>/../share/vesk and writes
# the player's files in the user's own folders.
include(GNUInstallDirs)

# Installing and packaging take the build as it is and never build: `cmake --install` never did, and
# cpack then does not run make in a build folder that tests may be using.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# One reverse-DNS id names the desktop entry, the software-centre page and the icon.
set(VESK_APP_ID io.github.vesk.Vesk)
set(VESK_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/vesk)

install(TARGETS vesk vesk-config vesk-dungeon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET vesk-server)
  install(TARGETS vesk-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The data folders the asset builder makes; files are installed readable by all, writable by none
# but their owner.
install(DIRECTORY ${VESK_GAME_DIR}/vesk ${VESK_GAME_DIR}/veskbgm ${VESK_GAME_DIR}/skin
        DESTINATION ${VESK_DATA_DESTINATION}
        PATTERN "*.part" EXCLUDE)
install(DIRECTORY ${VESK_DESKTOP_DIR}/screenshots DESTINATION ${VESK_DATA_DESTINATION} FILES_MATCHING
        PATTERN "*.png")

install(FILES ${CMAKE_SOURCE_DIR}/dist/${VESK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${VESK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VESK_ICON_SIZES)
  install(FILES ${VESK_DESKTOP_DIR}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VESK_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/man/vesk.6 ${CMAKE_SOURCE_DIR}/dist/man/vesk-config.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
