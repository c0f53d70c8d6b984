#pragma once

#include <memory>
#include <string>

namespace platform {
class Group;
class Image;
class ImageSheet;
class Sprite;
class Stage;
}  // namespace platform

// The elephant's sheet (the puppet's pieces and its trunk) and the running hen's sheet, both in the
// elephant's folder. Each call cuts a new sheet; what it returns is at full content size at either
// image size.
namespace code_interactions::elephant {

// The sheet `name` ("trunk_sp" or "elephantChicken") of `dir` at the active image size.
std::shared_ptr<const platform::ImageSheet> loadSheet(platform::Stage& stage, const std::string& dir,
                                                      const std::string& name);

// The trunk's sheet frames: two trumpeting poses, then the trunk at rest.
inline constexpr int trunkBlowFrame1 = 1, trunkBlowFrame2 = 2, trunkRestFrame = 3;
inline constexpr int bodyFrame = 5;

// One piece of the puppet: "angry_eyes", "body", "cute_eyes", "farlegs", "frontlegs" or "smile";
// any other type gives the first trunk pose.
platform::Image* createFrames(platform::Stage& stage, platform::Group* parent, const std::string& dir,
                              const std::string& type);
// The trunk: "init" rests on the resting pose; "loopTrunk" swaps the two trumpeting poses a frame
// each for 11 passes, then reports "ended".
platform::Sprite* createTrunkSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir);
// The running hen: "run_part1" (startle and leap), "run_part2" and "run_part3" (the run), each
// passing once and reporting "ended"; played one after the other they take about a second.
platform::Sprite* createChickenSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir);

}  // namespace code_interactions::elephant
