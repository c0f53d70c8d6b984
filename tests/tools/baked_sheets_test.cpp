// Every sheet that the build baked keeps the packing rules the game relies on: whatever the art, a full-size
// description and its half-size twin agree, and the images are as large as they say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "bake.hpp"
#include "bake_test_support.hpp"
#include "image.hpp"
#include "packer.hpp"

namespace quillomer::bake {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Finds the baked sheet descriptions under QUILLOMER_ASSETS, checks the full-size one against the
// packing limits, then holds its half-size twin and both PNG images against it. bakedSheets
// supplies the full-size paths, and the one test derives the other three names of each set from
// them. rectOf turns a frame's JSON into the FrameRect that the geometry checks compare. The keys
// listed here are the eight that rectOf reads, so a frame field added to one belongs in the other
// too.
constexpr const char* kKeys[] = {"x", "y", "width", "height", "sourceX", "sourceY", "sourceWidth", "sourceHeight"};

bool isPowerOfTwo(int n) {
    // Clearing the lowest set bit leaves 0 only for a power of two: 256 & 255 is 0, while 768 &
    // 767 is 512. Zero would pass that step as well, hence the check for n > 0 first.
    return n > 0 && (n & (n - 1)) == 0;
}

// Returns an empty list when the variable is unset or names no folder, which the test turns into a
// skip rather than a failure.
std::vector<fs::path> bakedSheets() {
    std::vector<fs::path> sheets;
    const char* root = std::getenv("QUILLOMER_ASSETS");
    if (!root || !fs::is_directory(root)) return sheets;
    for (const auto& entry : fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink)) {
        const fs::path& path = entry.path();
        // The half-size descriptions are left out because the test reaches each of them through
        // its full-size partner.
        if (path.extension() != ".json" || path.stem().string().ends_with("-x05")) continue;
        if (!fs::exists(halfSizeName(path.string()))) continue;  // not a sheet description
        sheets.push_back(path);
    }
    // Directory iteration has no fixed order; sorting keeps the order of failures the same from
    // run to run.
    std::sort(sheets.begin(), sheets.end());
    return sheets;
}

// The values are positional, so their order must follow FrameRect's members.
FrameRect rectOf(const json& frame) {
    return {frame["x"],       frame["y"],       frame["width"],       frame["height"],
            frame["sourceX"], frame["sourceY"], frame["sourceWidth"], frame["sourceHeight"]};
}

// An ASSERT in this helper returns from the helper alone; the caller goes on to compare the halves
// and images of the same sheet.
void checkFullSize(const fs::path& path, const json& sheet) {
    const int width = sheet["sheetContentWidth"], height = sheet["sheetContentHeight"];
    EXPECT_TRUE(isPowerOfTwo(width) && isPowerOfTwo(height)) << width << " x " << height;
    EXPECT_GE(std::min(width, height), kMinSheetSide);
    EXPECT_LE(std::max(width, height), kMaxSheetSide);

    const auto& frames = sheet["frames"];
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(sheet["frameIndex"].size(), frames.size()) << "one name a frame";
    bool cornerTaken = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameRect f = rectOf(frames[i]);
        // Frames may differ in size, and a frame's art may overhang its right or bottom edge where its source
        // says so (a trunk that reaches into the head), but it always starts inside its frame.
        EXPECT_GE(f.sourceX, 0) << "frame " << i + 1;
        EXPECT_GE(f.sourceY, 0) << "frame " << i + 1;
        EXPECT_LT(f.sourceX, f.sourceWidth) << "frame " << i + 1 << " lies outside its frame";
        EXPECT_LT(f.sourceY, f.sourceHeight) << "frame " << i + 1 << " lies outside its frame";
        EXPECT_GE(f.x, kSheetMargin) << "frame " << i + 1;
        EXPECT_GE(f.y, kSheetMargin) << "frame " << i + 1;
        EXPECT_LE(f.x + f.width + kSheetMargin, width) << "frame " << i + 1;
        EXPECT_LE(f.y + f.height + kSheetMargin, height) << "frame " << i + 1;
        // One frame in the corner is enough: it shows that the packing starts right at the margin
        // instead of wasting a strip.
        cornerTaken = cornerTaken || (f.x == kSheetMargin && f.y == kSheetMargin);
        // Looking only at earlier frames tests each pair once and never a frame against itself.
        for (std::size_t j = 0; j < i; ++j) {
            const FrameRect g = rectOf(frames[j]);
            // Frames may point at one and the same rectangle, but only when position and size all
            // match; a partial overlap still fails below.
            if (f.x == g.x && f.y == g.y && f.width == g.width && f.height == g.height) continue;  // shared
            // One clear side is enough. With a margin of 4, a rectangle at x 10 and 20 wide needs
            // its right neighbour at x 34 or beyond, unless the two are apart vertically.
            const bool apart = f.x >= g.x + g.width + kSheetMargin || g.x >= f.x + f.width + kSheetMargin ||
                               f.y >= g.y + g.height + kSheetMargin || g.y >= f.y + f.height + kSheetMargin;
            EXPECT_TRUE(apart) << "frames " << j + 1 << " and " << i + 1 << " of " << path;
        }
    }
    EXPECT_TRUE(cornerTaken) << "no rectangle at (4, 4)";
}

TEST(BakedSheets, KeepThePackingAndHalvingRules) {
    const auto sheets = bakedSheets();
    if (sheets.empty()) GTEST_SKIP() << "no baked sheets under QUILLOMER_ASSETS";
    for (const fs::path& path : sheets) {
        SCOPED_TRACE(path.string());
        const json full = json::parse(testing::readText(path));
        const json half = json::parse(testing::readText(halfSizeName(path.string())));
        checkFullSize(path, full);

        // Doubling the half is stricter than halving the full size, since integer division would
        // let 511 pass as twice 255.
        EXPECT_EQ(half["sheetContentWidth"].get<int>() * 2, full["sheetContentWidth"].get<int>());
        EXPECT_EQ(half["sheetContentHeight"].get<int>() * 2, full["sheetContentHeight"].get<int>());
        EXPECT_EQ(half["frameIndex"], full["frameIndex"]);
        // The loop below indexes both lists with one counter, so unequal lengths must stop the
        // test here.
        ASSERT_EQ(half["frames"].size(), full["frames"].size());
        for (std::size_t i = 0; i < full["frames"].size(); ++i) {
            for (const char* key : kKeys) {
                EXPECT_EQ(half["frames"][i][key].get<int>(), halfUp(full["frames"][i][key].get<int>()))
                    << "frame " << i + 1 << " " << key;
            }
        }

        fs::path image = path;
        image.replace_extension(".png");
        const Image fullImage = testing::decode(image);
        const Image halfImage = testing::decode(halfSizeName(image.string()));
        EXPECT_EQ(fullImage.width, full["sheetContentWidth"].get<int>()) << image;
        EXPECT_EQ(fullImage.height, full["sheetContentHeight"].get<int>()) << image;
        EXPECT_EQ(halfImage.width, half["sheetContentWidth"].get<int>()) << image;
        EXPECT_EQ(halfImage.height, half["sheetContentHeight"].get<int>()) << image;
    }
}

}  // namespace
}  // namespace quillomer::bake
