/*
 * Turns the board's keyframe texts for a clip into one pose per frame. getBoardCoord picks a
 * table, a length and frame spans through shapeOf, lets Motion work out the three paths over the
 * whole clip, then copies out only the frames inside the spans.
 */
#include "code_interactions/skate/board_poses.hpp"

#include <string>
#include <utility>
#include <vector>

#include "code_animations/skate_board.hpp"
#include "creature/clip_authoring.hpp"

namespace code_interactions::skate {
namespace {

using creature::authoring::Ch;

// The jump-off is the one clip the creature leaves the board in, so its board flies on its own.
constexpr code_animations::BoardTable jumpOffBoard{
    "787 at 1..12, 715 at 13, 480 at 18 linear, 105 at 24 linear, -85 at 28, -188 at 30",
    "-74 at 1..12, -108 at 13, -219 at 18, -327 at 24, -192 at 28, -140 at 30",
    "0 at 1..12, 3 at 13, 12 at 18, -5 at 24, -7 at 28, 0 at 30"};

struct Shape {
    code_animations::BoardTable table;
    int length;
    // Both ends are included and must stay within 1 to length, as getBoardCoord indexes the value
    // lists with these frames unchecked.
    std::vector<std::pair<int, int>> spans;  // the frames with entries
};

Shape shapeOf(std::string_view clip) {
    if (clip == "skate_jumpOn") return {code_animations::boardTable(clip), 45, {{1, 1}, {26, 45}}};
    if (clip == "skate_jump") return {code_animations::boardTable(clip), 34, {{1, 1}, {11, 34}}};
    // Frames 2 to 12 get no entry; frame 13 becomes x 715, y -108, rot 3.
    if (clip == "skate_jumpOff") return {jumpOffBoard, 30, {{1, 1}, {13, 30}}};
    if (clip == "skate_roll") return {code_animations::boardTable(clip), 95, {{1, 1}, {11, 19}, {21, 95}}};
    if (clip == "skate_trick2" || clip == "skate_trick1") return {code_animations::boardTable(clip), 110, {{1, 110}}};
    return {code_animations::boardTable("skate_idle"), 110, {{1, 110}}};
}

}  // namespace

BoardPoseTable getBoardCoord(std::string_view clip) {
    const Shape s = shapeOf(clip);
    // The creature's root channels serve here as plain x, y and rotation tracks for the board.
    creature::authoring::Motion m(s.length);
    m.path(Ch::rootX, s.table.x).path(Ch::rootY, s.table.y).path(Ch::rootRot, s.table.rot);
    const std::vector<int> xs = *m.values(Ch::rootX);
    const std::vector<int> ys = *m.values(Ch::rootY);
    const std::vector<int> rots = *m.values(Ch::rootRot);
    BoardPoseTable out;
    for (const auto& [from, to] : s.spans)
        for (int f = from; f <= to; ++f) out[f] = {xs[f], ys[f], rots[f]};  // values() keeps frame f at [f]
    return out;
}

}  // namespace code_interactions::skate
