/*
 * Reads a sheet's frame table from JSON and works out where a frame is drawn and which part of the
 * texture it shows. ImageSheet::load() joins a description with its texture, and place() turns a
 * frame number, anchors and a display size into boxes and texture coordinates. place() still
 * answers when the texture is unset.
 */
#include "platform/display/image_sheet.hpp"

#include <nlohmann/json.hpp>

#include "platform/display/texture_cache.hpp"
#include "platform/files/files.hpp"

namespace platform {

std::optional<SheetDescription> readSheetDescription(const std::filesystem::path& file) {
    // A description of some hundred frames takes a few KiB.
    constexpr std::size_t maxBytes = std::size_t{1} << 20;
    const FileRead read = readFile(file, maxBytes);
    if (!read) return std::nullopt;
    const nlohmann::json json = nlohmann::json::parse(read.data, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("frames") || !json["frames"].is_array()) {
        return std::nullopt;
    }
    SheetDescription out;
    auto number = [](const nlohmann::json& object, const char* key) {
        auto it = object.find(key);
        // A missing key or a value of another type counts as 0, which for a source size means an
        // untrimmed frame.
        return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    for (const auto& f : json["frames"]) {
        // One bad entry rejects the whole file, because skipping it would shift the numbers of the
        // frames after it.
        if (!f.is_object()) return std::nullopt;
        out.frames.push_back({number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"),
                              number(f, "sourceX"), number(f, "sourceY"), number(f, "sourceWidth"),
                              number(f, "sourceHeight")});
    }
    out.contentWidth = number(json, "sheetContentWidth");
    out.contentHeight = number(json, "sheetContentHeight");
    if (auto it = json.find("frameIndex"); it != json.end() && it->is_object()) {
        for (const auto& [name, index] : it->items()) {
            if (index.is_number_integer()) out.frameIndex[name] = index.get<int>();
        }
    }
    return out;
}

std::optional<SheetDescription> readSheetDescription(TextureCache& textures, const std::filesystem::path& file) {
    std::optional<SheetDescription> description = readSheetDescription(textures.resolve(file));
    if (!description) textures.noteMissing(file);
    return description;
}

std::shared_ptr<const ImageSheet> ImageSheet::load(TextureCache& textures, const std::filesystem::path& image,
                                                   SheetDescription description) {
    // Created non-const so that file_ can still be set before the sheet is shared as const.
    auto sheet = std::make_shared<ImageSheet>(textures.load(image), std::move(description));
    sheet->file_ = image.string();
    return sheet;
}

const SheetFrame* ImageSheet::frame(int k) const {
    if (k < 1 || k > frameCount()) return nullptr;
    return &description_.frames[static_cast<std::size_t>(k - 1)];
}

FramePlacement ImageSheet::place(int k, double anchorX, double anchorY, double width, double height) const {
    const SheetFrame* f = frame(k);
    if (f == nullptr) return {};
    const double bw = f->boxWidth(), bh = f->boxHeight();
    // A width or height of 0 keeps the natural scale of 1 on that axis, and an empty frame avoids
    // a division by zero.
    const double sx = width > 0 && bw > 0 ? width / bw : 1, sy = height > 0 && bh > 0 ? height / bh : 1;
    FramePlacement out;
    const double x0 = -anchorX * bw * sx, y0 = -anchorY * bh * sy;
    out.box = {x0, y0, x0 + bw * sx, y0 + bh * sy};
    const double ox = f->sourceWidth > 0 ? f->sourceX : 0, oy = f->sourceHeight > 0 ? f->sourceY : 0;
    // An 80 by 40 frame at (20, 10) on a 100 by 50 canvas, shown at 200 by 100 with anchors of
    // 0.5, has a scale of 2. Its box runs from (-100, -50) to (100, 50) and its trimmed part from
    // (-60, -30) to (100, 50).
    out.trimmed = {x0 + ox * sx, y0 + oy * sy, x0 + (ox + f->width) * sx, y0 + (oy + f->height) * sy};
    // Frames are in content units of the sheet, whatever the resolution of its image.
    const double cw = description_.contentWidth > 0 ? description_.contentWidth : (texture_ ? texture_->width : 1);
    const double ch = description_.contentHeight > 0 ? description_.contentHeight : (texture_ ? texture_->height : 1);
    // On a sheet 1000 units wide, x 250 and width 100 give 0.25 to 0.35, even if the image has
    // only 500 pixels across.
    out.uv = {f->x / cw, f->y / ch, (f->x + f->width) / cw, (f->y + f->height) / ch};
    return out;
}

}  // namespace platform
