/*
 * Makes the hen's animated sprite and still pictures of the egg from one sheet. The sprite is left
 * to createNamedSprite(), which is given the table of sequences. An egg picture goes its own way:
 * the sheet and its description are loaded, the frame is found by name and the image is scaled up
 * where the half-size pictures are in use.
 */
#include "code_interactions/chicken/chicken_sheet.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "code_interactions/sheet_sprite.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace code_interactions::chicken {
namespace {

constexpr const char* sheetName = "chicken";

// Walking and running repeat; the others play once.
const std::vector<NamedSequence>& sequences() {
    static const std::vector<NamedSequence> list{
        {.name = "walk", .ms = walkPassMs, .loops = 0},      {.name = "stand_up", .ms = 300, .loops = 1},
        {.name = "look_up_down", .ms = 1350, .loops = 1},    {.name = "stand_down", .ms = 300, .loops = 1},
        {.name = "run_part1", .ms = runPart1Ms, .loops = 1}, {.name = "run_part2", .ms = 200, .loops = 1},
        {.name = "run_part3", .ms = 240, .loops = 0},
    };
    return list;
}

std::shared_ptr<const platform::ImageSheet> loadSheet(platform::Stage& stage, const std::string& dir) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    const std::string stem = dir + sheetName;
    // A description that cannot be read is replaced by a default-made one below, so the picture is
    // still loaded.
    auto description = platform::readSheetDescription(textures, textures.withSuffix(stem + ".json", suffix));
    return platform::ImageSheet::load(textures, textures.withSuffix(stem + ".png", suffix),
                                      std::move(description).value_or(platform::SheetDescription{}));
}

// The frame of a name, or the first one when the sheet lacks it.
int frameNamed(const platform::ImageSheet& sheet, const std::string& name) {
    const auto& index = sheet.description().frameIndex;
    const auto it = index.find(name);
    return it == index.end() ? 1 : it->second;
}

void toContentSize(platform::Stage& stage, platform::DisplayObject& object) {
    // Half-size pictures are doubled: one 60 wide then covers 120, as its full-size twin does.
    if (stage.imageSuffix() == "-x05") object.setScale(2);
}

}  // namespace

platform::Sprite* createSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    return createNamedSprite(stage, parent, dir, sheetName, sequences());
}

platform::Image* createEggPieces(platform::Stage& stage, platform::Group* parent, const EggPieceParams& p) {
    auto sheet = loadSheet(stage, p.dir);
    // `whole` wins over `num`; with neither given the name is "egg_piece1".
    const std::string name = p.whole ? "egg_whole" : "egg_piece" + std::to_string(p.num.value_or(1));
    // The frame is looked up first, because the next statement moves `sheet` away and leaves it
    // null.
    const int frame = frameNamed(*sheet, name);
    auto* image = stage.create<platform::Image>(parent, std::move(sheet), frame);
    toContentSize(stage, *image);
    return image;
}

}  // namespace code_interactions::chicken
