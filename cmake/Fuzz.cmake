# QUILLOMER_FUZZ: the whole tree built for libFuzzer (clang only), so that the fuzz targets of tests/fuzz/ see the
# coverage of the readers they drive. Use a build folder of its own, without the bake:
#
#   CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DQUILLOMER_FUZZ=ON -DQUILLOMER_BAKE=OFF \
#       -DQUILLOMER_ASSETS_DIR=$PWD/build/assets
#   ninja -C build-fuzz fuzz
option(QUILLOMER_FUZZ "Build the fuzz targets of the file readers with libFuzzer (clang only)" OFF)
if(QUILLOMER_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUILLOMER_FUZZ wants clang 16 (CC=clang-16 CXX=clang++-16 in a fresh build folder)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
    # The warnings of clang differ from those of g++, which the default build holds to; here they only inform.
    set_property(TARGET quillomer_warnings APPEND PROPERTY INTERFACE_COMPILE_OPTIONS -Wno-error)
endif()
