#pragma once

#include <stdexcept>
#include <string>

namespace quillomer::bake {

// Every failure of the bake is one of these; its message names the source file, so the build log tells the artist
// which picture to fix.
struct BakeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace quillomer::bake
