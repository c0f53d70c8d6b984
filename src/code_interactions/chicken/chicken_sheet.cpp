#include "code_interactions/chicken/chicken_sheet.hpp"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace code_interactions::chicken {
namespace {

constexpr const char* sheetName = "chicken";

struct SequenceTiming {
    const char* name;
    double passMs;
    int loopCount;
};

// Walking and running repeat; the others play once.
constexpr std::array<SequenceTiming, 7> timings{{
    {"walk", walkPassMs, 0},
    {"stand_up", 300, 1},
    {"look_up_down", 1350, 1},
    {"stand_down", 300, 1},
    {"run_part1", runPart1Ms, 1},
    {"run_part2", 200, 1},
    {"run_part3", 240, 0},
}};

std::shared_ptr<const platform::ImageSheet> loadSheet(platform::Stage& stage, const std::string& dir) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    const std::string stem = dir + sheetName;
    auto description = platform::readSheetDescription(textures.resolve(textures.withSuffix(stem + ".json", suffix)));
    return platform::ImageSheet::load(textures, textures.withSuffix(stem + ".png", suffix),
                                      std::move(description).value_or(platform::SheetDescription{}));
}

// The frame of a name, or the first one when the sheet lacks it.
int frameNamed(const platform::ImageSheet& sheet, const std::string& name) {
    const auto& index = sheet.description().frameIndex;
    const auto it = index.find(name);
    return it == index.end() ? 1 : it->second;
}

// A sequence is the run of frames whose names start with its name and a slash.
platform::SpriteSequence sequenceOf(const platform::ImageSheet& sheet, const SequenceTiming& t) {
    const std::string prefix = std::string(t.name) + "/";
    int first = 0, count = 0;
    for (const auto& [frameName, k] : sheet.description().frameIndex) {
        if (frameName.compare(0, prefix.size(), prefix) != 0) continue;
        if (first == 0 || k < first) first = k;
        ++count;
    }
    if (count == 0) first = 1, count = 1;
    return {.name = t.name, .start = first, .count = count, .time = t.passMs, .loopCount = t.loopCount};
}

void toContentSize(platform::Stage& stage, platform::DisplayObject& object) {
    if (stage.imageSuffix() == "-x05") object.setScale(2);
}

}  // namespace

platform::Sprite* createSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    auto sheet = loadSheet(stage, dir);
    std::vector<platform::SpriteSequence> sequences;
    for (const SequenceTiming& t : timings) sequences.push_back(sequenceOf(*sheet, t));
    auto* sprite = stage.create<platform::Sprite>(parent, std::move(sheet), std::move(sequences));
    toContentSize(stage, *sprite);
    return sprite;
}

platform::Image* createEggPieces(platform::Stage& stage, platform::Group* parent, const EggPieceParams& p) {
    auto sheet = loadSheet(stage, p.dir);
    const std::string name = p.whole ? "egg_whole" : "egg_piece" + std::to_string(p.num.value_or(1));
    const int frame = frameNamed(*sheet, name);
    auto* image = stage.create<platform::Image>(parent, std::move(sheet), frame);
    toContentSize(stage, *image);
    return image;
}

}  // namespace code_interactions::chicken
