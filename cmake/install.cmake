# The game finds its files from where its program lies, so an installation may be moved.
install(TARGETS vandrell vandrell-server RUNTIME DESTINATION bin)
install(DIRECTORY assets/shaders assets/sprites ${PROJECT_BINARY_DIR}/share/vandrell/fonts
        DESTINATION share/vandrell)
install(FILES assets/vandrell.desktop DESTINATION share/applications)
install(FILES assets/sprites/Icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME vandrell.svg)
