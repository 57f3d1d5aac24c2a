# What `make install` puts where, and the two facts the game binary takes from the build: its version and
# where an installed copy's data lies relative to the installed program.
#
# Both places are relative to the install prefix, so DESTDIR and --prefix move the whole tree and the game
# still finds its data from wherever its program lies.
set(SPINDREL_INSTALL_BINDIR "games" CACHE STRING "Where the program goes, relative to the prefix")
set(SPINDREL_INSTALL_DATADIR "share/games/spindrel" CACHE STRING "Where the data goes, relative to the prefix")
foreach(dir SPINDREL_INSTALL_BINDIR SPINDREL_INSTALL_DATADIR)
    if(IS_ABSOLUTE "${${dir}}")
        message(FATAL_ERROR "${dir} is relative to the install prefix; ${${dir}} is not")
    endif()
endforeach()
file(RELATIVE_PATH SPINDREL_DATA_FROM_PROGRAM /p/${SPINDREL_INSTALL_BINDIR} /p/${SPINDREL_INSTALL_DATADIR})

if(TARGET game)
    target_compile_definitions(game PRIVATE SPINDREL_VERSION="${SPINDREL_VERSION}"
                                            SPINDREL_INSTALLED_DATA="${SPINDREL_DATA_FROM_PROGRAM}")
    install(PROGRAMS $<TARGET_FILE:game> DESTINATION ${SPINDREL_INSTALL_BINDIR} RENAME spindrel)
endif()

# The data: the text files from the sources (the build's game folder may have been played in), the pack
# that mkdata made, and the default settings the player's own are seeded from. The widget gallery is the
# developers' alone.
install(FILES ${CMAKE_SOURCE_DIR}/data/game.ini DESTINATION ${SPINDREL_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${SPINDREL_INSTALL_DATADIR}/data
        PATTERN gallery EXCLUDE PATTERN game.ini EXCLUDE)
install(DIRECTORY ${SPINDREL_PACK_DIR}/data/ DESTINATION ${SPINDREL_INSTALL_DATADIR}/data
        FILES_MATCHING PATTERN *.tga PATTERN *.jpg PATTERN *.fh PATTERN *.wav PATTERN *.ogg
        PATTERN gallery EXCLUDE PATTERN pro EXCLUDE)

# The modder's guide and the sample mod (its text from the sources, its pictures from the pack), which a
# player plays with `spindrel --mod sample`.
install(FILES ${CMAKE_SOURCE_DIR}/docs/modding.md DESTINATION ${SPINDREL_INSTALL_DATADIR}/docs)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/mods/ DESTINATION ${SPINDREL_INSTALL_DATADIR}/mods)
install(DIRECTORY ${SPINDREL_PACK_DIR}/mods/ DESTINATION ${SPINDREL_INSTALL_DATADIR}/mods
        FILES_MATCHING PATTERN *.tga PATTERN *.jpg)

# What the desktop and the system's manuals look for.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/spindrel.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/invalid.spindrel.spindrel.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/spindrel.6 DESTINATION share/man/man6)
install(DIRECTORY ${SPINDREL_PACK_DIR}/icons/hicolor DESTINATION share/icons)

if(SPINDREL_TESTS)
    enable_testing()
    # The entry, metainfo and manual page validate and agree with the build.
    add_test(NAME packaging COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-packaging)
    # What ships calls no SDL function newer than the oldest SDL it runs with.
    if(TARGET game AND TARGET autorun)
        add_test(NAME oldest_sdl COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-sdl-floor ${SPINDREL_OLDEST_SDL}
                                         $<TARGET_FILE:game> $<TARGET_FILE:autorun>)
    endif()
endif()
