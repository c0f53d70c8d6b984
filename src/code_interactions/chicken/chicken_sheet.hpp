#pragma once

#include <optional>
#include <string>

namespace platform {
class Group;
class Image;
class Sprite;
class Stage;
}  // namespace platform

// The hen's sheet: the hen in all its sequences, and the egg whole and in its eight shell pieces.
// Everything it makes is at full content size under either image size.
namespace code_interactions::chicken {

// The hen facing left, with the sequences "walk" (repeats, reporting each pass as "loop"),
// "stand_up", "look_up_down", "stand_down", "run_part1", "run_part2" (each plays once and reports
// "ended") and "run_part3" (the run, repeating). It shows the first walking frame, not playing.
platform::Sprite* createSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir);

// One image of the egg: shell piece `num` (1 to 8), centred on the piece, or the whole egg.
struct EggPieceParams {
    std::string dir;
    std::optional<int> num;
    bool whole = false;
};
platform::Image* createEggPieces(platform::Stage& stage, platform::Group* parent, const EggPieceParams& p);

// How long one pass of each sequence takes, in ms.
inline constexpr double walkPassMs = 600;
inline constexpr double runPart1Ms = 600;

}  // namespace code_interactions::chicken
