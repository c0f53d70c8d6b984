#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/display/image_sheet.hpp"

namespace platform {
class TextureCache;
}

namespace characters {

// The description of one mouth sheet image: where each frame of one expression of one mouth type
// lies in the image, and how it sits on its untrimmed canvas. The bake writes it beside the image.
struct MouthSheetData {
    platform::SheetDescription sheet;

    [[nodiscard]] const platform::SheetDescription& getSheet() const { return sheet; }
    // The 1-based frame of a name, none for a name the sheet lacks.
    [[nodiscard]] std::optional<int> getFrameIndex(std::string_view name) const;
};

// "characters.mouth.T1_chew_mouth" (and its "-x05" twin): the description's name for a type,
// expression and image suffix.
std::string mouthSheetModule(std::string_view type, std::string_view expr, std::string_view suffix = "");
// The baked file a description's name stands for: dots become folders, ".json" is added.
std::string mouthSheetFile(std::string_view module);
// The sheet image of a type and expression, without the size suffix.
std::string mouthSheetImage(std::string_view type, std::string_view expr);
// The name of frame k (1-based) of a type and expression: "chew_M10/0019" is frame 20 of T10 chew.
std::string mouthFrameName(std::string_view type, std::string_view expr, int k);

// Reads a description by its name from the assets; none when it is missing or malformed, which is listed among
// the missing files.
std::optional<MouthSheetData> loadMouthSheet(platform::TextureCache& assets, std::string_view module);

}  // namespace characters
