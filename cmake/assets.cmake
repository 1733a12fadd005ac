# The game looks for its files in share/vandrell beside or above the program, so the build folder
# is laid out like an installation.
set(share ${PROJECT_BINARY_DIR}/share/vandrell)
file(MAKE_DIRECTORY ${share}/fonts)
foreach(folder shaders sprites)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${folder} ${share}/${folder} SYMBOLIC)
endforeach()

foreach(font RobotoCondensed-Regular RobotoCondensed-Bold RobotoCondensed-BoldItalic)
    find_file(FONT_${font} ${font}.ttf REQUIRED PATH_SUFFIXES share/fonts/truetype/roboto/unhinted)
    file(COPY ${FONT_${font}} DESTINATION ${share}/fonts)
endforeach()
