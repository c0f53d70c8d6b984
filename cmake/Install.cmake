# What `cmake --install` puts under the prefix, and the Debian package that CPack makes of it:
#
#   bin/quillomer                            the game, which finds the rest relative to itself
#   lib/quillomer/libquillomer_video.so      the video decoder the game loads when a video plays
#   share/quillomer/assets/                  the baked assets
#   share/applications/, share/metainfo/     the desktop entry and the software centre's data
#   share/icons/hicolor/                     the icon, as SVG and baked to PNG sizes
#   share/doc/quillomer/                     the licences of the fonts and the sound font it carries
#
# The driver and the developer tools are not installed. Expects the targets `quillomer` and `assets`.

include(GNUInstallDirs)

set(QUILLOMER_APP_ID org.quillomer.Quillomer)
set(_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(_docs ${CMAKE_INSTALL_DATADIR}/doc/quillomer)
# The sound font that the music is rendered with (see tools/bake/sound/).
set(QUILLOMER_SOUND_FONT_PACKAGE fluid-soundfont-gm)

install(TARGETS quillomer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUILLOMER_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillomer/assets)

install(FILES ${_packaging}/${QUILLOMER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/${QUILLOMER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the drawing itself for scalable themes, and PNG sizes baked from it.
install(FILES ${_packaging}/quillomer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${QUILLOMER_APP_ID}.svg)
find_program(QUILLOMER_RSVG_CONVERT rsvg-convert)
if(QUILLOMER_RSVG_CONVERT)
    set(_icon_outputs)
    foreach(_size 48 64 128 256)
        set(_png ${CMAKE_BINARY_DIR}/icons/${_size}/${QUILLOMER_APP_ID}.png)
        add_custom_command(
            OUTPUT ${_png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}
            COMMAND ${QUILLOMER_RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${_packaging}/quillomer.svg
            DEPENDS ${_packaging}/quillomer.svg
            COMMENT "Baking the ${_size} px icon"
            VERBATIM)
        list(APPEND _icon_outputs ${_png})
        install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
    endforeach()
    add_custom_target(icons ALL DEPENDS ${_icon_outputs})
else()
    message(STATUS "rsvg-convert not found (librsvg2-bin): only the SVG icon is installed")
endif()

# Licences. The fonts' lie among the baked assets, copied there by the font bake; the sound font's is taken from
# its package.
install(FILES ${_packaging}/copyright DESTINATION ${_docs})
install(DIRECTORY ${QUILLOMER_ASSETS_DIR}/fonts/ DESTINATION ${_docs}/fonts FILES_MATCHING PATTERN "*.copyright")
set(_sound_font_licence /usr/share/doc/${QUILLOMER_SOUND_FONT_PACKAGE}/copyright)
if(EXISTS ${_sound_font_licence})
    install(FILES ${_sound_font_licence} DESTINATION ${_docs}/sounds RENAME ${QUILLOMER_SOUND_FONT_PACKAGE}.copyright)
else()
    message(WARNING "The licence of ${QUILLOMER_SOUND_FONT_PACKAGE} is missing: install the package (see packages.txt)")
endif()

# The Debian package: one package, the game, its libraries found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillomer)
set(CPACK_PACKAGE_VENDOR "The Quillomer team")
set(CPACK_PACKAGE_CONTACT "The Quillomer team <team@quillomer.org>")
set(CPACK_PACKAGE_VERSION 1.4.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "creature-making toy for small children")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A child of three to six fits blocks of DNA into their places and a creature grows from them, part by part; then "
    "it plays with its creature and keeps it in a gallery of 42. Nothing to read, no network unless a publisher sets "
    "its hosts.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quillomer)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Drawing goes through EGL and GLES; without a GPU driver of its own the machine needs Mesa's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 4)
include(CPack)
