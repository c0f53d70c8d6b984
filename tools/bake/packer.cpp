#include "packer.hpp"

#include <fmt/format.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <functional>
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

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool contains(const Box& outer, const Box& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool intersects(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Maximal-rectangles packing: keeps every maximal free rectangle and puts each box, in the given order, where it
// leaves the shortest side over (then the longest, then the highest and leftmost place). Boxes get their x and y.
bool packMaxRects(std::vector<Box>& boxes, const std::vector<std::size_t>& order, int width, int height) {
    std::vector<Box> free{{0, 0, width, height}};
    for (std::size_t index : order) {
        Box& box = boxes[index];
        std::optional<std::tuple<int, int, int, int>> best;
        for (const Box& f : free) {
            if (box.width > f.width || box.height > f.height) continue;
            const int overX = f.width - box.width, overY = f.height - box.height;
            const auto score = std::make_tuple(std::min(overX, overY), std::max(overX, overY), f.y, f.x);
            if (!best || score < *best) best = score;
        }
        if (!best) return false;
        box.x = std::get<3>(*best);
        box.y = std::get<2>(*best);

        std::vector<Box> next;
        for (const Box& f : free) {
            if (!intersects(f, box)) {
                next.push_back(f);
                continue;
            }
            if (box.x > f.x) next.push_back({f.x, f.y, box.x - f.x, f.height});
            if (box.x + box.width < f.x + f.width) {
                next.push_back({box.x + box.width, f.y, f.x + f.width - box.x - box.width, f.height});
            }
            if (box.y > f.y) next.push_back({f.x, f.y, f.width, box.y - f.y});
            if (box.y + box.height < f.y + f.height) {
                next.push_back({f.x, box.y + box.height, f.width, f.y + f.height - box.y - box.height});
            }
        }
        free.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool redundant = false;
            for (std::size_t j = 0; j < next.size() && !redundant; ++j) {
                // Of two equal rectangles the first stays.
                redundant = i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i);
            }
            if (!redundant) free.push_back(next[i]);
        }
    }
    return true;
}

// The skyline packer of the stb library, which sometimes fits what the other does not.
bool packSkyline(std::vector<Box>& boxes, int width, int height) {
    std::vector<stbrp_rect> rects(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = boxes[i].width;
        rects[i].h = boxes[i].height;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;
    for (const auto& rect : rects) {
        boxes[static_cast<std::size_t>(rect.id)].x = rect.x;
        boxes[static_cast<std::size_t>(rect.id)].y = rect.y;
    }
    return true;
}

// Orders in which to offer the boxes to the packer, largest first by several measures.
std::vector<std::vector<std::size_t>> packingOrders(const std::vector<Box>& boxes) {
    const std::vector<std::function<std::tuple<int, int>(const Box&)>> keys{
        [](const Box& b) { return std::make_tuple(b.height, b.width); },
        [](const Box& b) { return std::make_tuple(b.width * b.height, b.height); },
        [](const Box& b) { return std::make_tuple(std::max(b.width, b.height), std::min(b.width, b.height)); },
        [](const Box& b) { return std::make_tuple(b.width, b.height); },
    };
    std::vector<std::vector<std::size_t>> orders;
    for (const auto& key : keys) {
        std::vector<std::size_t> order(boxes.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return key(boxes[a]) > key(boxes[b]); });
        orders.push_back(std::move(order));
    }
    return orders;
}

// Each rectangle is padded on its right and bottom by the margin (and to an even size), and the whole is packed into
// the sheet less the margin on the left and top: so rectangles keep the margin from each other and every edge, and
// every corner is even.
bool tryPack(std::vector<Distinct>& pictures, int width, int height) {
    const int areaWidth = width - kSheetMargin, areaHeight = height - kSheetMargin;
    std::vector<Box> boxes;
    for (const auto& picture : pictures) {
        boxes.push_back({0, 0, roundUpEven(picture.picture.width) + kSheetMargin,
                         roundUpEven(picture.picture.height) + kSheetMargin});
        if (boxes.back().width > areaWidth || boxes.back().height > areaHeight) return false;
    }
    bool packed = false;
    for (const auto& order : packingOrders(boxes)) {
        packed = packMaxRects(boxes, order, areaWidth, areaHeight);
        if (packed) break;
    }
    if (!packed) packed = packSkyline(boxes, areaWidth, areaHeight);
    if (!packed) return false;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].x = boxes[i].x + kSheetMargin;
        pictures[i].y = boxes[i].y + kSheetMargin;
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
