# Sound rules: every assets/<path>/NAME.sound.json bakes to build/assets/<path>/NAME.mp3, and NAME.wav.sound.json to
# NAME.wav. One custom command per recipe, so Ninja bakes in parallel and only what changed; a recipe's depfile
# names the score it plays, so a change to the score re-bakes that recipe alone.
#
# Expects QUILLOMER_ASSET_SOURCE_DIR and QUILLOMER_ASSET_BINARY_DIR (set by assets/CMakeLists.txt) and the target
# `quillomer-bake-sound`; adds the target `sounds`, and `sound-sheets`, which draws a spectrogram sheet of each
# family into build/sheets/sound/ for looking at what cannot be heard.

if(NOT DEFINED QUILLOMER_ASSET_SOURCE_DIR)
    set(QUILLOMER_ASSET_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets)
    set(QUILLOMER_ASSET_BINARY_DIR ${CMAKE_BINARY_DIR}/assets)
endif()
set(_src ${QUILLOMER_ASSET_SOURCE_DIR})
set(_bin ${QUILLOMER_ASSET_BINARY_DIR})
set(_depfiles ${CMAKE_CURRENT_BINARY_DIR}/sound-deps)
file(MAKE_DIRECTORY ${_depfiles})

file(GLOB_RECURSE _recipes CONFIGURE_DEPENDS RELATIVE ${_src} ${_src}/*.sound.json)
list(SORT _recipes)

set(_sound_outputs)
set(_families)
foreach(_recipe IN LISTS _recipes)
    cmake_path(GET _recipe PARENT_PATH _dir)
    cmake_path(GET _recipe FILENAME _name)
    if(_name MATCHES "^(.+)\\.wav\\.sound\\.json$")
        set(_stem ${CMAKE_MATCH_1})
        set(_ext wav)
    else()
        string(REGEX REPLACE "\\.sound\\.json$" "" _stem ${_name})
        set(_ext mp3)
    endif()
    set(_out ${_bin}/${_dir}/${_stem}.${_ext})
    string(REPLACE "/" "_" _depname "${_dir}/${_stem}")
    set(_depfile ${_depfiles}/${_depname}.d)
    add_custom_command(
        OUTPUT ${_out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_bin}/${_dir}
        COMMAND quillomer-bake-sound ${_src}/${_recipe} ${_out} ${_depfile}
        DEPENDS ${_src}/${_recipe} quillomer-bake-sound
        DEPFILE ${_depfile}
        COMMENT "Baking assets/${_recipe}"
        VERBATIM)
    list(APPEND _sound_outputs ${_out})

    # A sheet shows one family: a voice's takes (look1 to look18 of one type), a body part's mutation sounds, the
    # one-shot effects of a folder, or a single piece of music.
    string(REGEX REPLACE "_?[0-9]+$" "" _family ${_stem})
    if(EXISTS ${_src}/${_dir}/${_stem}.abc)
        set(_key "${_dir}-${_stem}")
    elseif(_dir MATCHES "voices|mutationSounds")
        set(_key "${_dir}-${_family}")
    else()
        set(_key "${_dir}-effects")
    endif()
    string(REPLACE "/" "-" _key "${_key}")
    if(NOT _key IN_LIST _families)
        list(APPEND _families ${_key})
        set(_family_files_${_key})
    endif()
    list(APPEND _family_files_${_key} ${_out})
endforeach()

add_custom_target(sounds DEPENDS ${_sound_outputs})

find_program(SOX_PROGRAM sox)
if(SOX_PROGRAM)
    set(_sheets ${CMAKE_BINARY_DIR}/sheets/sound)
    set(_sheet_outputs)
    foreach(_key IN LISTS _families)
        set(_png ${_sheets}/${_key}.png)
        add_custom_command(
            OUTPUT ${_png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_sheets}
            COMMAND ${SOX_PROGRAM} ${_family_files_${_key}} -n remix - rate 22050
                    spectrogram -X 120 -y 385 -z 75 -t ${_key} -o ${_png}
            DEPENDS ${_family_files_${_key}}
            COMMENT "Drawing the sound sheet ${_key}"
            VERBATIM)
        list(APPEND _sheet_outputs ${_png})
    endforeach()
    add_custom_target(sound-sheets DEPENDS ${_sheet_outputs})
endif()
