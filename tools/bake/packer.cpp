#include "packer.hpp"

#include <fmt/format.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "error.hpp"

namespace quillomer::bake {

namespace {

struct Distinct {
    Image picture;
    int x = 0;
    int y = 0;
};

constexpr int roundUpEven(int n) {
    return n + (n & 1);
}

// Sheet sizes to try, smallest area first; of equal areas the squarer, then the taller.
std::vector<std::pair<int, int>> candidateSizes() {
    std::vector<std::pair<int, int>> sizes;
    for (int w = kMinSheetSide; w <= kMaxSheetSide; w *= 2) {
        for (int h = kMinSheetSide; h <= kMaxSheetSide; h *= 2) sizes.emplace_back(w, h);
    }
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        return std::make_tuple(a.first * a.second, std::max(a.first, a.second), a.first) <
               std::make_tuple(b.first * b.second, std::max(b.first, b.second), b.first);
    });
    return sizes;
}

// Each rectangle is padded on its right and bottom by the margin (and to an even size), and the whole is packed into
// the sheet less the margin on the left and top: so rectangles keep the margin from each other and every edge.
bool tryPack(std::vector<Distinct>& pictures, int width, int height) {
    const int areaWidth = width - kSheetMargin, areaHeight = height - kSheetMargin;
    std::vector<stbrp_rect> rects(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = roundUpEven(pictures[i].picture.width) + kSheetMargin;
        rects[i].h = roundUpEven(pictures[i].picture.height) + kSheetMargin;
        if (rects[i].w > areaWidth || rects[i].h > areaHeight) return false;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(areaWidth));
    stbrp_context context;
    stbrp_init_target(&context, areaWidth, areaHeight, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;
    for (const auto& rect : rects) {
        pictures[static_cast<std::size_t>(rect.id)].x = rect.x + kSheetMargin;
        pictures[static_cast<std::size_t>(rect.id)].y = rect.y + kSheetMargin;
    }
    return true;
}

}  // namespace

PackedSheet packSheet(const std::vector<Image>& frames, const std::vector<std::string>& names) {
    std::vector<Distinct> pictures;
    std::vector<std::size_t> pictureOfFrame;
    std::vector<PixelRect> trims;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto bounds = opaqueBounds(frames[i]);
        if (!bounds) throw BakeError(fmt::format("frame \"{}\" is empty (fully transparent)", names.at(i)));
        Image picture = crop(frames[i], *bounds);
        const auto same = std::find_if(pictures.begin(), pictures.end(),
                                       [&](const Distinct& other) { return other.picture == picture; });
        pictureOfFrame.push_back(static_cast<std::size_t>(same - pictures.begin()));
        if (same == pictures.end()) pictures.push_back({std::move(picture)});
        trims.push_back(*bounds);
    }

    std::optional<std::pair<int, int>> size;
    for (const auto& candidate : candidateSizes()) {
        if (tryPack(pictures, candidate.first, candidate.second)) {
            size = candidate;
            break;
        }
    }
    if (!size) {
        throw BakeError(fmt::format("{} distinct frames do not fit on a {} x {} sheet", pictures.size(), kMaxSheetSide,
                                    kMaxSheetSide));
    }

    PackedSheet sheet;
    sheet.layout.width = size->first;
    sheet.layout.height = size->second;
    sheet.image = Image(size->first, size->second);
    for (const auto& picture : pictures) blit(sheet.image, picture.picture, picture.x, picture.y);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Distinct& picture = pictures[pictureOfFrame[i]];
        sheet.layout.frames.push_back({picture.x, picture.y, trims[i].width, trims[i].height, trims[i].x, trims[i].y,
                                       frames[i].width, frames[i].height});
    }
    return sheet;
}

SheetLayout halveLayout(const SheetLayout& layout) {
    SheetLayout half{layout.width / 2, layout.height / 2, {}};
    for (const FrameRect& f : layout.frames) {
        half.frames.push_back({halfUp(f.x), halfUp(f.y), halfUp(f.width), halfUp(f.height), halfUp(f.sourceX),
                               halfUp(f.sourceY), halfUp(f.sourceWidth), halfUp(f.sourceHeight)});
    }
    return half;
}

std::string describeSheet(const SheetLayout& layout, const std::vector<std::string>& names) {
    std::string out = "{\n  \"frames\": [\n";
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const FrameRect& f = layout.frames[i];
        out += fmt::format(
            "    {{\"x\": {}, \"y\": {}, \"width\": {}, \"height\": {}, \"sourceX\": {}, \"sourceY\": {}, "
            "\"sourceWidth\": {}, \"sourceHeight\": {}}}{}\n",
            f.x, f.y, f.width, f.height, f.sourceX, f.sourceY, f.sourceWidth, f.sourceHeight,
            i + 1 < layout.frames.size() ? "," : "");
    }
    out += fmt::format("  ],\n  \"sheetContentWidth\": {},\n  \"sheetContentHeight\": {},\n  \"frameIndex\": {{\n",
                       layout.width, layout.height);
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += fmt::format("    {}: {}{}\n", nlohmann::json(names[i]).dump(), i + 1, i + 1 < names.size() ? "," : "");
    }
    out += "  }\n}\n";
    return out;
}

}  // namespace quillomer::bake
