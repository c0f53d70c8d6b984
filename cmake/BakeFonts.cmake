# The free faces that stand in for the fonts the game's tables name, copied with their licences into
# build/assets/fonts/, and fonts.json, which maps each name the game uses to its faces: one for Latin text and one for
# each of Japanese, Korean and Chinese, which the text engine picks by language.
#
# Expects QUILLOMER_ASSET_BINARY_DIR; adds the target `fonts`.

set(_fonts_bin ${QUILLOMER_ASSET_BINARY_DIR}/fonts)

# file name, Debian package, folder under /usr/share/fonts
set(_faces
    "Quicksand-Regular.ttf|fonts-quicksand|truetype/quicksand"
    "Quicksand-Bold.ttf|fonts-quicksand|truetype/quicksand"
    "MTLmr3m.ttf|fonts-motoya-l-maruberi|truetype/motoya-l-maruberi"
    "NanumGothic.ttf|fonts-nanum|truetype/nanum"
    "NanumGothicBold.ttf|fonts-nanum|truetype/nanum"
    "wqy-microhei.ttc|fonts-wqy-microhei|truetype/wqy")

set(_font_outputs)
set(_font_packages)
foreach(_face IN LISTS _faces)
    string(REPLACE "|" ";" _face ${_face})
    list(GET _face 0 _file)
    list(GET _face 1 _package)
    list(GET _face 2 _folder)
    find_file(QUILLOMER_FONT_${_file} ${_file} PATHS /usr/share/fonts PATH_SUFFIXES ${_folder} NO_DEFAULT_PATH)
    if(NOT QUILLOMER_FONT_${_file})
        message(FATAL_ERROR "The font ${_file} is missing: install the package ${_package} (see packages.txt).")
    endif()
    add_custom_command(
        OUTPUT ${_fonts_bin}/${_file}
        COMMAND ${CMAKE_COMMAND} -E copy ${QUILLOMER_FONT_${_file}} ${_fonts_bin}/${_file}
        DEPENDS ${QUILLOMER_FONT_${_file}}
        COMMENT "Copying the font ${_file}"
        VERBATIM)
    list(APPEND _font_outputs ${_fonts_bin}/${_file})
    list(APPEND _font_packages ${_package})
endforeach()

list(REMOVE_DUPLICATES _font_packages)
foreach(_package IN LISTS _font_packages)
    set(_licence /usr/share/doc/${_package}/copyright)
    if(NOT EXISTS ${_licence})
        message(FATAL_ERROR "The licence of ${_package} is missing: reinstall the package ${_package}.")
    endif()
    add_custom_command(
        OUTPUT ${_fonts_bin}/${_package}.copyright
        COMMAND ${CMAKE_COMMAND} -E copy ${_licence} ${_fonts_bin}/${_package}.copyright
        DEPENDS ${_licence}
        COMMENT "Copying the licence of ${_package}"
        VERBATIM)
    list(APPEND _font_outputs ${_fonts_bin}/${_package}.copyright)
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/fonts.json CONTENT [[{
  "Arial":       {"latin": "Quicksand-Regular.ttf", "ja": "MTLmr3m.ttf", "ko": "NanumGothic.ttf", "zh": "wqy-microhei.ttc"},
  "Arial Bold":  {"latin": "Quicksand-Bold.ttf", "ja": "MTLmr3m.ttf", "ko": "NanumGothicBold.ttf", "zh": "wqy-microhei.ttc"},
  "Arial Black": {"latin": "Quicksand-Bold.ttf", "ja": "MTLmr3m.ttf", "ko": "NanumGothicBold.ttf", "zh": "wqy-microhei.ttc"},
  "system":      {"latin": "Quicksand-Regular.ttf", "ja": "MTLmr3m.ttf", "ko": "NanumGothic.ttf", "zh": "wqy-microhei.ttc"}
}
]] @ONLY)

add_custom_command(
    OUTPUT ${_fonts_bin}/fonts.json
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/fonts.json ${_fonts_bin}/fonts.json
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/fonts.json
    COMMENT "Writing the font table"
    VERBATIM)
list(APPEND _font_outputs ${_fonts_bin}/fonts.json)

add_custom_target(fonts DEPENDS ${_font_outputs})
