/*
 * Builds the elephant's pictures and sprites from two sheets that share one load path: a sheet and
 * its description are looked up under the stage's image suffix, cut into frames and handed to a
 * new image or sprite, which is then scaled to make up for half-size pictures. Nothing is kept
 * here between calls, so a puppet of several pieces asks for its sheet again for each piece.
 */
#include "code_interactions/elephant/elephant_sheets.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace code_interactions::elephant {
namespace {

// Pieces by type, from sheet frame 4 on.
constexpr std::array<std::string_view, 6> pieceTypes{"angry_eyes", "body",      "cute_eyes",
                                                     "farlegs",    "frontlegs", "smile"};
// The order of pieceTypes follows the sheet's frames, so a name's index plus this gives its frame:
// "body" is index 1, hence frame 5, the same as bodyFrame in the header.
constexpr int firstPieceFrame = 4;
constexpr double framesPerSecond = 30;

// Under the half-size pictures everything is drawn at twice its pixels' size.
template <typename T>
T* fullSize(platform::Stage& stage, T* object) {
    if (stage.imageSuffix() == "-x05") object->setScale(2);
    return object;
}

}  // namespace

std::shared_ptr<const platform::ImageSheet> loadSheet(platform::Stage& stage, const std::string& dir,
                                                      const std::string& name) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    const std::string stem = dir + name;
    // A description that cannot be read leaves this empty, and the sheet is then loaded with a
    // default one instead of failing here.
    std::optional<platform::SheetDescription> frames =
        platform::readSheetDescription(textures, textures.withSuffix(stem + ".json", suffix));
    return platform::ImageSheet::load(textures, textures.withSuffix(stem + ".png", suffix),
                                      std::move(frames).value_or(platform::SheetDescription{}));
}

platform::Image* createFrames(platform::Stage& stage, platform::Group* parent, const std::string& dir,
                              const std::string& type) {
    int frame = trunkBlowFrame1;
    for (std::size_t i = 0; i < pieceTypes.size(); ++i)
        if (pieceTypes[i] == type) frame = firstPieceFrame + static_cast<int>(i);
    return fullSize(stage, stage.create<platform::Image>(parent, loadSheet(stage, dir, "trunk_sp"), frame));
}

platform::Sprite* createTrunkSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    // Neither sequence is given a time; two pictures over 11 passes make 22 pictures before the
    // trunk reports its end.
    std::vector<platform::SpriteSequence> sequences{
        {.name = "init", .start = trunkRestFrame, .count = 1},
        {.name = "loopTrunk", .start = trunkBlowFrame1, .count = 2, .loopCount = 11},
    };
    return fullSize(stage,
                    stage.create<platform::Sprite>(parent, loadSheet(stage, dir, "trunk_sp"), std::move(sequences)));
}

platform::Sprite* createChickenSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    // Six pictures each: the startle at a picture a frame, the run at a picture every two frames.
    constexpr int perPart = 6;
    // Times are in milliseconds: part one takes 6 * 1000 / 30 = 200, parts two and three 400 each,
    // 1000 in all.
    std::vector<platform::SpriteSequence> sequences{
        {.name = "run_part1", .start = 1, .count = perPart, .time = perPart * 1000 / framesPerSecond, .loopCount = 1},
        {.name = "run_part2",
         .start = 7,
         .count = perPart,
         .time = 2 * perPart * 1000 / framesPerSecond,
         .loopCount = 1},
        {.name = "run_part3",
         .start = 13,
         .count = perPart,
         .time = 2 * perPart * 1000 / framesPerSecond,
         .loopCount = 1},
    };
    return fullSize(
        stage, stage.create<platform::Sprite>(parent, loadSheet(stage, dir, "elephantChicken"), std::move(sequences)));
}

}  // namespace code_interactions::elephant
