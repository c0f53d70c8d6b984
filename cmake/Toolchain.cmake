# Compiler cache, fast linker, warnings as errors, sanitizers.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()

# Debug sections are kept compressed in objects and programs: the test programs each link the whole game, and their
# debug info would otherwise take several gigabytes.
add_compile_options(-gz)
add_link_options(-gz)

# Every target of ours links this for its warnings.
add_library(quillomer_warnings INTERFACE)
target_compile_options(quillomer_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# g++ 12 reports "maybe uninitialized" falsely for moved std::variant and std::optional members at -O2 and above;
# the sanitizer build and the tests catch real uses of uninitialised values.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(quillomer_warnings INTERFACE -Wno-maybe-uninitialized)
endif()

if(QUILLOMER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
