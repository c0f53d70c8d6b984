/*
 * Checks how frames are trimmed, placed on one sheet, halved and described as JSON. The tests
 * build frames with imageWithBlock, pack them under generated names, and compare the layout with
 * the sheet's pixels. The layout is the link between the steps: packSheet fills it, halveLayout
 * shrinks it and describeSheet writes it out. Frames keep their input order in the layout, which
 * lets a test find a frame's rectangle by its index.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bake_test_support.hpp"
#include "error.hpp"
#include "packer.hpp"

namespace quillomer::bake {
namespace {

using testing::imageWithBlock;

// Names count from zero, so the second frame is "f/1"; the empty-frame test looks for that name in
// the error.
std::vector<std::string> namesFor(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back("f/" + std::to_string(i));
    return names;
}

PackedSheet pack(const std::vector<Image>& frames) {
    return packSheet(frames, namesFor(frames.size()));
}

// The comparisons are strict, so a gap of exactly the margin passes. With a at x 4, 10 wide, and a
// margin of 4, b at x 18 is clear because 18 < 18 is false, while b at x 17 is too close. A margin
// of 0 tests plain overlap.
bool overlapWithMargin(const FrameRect& a, const FrameRect& b, int margin) {
    return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin && a.y < b.y + b.height + margin &&
           b.y < a.y + a.height + margin;
}

TEST(BakePacker, TrimsEachFrameToItsOpaquePixels) {
    const PackedSheet sheet = pack({imageWithBlock(500, 400, {124, 162, 151, 155})});
    ASSERT_EQ(sheet.layout.frames.size(), 1u);
    // The first four numbers are the place and size on the sheet, the next two the trim's offset
    // on the canvas, and the last two the size of the canvas itself.
    EXPECT_EQ(sheet.layout.frames[0], (FrameRect{4, 4, 151, 155, 124, 162, 500, 400}));
    EXPECT_EQ(sheet.layout.width, 256);
    EXPECT_EQ(sheet.layout.height, 256);
    EXPECT_EQ(sheet.image.pixel(4, 4)[3], 255);
    // The trim is 151 by 155, so offsets 150 and 154 reach its last pixel; one column further must
    // be transparent already.
    EXPECT_EQ(sheet.image.pixel(4 + 150, 4 + 154)[3], 255);
    EXPECT_EQ(sheet.image.pixel(4 + 151, 4 + 154)[3], 0);
    EXPECT_EQ(sheet.image.pixel(3, 4)[3], 0);
}

TEST(BakePacker, IdenticalPicturesShareOneRectangle) {
    // Frames 1, 3 and 4 show one picture; frame 4 shows it 18 pixels higher on the canvas.
    const std::vector<Image> frames = {
        imageWithBlock(200, 200, {20, 60, 80, 40}),     imageWithBlock(200, 200, {20, 60, 80, 41}),
        imageWithBlock(200, 200, {20, 60, 80, 40}),     imageWithBlock(200, 200, {20, 42, 80, 40}),
        imageWithBlock(200, 200, {20, 60, 80, 40}, 10),
    };
    // The reference binds to a member of the temporary PackedSheet, which keeps the whole sheet
    // alive until the test ends. Going through a function that returns a reference would lose
    // that.
    const auto& f = pack(frames).layout.frames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[2], f[0]);
    // Only the place on the sheet is shared. The offset on the canvas stays the frame's own, so
    // the two entries can't be compared as a whole here.
    EXPECT_EQ((PixelRect{f[3].x, f[3].y, f[3].width, f[3].height}),
              (PixelRect{f[0].x, f[0].y, f[0].width, f[0].height}));
    EXPECT_EQ(f[3].sourceY, 42);
    EXPECT_FALSE(overlapWithMargin(f[0], f[1], 0)) << "a different picture gets its own rectangle";
    EXPECT_FALSE(overlapWithMargin(f[0], f[4], 0)) << "the same shape in another colour is another picture";
}

TEST(BakePacker, KeepsMarginsAndEvenCornersOnTheSmallestPowerOfTwoSheet) {
    // Twelve different frames of assorted odd and even sizes.
    std::vector<Image> frames;
    // Widths grow from 61 to 248 while heights shrink from 173 to 74, so no two frames are alike
    // and none can share a rectangle.
    for (int i = 0; i < 12; ++i) frames.push_back(imageWithBlock(300, 300, {i, 2 * i, 61 + 17 * i, 173 - 9 * i}));
    const PackedSheet sheet = pack(frames);
    const auto& f = sheet.layout.frames;
    bool cornerTaken = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Any frame may stand in the corner, because the packer is free to place them in another
        // order than they came in.
        cornerTaken = cornerTaken || (f[i].x == kSheetMargin && f[i].y == kSheetMargin);
        EXPECT_EQ(f[i].x % 2, 0);
        EXPECT_EQ(f[i].y % 2, 0);
        EXPECT_GE(f[i].x, kSheetMargin);
        EXPECT_GE(f[i].y, kSheetMargin);
        // The margin is kept at the right and bottom edges of the sheet too, not just between
        // rectangles.
        EXPECT_LE(f[i].x + f[i].width + kSheetMargin, sheet.layout.width);
        EXPECT_LE(f[i].y + f[i].height + kSheetMargin, sheet.layout.height);
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlapWithMargin(f[i], f[j], kSheetMargin)) << i << " " << j;
    }
    EXPECT_TRUE(cornerTaken) << "one rectangle stands at (4, 4)";
    EXPECT_EQ(sheet.layout.width * sheet.layout.height, 512 * 512) << "the frames fill 86% of 512 x 512";
}

TEST(BakePacker, ChoosesTheSheetByTheTrimmedPictures) {
    struct Case {
        PixelRect block;
        int count;
        int width, height;
    };
    // Four 200-pixel squares take 4 + 200 + 4 + 200 + 4 = 412 pixels each way, hence 512 by 512. A
    // single stack would need 4 * 204 + 4 = 820 rows, so 256 by 1024 has the same area and would
    // hold them as well; the square sheet is expected.
    const Case cases[] = {
        {{0, 0, 3, 3}, 1, 256, 256},     {{0, 0, 248, 248}, 1, 256, 256},  // 4 + 248 + 4 fills 256 exactly
        {{0, 0, 249, 100}, 1, 512, 256},                                   // one pixel more needs the next size
        {{0, 0, 100, 249}, 1, 256, 512}, {{5, 5, 200, 200}, 4, 512, 512},
        {{0, 0, 580, 40}, 1, 1024, 256},  // wider than its neighbours: the trim decides, not the canvas
    };
    for (const auto& c : cases) {
        std::vector<Image> frames;
        for (int i = 0; i < c.count; ++i) {
            // A different red for each frame keeps the pictures distinct. With one colour they
            // would share a rectangle, and the four-frame case would need only the smallest sheet.
            frames.push_back(imageWithBlock(600, 600, c.block, static_cast<std::uint8_t>(100 + i)));
        }
        const PackedSheet sheet = pack(frames);
        EXPECT_EQ(sheet.layout.width, c.width) << c.block.width << "x" << c.block.height << " times " << c.count;
        EXPECT_EQ(sheet.layout.height, c.height) << c.block.width << "x" << c.block.height << " times " << c.count;
        EXPECT_EQ(sheet.image.width, c.width);
    }
}

TEST(BakePacker, FailsOnFramesThatDoNotFitOrAreEmpty) {
    EXPECT_THROW(pack({imageWithBlock(2100, 10, {0, 0, 2100, 10})}), BakeError);
    try {
        pack({imageWithBlock(10, 10, {0, 0, 2, 2}), Image(10, 10)});
        ADD_FAILURE() << "an empty frame was packed";
    } catch (const BakeError& e) {
        EXPECT_NE(std::string(e.what()).find("\"f/1\" is empty"), std::string::npos) << e.what();
    }
}

TEST(BakePacker, HalvesEveryNumberRoundingUp) {
    // A hand-made layout, so its numbers are free to be odd: 261 becomes 131 and 75 becomes 38,
    // while 124 becomes exactly 62.
    const SheetLayout full{
        1024,
        512,
        {{261, 819, 251, 155, 124, 162, 500, 500}, {4, 376, 82, 57, 0, 183, 335, 225}, {4, 4, 75, 76, 1, 0, 580, 500}}};
    const SheetLayout half = halveLayout(full);
    EXPECT_EQ(half.width, 512);
    EXPECT_EQ(half.height, 256);
    ASSERT_EQ(half.frames.size(), 3u);
    EXPECT_EQ(half.frames[0], (FrameRect{131, 410, 126, 78, 62, 81, 250, 250}));
    EXPECT_EQ(half.frames[1], (FrameRect{2, 188, 41, 29, 0, 92, 168, 113}));
    EXPECT_EQ(half.frames[2], (FrameRect{2, 2, 38, 38, 1, 0, 290, 250}));
}

TEST(BakePacker, HalfSheetHoldsEveryHalvedRectangle) {
    // An odd-sized trim at an odd canvas offset: the halved rectangle must still cover all of the halved picture.
    const PackedSheet sheet = pack({imageWithBlock(101, 101, {11, 7, 33, 21}), imageWithBlock(101, 101, {0, 0, 9, 9})});
    const Image half = halve(sheet.image);
    const SheetLayout layout = halveLayout(sheet.layout);
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const FrameRect& f = layout.frames[i];
        const FrameRect& full = sheet.layout.frames[i];
        // The scan goes two pixels past the rectangle on each side. That is less than the margin
        // of 4, so it stays on the sheet and never meets the neighbouring picture.
        for (int y = full.y - 2; y < full.y + full.height + 2; ++y) {
            for (int x = full.x - 2; x < full.x + full.width + 2; ++x) {
                if (sheet.image.pixel(x, y)[3] == 0) continue;
                // Full pixel x lands in half pixel x / 2. Even corners make this work: a 33-pixel
                // width at x 4 ends at pixel 36, which lands in 18, and the halved rectangle
                // covers 2 to 18.
                EXPECT_GE(x / 2, f.x);
                EXPECT_LT(x / 2, f.x + f.width);
                EXPECT_GE(y / 2, f.y);
                EXPECT_LT(y / 2, f.y + f.height);
            }
        }
    }
    EXPECT_EQ(half.width, layout.width);
}

TEST(BakePacker, DescribesFramesInOrderWithTheirNames) {
    // Two frames with equal rectangles must still get an entry each. The quotes in the second name
    // check that names are escaped in the JSON.
    const SheetLayout layout{256, 512, {{4, 4, 10, 20, 1, 2, 30, 40}, {4, 4, 10, 20, 1, 2, 30, 40}}};
    const auto description = nlohmann::json::parse(describeSheet(layout, {"chew_M6/0000", "say \"hi\""}));
    EXPECT_EQ(description["sheetContentWidth"], 256);
    EXPECT_EQ(description["sheetContentHeight"], 512);
    ASSERT_EQ(description["frames"].size(), 2u);
    EXPECT_EQ(description["frames"][1], (nlohmann::json{{"x", 4},
                                                        {"y", 4},
                                                        {"width", 10},
                                                        {"height", 20},
                                                        {"sourceX", 1},
                                                        {"sourceY", 2},
                                                        {"sourceWidth", 30},
                                                        {"sourceHeight", 40}}));
    // The index counts from 1, while the entries of the "frames" array are read from 0.
    EXPECT_EQ(description["frameIndex"], (nlohmann::json{{"chew_M6/0000", 1}, {"say \"hi\"", 2}}));
}

}  // namespace
}  // namespace quillomer::bake
