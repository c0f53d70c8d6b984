/*
 * Rewrites its own copy of the path: "misc/myImages/" gives "misc.myImages.".
 */
#include "common/folders.hpp"

#include <algorithm>

namespace common {

std::string getDotDir(std::string path) {
    std::replace(path.begin(), path.end(), '/', '.');
    return path;
}

}  // namespace common
