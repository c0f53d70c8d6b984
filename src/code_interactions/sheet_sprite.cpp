/*
 * Builds a sprite whose sequences are found by frame name prefix. The description is read first,
 * turned into start and count pairs, and only then moved into the sheet the sprite is created
 * over; if none comes back, an empty one stands in.
 */
#include "code_interactions/sheet_sprite.hpp"

#include <memory>
#include <utility>

#include "platform/display/image_sheet.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace code_interactions {

platform::Sprite* createNamedSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir,
                                    const std::string& name, const std::vector<NamedSequence>& sequences) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(dir + name + ".json", suffix))
            .value_or(platform::SheetDescription{});
    std::vector<platform::SpriteSequence> out;
    for (const NamedSequence& s : sequences) {
        int first = 0, count = 0;
        const std::string prefix = s.name + "/";
        for (const auto& [frameName, k] : description.frameIndex) {
            if (frameName.rfind(prefix, 0) != 0) continue;
            // Frame numbers start at 1, so 0 marks that nothing has matched yet. Frames 4, 5 and 6
            // under the prefix give start 4 and count 3, which relies on the matching frames being
            // numbered without gaps.
            if (first == 0 || k < first) first = k;
            ++count;
        }
        if (count == 0) first = 1, count = 1;
        out.push_back({.name = s.name, .start = first, .count = count, .time = s.ms, .loopCount = s.loops});
    }
    auto sheet =
        platform::ImageSheet::load(textures, textures.withSuffix(dir + name + ".png", suffix), std::move(description));
    auto* sprite = stage.create<platform::Sprite>(parent, std::move(sheet), std::move(out));
    if (suffix == "-x05") sprite->setScale(2);
    return sprite;
}

}  // namespace code_interactions
