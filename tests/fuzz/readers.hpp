#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// One file reader of the game, run on the bytes of one file as a start of the app meets it, with the checks that
// hold whatever the bytes: what it answers is the fault it found, empty when none. A crash or a sanitizer report is a
// fault too. The fuzz targets and the test of the found inputs run the same readers.
struct Reader {
    std::string_view name;  // the folder of its seeds and of its found inputs
    std::string (*read)(std::string_view data);
};

std::span<const Reader> readers();

}  // namespace fuzz
