/*
 * Checks the pixel operations under the bake: halving, finding opaque bounds and encoding PNG.
 * Small images from imageWithBlock go in and exact values are expected, which pins the rounding at
 * odd edges. The PNG test also goes through the decode helper, which returns premultiplied pixels.
 */
#include <gtest/gtest.h>

#include "bake_test_support.hpp"
#include "image.hpp"

namespace quillomer::bake {
namespace {

using testing::imageWithBlock;

TEST(BakeImage, HalfUpRoundsOddNumbersUp) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {124, 62}, {251, 126}, {500, 250}, {335, 168}};
    for (const auto& [full, half] : cases) EXPECT_EQ(halfUp(full), half) << full;
}

TEST(BakeImage, HalvingKeepsOddEdgesAndAveragesBlocks) {
    // A 5 x 3 image: an opaque 2 x 2 block at (0, 0) and one opaque pixel in the odd last column.
    Image image = imageWithBlock(5, 3, {0, 0, 2, 2});
    image.pixel(4, 2)[3] = 255;
    const Image half = halve(image);
    ASSERT_EQ(half.width, 3);
    ASSERT_EQ(half.height, 2);
    EXPECT_EQ(half.pixel(0, 0)[3], 255);
    EXPECT_EQ(half.pixel(0, 0)[0], 200);
    EXPECT_EQ(half.pixel(1, 0)[3], 0);
    // Half pixel (2, 1) stands for columns 4 and 5 and rows 2 and 3, of which only (4, 2) exists:
    // 255 / 4 = 63.75, rounded to 64.
    EXPECT_EQ(half.pixel(2, 1)[3], 64) << "one opaque pixel of four is a quarter covered";
}

TEST(BakeImage, OpaqueBoundsFindTheSmallestRectangle) {
    EXPECT_FALSE(opaqueBounds(Image(8, 8)).has_value());
    Image image = imageWithBlock(40, 30, {7, 3, 10, 20});
    image.pixel(39, 29)[3] = 1;  // one faint pixel still counts
    // Columns 7 to 39 and rows 3 to 29, both ends included, give 33 by 27.
    EXPECT_EQ(opaqueBounds(image), (PixelRect{7, 3, 33, 27}));
}

TEST(BakeImage, PngRoundTripsPremultipliedPixels) {
    Image image = imageWithBlock(6, 4, {1, 1, 3, 2});
    // Zero colour stays zero when alpha is divided out and multiplied back, so the comparison can
    // be exact.
    image.pixel(0, 0)[3] = 128;  // half transparent black
    const auto folder = testing::freshFolder("png");
    const auto bytes = encodePng(image);
    EXPECT_EQ(bytes, encodePng(image)) << "the same image must give the same bytes";
    testing::writeText(folder / "a.png", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(testing::decode(folder / "a.png"), image);
}

}  // namespace
}  // namespace quillomer::bake
