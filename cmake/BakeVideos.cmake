# Video rules: every assets/<path>/NAME.video.json bakes to build/assets/<path>/NAME.mp4. A source that names a
# `sound` gets the baked file of that name beside it (the sound rules make it from NAME.wav.sound.json) muxed in.
# The template and frame SVGs a video uses are parts of it (the picture rules leave them alone); its depfile makes a
# change to one of them re-bake the video.
#
# Expects QUILLOMER_ASSET_SOURCE_DIR, QUILLOMER_ASSET_BINARY_DIR and the target `quillomer-bake`; adds the target
# `videos`. Include it after the sound rules, in the same folder, so that a video waits for its sound.

set(_src ${QUILLOMER_ASSET_SOURCE_DIR})
set(_bin ${QUILLOMER_ASSET_BINARY_DIR})
set(_depfiles ${CMAKE_CURRENT_BINARY_DIR}/video-deps)

file(GLOB_RECURSE _videos CONFIGURE_DEPENDS RELATIVE ${_src} ${_src}/*.video.json)
set(_video_outputs)
foreach(_video IN LISTS _videos)
    if(NOT EXISTS ${_src}/${_video})
        continue()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_src}/${_video})
    cmake_path(GET _video PARENT_PATH _dir)
    string(REGEX REPLACE "\\.video\\.json$" "" _stem ${_video})
    set(_out ${_bin}/${_stem}.mp4)
    set(_depfile ${_depfiles}/${_stem}.d)
    set(_sound_args)
    set(_sound_deps)
    file(READ ${_src}/${_video} _json)
    string(JSON _sound ERROR_VARIABLE _error GET "${_json}" sound)
    if(NOT _error)
        set(_sound_file ${_bin}/${_dir}/${_sound})
        cmake_path(NORMAL_PATH _sound_file)
        set(_sound_args --sound ${_sound_file})
        set(_sound_deps ${_sound_file})
    endif()
    add_custom_command(
        OUTPUT ${_out}
        COMMAND quillomer-bake video ${_src}/${_video} ${_out} ${_sound_args} --depfile ${_depfile}
        DEPENDS ${_src}/${_video} quillomer-bake ${_sound_deps}
        DEPFILE ${_depfile}
        COMMENT "Baking assets/${_video}"
        VERBATIM)
    list(APPEND _video_outputs ${_out})
endforeach()

add_custom_target(videos DEPENDS ${_video_outputs})
