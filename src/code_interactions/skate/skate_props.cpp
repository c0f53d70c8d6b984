/*
 * Cuts sheets and wraps them as display objects for the skate toy. Both public functions go
 * through loadSheet for the art and fullSize for the scale, but find frames differently:
 * createFrames by a fixed position in the props sheet, createChickenSprite by frame name.
 */
#include "code_interactions/skate/skate_props.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace code_interactions::skate {
namespace {

std::shared_ptr<const platform::ImageSheet> loadSheet(platform::Stage& stage, const std::string& dir,
                                                      const std::string& name) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(dir + name + ".json", suffix))
            .value_or(platform::SheetDescription{});
    return platform::ImageSheet::load(textures, textures.withSuffix(dir + name + ".png", suffix),
                                      std::move(description));
}

// Sets the scale outright, so it has to run before a caller multiplies or mirrors it.
void fullSize(platform::Stage& stage, platform::DisplayObject& object) {
    if (stage.imageSuffix() == "-x05") object.setScale(2);
}

// The order is the frame order of the props sheet: banana is frame 1, char3 frame 13. Moving or
// inserting a name shifts the frame of the ones after it.
constexpr std::array<std::string_view, 13> propTypes{"banana",  "city",  "column", "dog", "elephant",
                                                     "hedghoc", "hole",  "om",     "poo", "roadline",
                                                     "char1",   "char2", "char3"};
constexpr int skateboardFrame = 14;

}  // namespace

platform::Image* createFrames(platform::Stage& stage, platform::Group* parent, const std::string& dir,
                              const std::string& type) {
    int frame = skateboardFrame;
    for (std::size_t i = 0; i < propTypes.size(); ++i)
        if (propTypes[i] == type) frame = static_cast<int>(i) + 1;
    auto* image = stage.create<platform::Image>(parent, loadSheet(stage, dir, "props"), frame);
    fullSize(stage, *image);
    return image;
}

platform::Sprite* createChickenSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    auto sheet = loadSheet(stage, dir, "elephantChicken");
    // Each run sequence is the run of frames whose names carry its name.
    std::vector<platform::SpriteSequence> sequences;
    for (const char* name : {"run_part1", "run_part2", "run_part3"}) {
        int first = 0, count = 0;
        // The description is read here because the sheet is moved into the sprite after the loop.
        for (const auto& [frameName, k] : sheet->description().frameIndex) {
            if (frameName.rfind(std::string(name) + "/", 0) != 0) continue;
            if (first == 0 || k < first) first = k;
            ++count;
        }
        if (count == 0) first = 1, count = 1;
        // One pass at 30 frames a second: 15 frames take 500 ms. The loop count of 1 lets each
        // part end, which the skate toy's listener needs to start the next part.
        sequences.push_back(
            {.name = name, .start = first, .count = count, .time = count * 1000.0 / 30, .loopCount = 1});
    }
    auto* sprite = stage.create<platform::Sprite>(parent, std::move(sheet), std::move(sequences));
    fullSize(stage, *sprite);
    return sprite;
}

}  // namespace code_interactions::skate
