/*
 * Loads the tutorial's sheet once and cuts the page's nine pictures from it, all sharing that
 * sheet. The tables in the header decide which frame and scale each picture gets; the caller does
 * the placing.
 */
#include "screens/parents/tutorial_sheet.hpp"

#include <memory>
#include <utility>

#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace screens::parents {

std::array<platform::Image*, 9> createFrames(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    // When no description can be read, an empty one is passed on to the sheet's loading.
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(dir + "tutorial.json", suffix))
            .value_or(platform::SheetDescription{});
    const std::shared_ptr<const platform::ImageSheet> sheet =
        platform::ImageSheet::load(textures, textures.withSuffix(dir + "tutorial.png", suffix), std::move(description));
    // The half set is drawn at half the units: twice the scale shows it at the full set's size.
    const double setScale = suffix == "-x05" ? 2 : 1;
    std::array<platform::Image*, 9> pictures{};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto* picture = stage.create<platform::Image>(parent, sheet, pictureFrame[i]);
        // Picture 5 has scale 0.9 with the full set and 1.8 with the half set.
        picture->setScale(pictureScale[i] * setScale);
        // Frame numbers count from 1 and the array from 0: picture 1 uses frame 3, entry 2, and is
        // named "tutorial_embryonic".
        picture->setName(std::string("tutorial_") + tutorialFrames[static_cast<std::size_t>(pictureFrame[i] - 1)].name);
        pictures[i] = picture;
    }
    return pictures;
}

}  // namespace screens::parents
