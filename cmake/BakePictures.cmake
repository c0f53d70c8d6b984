# Picture rules: every assets/<path>/NAME.svg bakes to build/assets/<path>/NAME.png and NAME-x05.png (NAME.jpg.svg to
# NAME.jpg and NAME-x05.jpg), and every NAME.sheet.json to NAME.png, NAME-x05.png, NAME.json and NAME-x05.json.
# One custom command per source, so Ninja bakes in parallel and only what changed. The SVGs that a sheet uses (its
# template and its literal frames) are parts of that sheet and are not baked on their own; a sheet's depfile makes
# a change to one of them re-bake the sheet.
#
# Expects QUILLOMER_ASSET_SOURCE_DIR, QUILLOMER_ASSET_BINARY_DIR and the target `quillomer-bake`; adds the target
# `pictures`.

set(_src ${QUILLOMER_ASSET_SOURCE_DIR})
set(_bin ${QUILLOMER_ASSET_BINARY_DIR})
set(_depfiles ${CMAKE_CURRENT_BINARY_DIR}/picture-deps)

file(GLOB_RECURSE _sheets CONFIGURE_DEPENDS RELATIVE ${_src} ${_src}/*.sheet.json)
file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS RELATIVE ${_src} ${_src}/*.svg)
# Videos (cmake/BakeVideos.cmake) draw their frames as sheets do, and own their SVGs in the same way.
file(GLOB_RECURSE _frame_videos CONFIGURE_DEPENDS RELATIVE ${_src} ${_src}/*.video.json)

# Which SVGs the sheets use is read here, so a sheet's change re-runs this file.
set(_sheet_parts)
foreach(_sheet IN LISTS _sheets _frame_videos)
    if(NOT EXISTS ${_src}/${_sheet})
        continue()  # removed while the glob ran
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_src}/${_sheet})
    file(READ ${_src}/${_sheet} _json)
    cmake_path(GET _sheet PARENT_PATH _dir)
    set(_parts)
    string(JSON _template ERROR_VARIABLE _error GET "${_json}" template)
    if(NOT _error)
        list(APPEND _parts ${_template})
    endif()
    string(JSON _count ERROR_VARIABLE _error LENGTH "${_json}" frames)
    if(NOT _error AND _count GREATER 0)
        math(EXPR _last "${_count} - 1")
        foreach(_i RANGE ${_last})
            string(JSON _frame_svg ERROR_VARIABLE _error GET "${_json}" frames ${_i} svg)
            if(NOT _error)
                list(APPEND _parts ${_frame_svg})
            endif()
        endforeach()
    endif()
    foreach(_part IN LISTS _parts)
        if(_dir)
            set(_part "${_dir}/${_part}")
        endif()
        cmake_path(NORMAL_PATH _part)
        list(APPEND _sheet_parts ${_part})
    endforeach()
endforeach()

set(_picture_outputs)

# Two sources that would bake to one file (NAME.svg beside a NAME.sheet.json that does not use it) are an error.
function(_quillomer_claim_output output source)
    get_property(_owner GLOBAL PROPERTY "QUILLOMER_BAKED_${output}")
    if(_owner)
        message(FATAL_ERROR "assets/${_owner} and assets/${source} both bake to ${output}: rename one of them.")
    endif()
    set_property(GLOBAL PROPERTY "QUILLOMER_BAKED_${output}" ${source})
endfunction()

foreach(_svg IN LISTS _svgs)
    if(_svg IN_LIST _sheet_parts)
        continue()
    endif()
    cmake_path(GET _svg PARENT_PATH _dir)
    cmake_path(GET _svg FILENAME _name)
    if(_name MATCHES "^(.+)\\.jpg\\.svg$")
        set(_stem ${CMAKE_MATCH_1})
        set(_ext jpg)
    else()
        string(REGEX REPLACE "\\.svg$" "" _stem ${_name})
        set(_ext png)
    endif()
    set(_out ${_bin}/${_dir}/${_stem}.${_ext})
    set(_half ${_bin}/${_dir}/${_stem}-x05.${_ext})
    _quillomer_claim_output(${_out} ${_svg})
    add_custom_command(
        OUTPUT ${_out} ${_half}
        COMMAND quillomer-bake svg ${_src}/${_svg} ${_out}
        DEPENDS ${_src}/${_svg} quillomer-bake
        COMMENT "Baking assets/${_svg}"
        VERBATIM)
    list(APPEND _picture_outputs ${_out} ${_half})
endforeach()

foreach(_sheet IN LISTS _sheets)
    string(REGEX REPLACE "\\.sheet\\.json$" "" _stem ${_sheet})
    set(_out ${_bin}/${_stem}.png)
    set(_depfile ${_depfiles}/${_stem}.d)
    _quillomer_claim_output(${_out} ${_sheet})
    add_custom_command(
        OUTPUT ${_out} ${_bin}/${_stem}-x05.png ${_bin}/${_stem}.json ${_bin}/${_stem}-x05.json
        COMMAND quillomer-bake sheet ${_src}/${_sheet} ${_out} --depfile ${_depfile}
        DEPENDS ${_src}/${_sheet} quillomer-bake
        DEPFILE ${_depfile}
        COMMENT "Baking assets/${_sheet}"
        VERBATIM)
    list(APPEND _picture_outputs ${_out} ${_bin}/${_stem}-x05.png ${_bin}/${_stem}.json ${_bin}/${_stem}-x05.json)
endforeach()

# A plain NAME.json (a particle description, say) is copied as it stands.
file(GLOB_RECURSE _plain_json CONFIGURE_DEPENDS RELATIVE ${_src} ${_src}/*.json)
foreach(_json IN LISTS _plain_json)
    get_filename_component(_json_name ${_json} NAME)
    if(NOT _json_name MATCHES "^[^.]+\\.json$")
        continue()
    endif()
    set(_out ${_bin}/${_json})
    _quillomer_claim_output(${_out} ${_json})
    add_custom_command(OUTPUT ${_out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_src}/${_json} ${_out}
                       DEPENDS ${_src}/${_json} COMMENT "Copying ${_json}" VERBATIM)
    list(APPEND _picture_outputs ${_out})
endforeach()

add_custom_target(pictures DEPENDS ${_picture_outputs})
