#pragma once

#include <string>
#include <vector>

#include "code_animations/clip_kit.hpp"
#include "code_animations/skate_board.hpp"

// The riding clips: the riding pose on the board, and the root that follows the board.
namespace code_animations {

// Standing bent-kneed on the board: the leg types' riding offsets suit this pose.
inline Pose ridingPose() {
    Pose p = restPose();
    p.root(restCharX, -41, 0).body(26, -3).neck(0).head(0);
    p.arm(1, 38, 13, 0).arm(2, -58, -22, -2).arm(3, 20, 36, 0).arm(4, -43, -26, 10);
    p.leg(1, 32, -60, 29).leg(2, 21, 58, -37).leg(3, 24, -58, 34).leg(4, 24, 58, -35);
    p.ears(0, 0).iris(1, -1, 1).iris(2, 1, 1);
    return p;
}

// The board's points moved by an offset.
inline std::vector<Point> shifted(std::string_view text, int by) {
    std::vector<Point> pts = outline(text);
    for (auto& q : pts) q.value += by;
    return pts;
}

// The root on the board: x always, y and the turn unless the clip leaves the board for a while.
inline void followBoard(Motion& m, std::string_view clip, bool withHeight = true) {
    const BoardTable b = boardTable(clip);
    m.path(Ch::rootX, shifted(b.x, rootFromBoardX));
    if (withHeight) {
        m.path(Ch::rootY, shifted(b.y, rootFromBoardY));
        m.path(Ch::rootRot, outline(b.rot));
    }
}

inline ClipProperties skateProperties() { return {}; }

}  // namespace code_animations
