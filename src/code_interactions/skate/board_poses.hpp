#pragma once

#include <map>
#include <string_view>

// Where the skateboard lies on each frame of a riding clip, so that it stays under the creature's
// feet: a sparse table by clip frame; a frame without an entry leaves the board where it is.
namespace code_interactions::skate {

struct BoardPose {
    int x = 0;
    int y = 0;
    int rot = 0;
    friend bool operator==(const BoardPose&, const BoardPose&) = default;
};

using BoardPoseTable = std::map<int, BoardPose>;

// A fresh table for the clip; any name it does not know gets the riding idle's.
BoardPoseTable getBoardCoord(std::string_view clip);

}  // namespace code_interactions::skate
