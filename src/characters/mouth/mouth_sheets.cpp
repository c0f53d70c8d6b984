/*
 * Builds the names under which mouth sheets, their images and their frames are found, and reads
 * sheet descriptions. A type and expression become a module name, mouthSheetFile turns that into a
 * path, and loadMouthSheet reads it; getFrameIndex then looks up names in the form mouthFrameName
 * makes.
 */
#include "characters/mouth/mouth_sheets.hpp"

#include <cstdio>

#include "platform/display/texture_cache.hpp"

namespace characters {

std::optional<int> MouthSheetData::getFrameIndex(std::string_view name) const {
    const auto it = sheet.frameIndex.find(std::string(name));
    if (it == sheet.frameIndex.end()) return std::nullopt;
    return it->second;
}

std::string mouthSheetModule(std::string_view type, std::string_view expr, std::string_view suffix) {
    return "characters.mouth." + std::string(type) + "_" + std::string(expr) + "_mouth" + std::string(suffix);
}

std::string mouthSheetFile(std::string_view module) {
    // The "." that starts the ending is added after the loop, so it isn't turned into a slash.
    std::string file(module);
    for (char& c : file)
        if (c == '.') c = '/';
    return file + ".json";
}

std::string mouthSheetImage(std::string_view type, std::string_view expr) {
    return "characters/mouth/" + std::string(type) + "_" + std::string(expr) + "_mouth.png";
}

std::string mouthFrameName(std::string_view type, std::string_view expr, int k) {
    char position[16];
    std::snprintf(position, sizeof position, "%04d", k - 1);
    // Drops the leading letter, so "T10" gives "10". The empty case is kept apart because
    // substr(1) would throw on it.
    const std::string_view number = type.empty() ? type : type.substr(1);
    return std::string(expr) + "_M" + std::string(number) + "/" + position;
}

std::optional<MouthSheetData> loadMouthSheet(platform::TextureCache& assets, std::string_view module) {
    std::optional<platform::SheetDescription> sheet = platform::readSheetDescription(assets, mouthSheetFile(module));
    if (!sheet) return std::nullopt;
    return MouthSheetData{std::move(*sheet)};
}

}  // namespace characters
