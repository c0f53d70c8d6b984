#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <sys/stat.h>

#include <fstream>

#include "display_fixture.hpp"
#include "platform/display/image.hpp"

namespace platform::testing {
namespace {

using Textures = DisplayFixture;

TEST_F(Textures, SizedImagesPreferTheSuffixedFileWhenItExists) {
    writeImage("parts/eye.png", solid(8, 8, 255, 0, 0));
    writeImage("parts/eye-x05.png", solid(4, 4, 0, 255, 0));
    writeImage("parts/nose.png", solid(8, 8, 0, 0, 255));
    stage.setImageSuffix("-x05");

    Image* eye = stage.create<Image>(nullptr, "parts/eye.png", 100, 100);
    ASSERT_TRUE(eye->texture());
    EXPECT_EQ(eye->texture()->width, 4);
    EXPECT_EQ(eye->file(), "parts/eye.png");
    EXPECT_EQ(eye->width(), 100);
    Image* nose = stage.create<Image>(nullptr, "parts/nose.png", 100, 100);
    ASSERT_TRUE(nose->texture());
    EXPECT_EQ(nose->texture()->width, 8);
    // The natural size takes the plain file.
    Image* natural = stage.create<Image>(nullptr, "parts/eye.png");
    EXPECT_EQ(natural->width(), 8);
}

TEST_F(Textures, PixelsArePremultiplied) {
    // Files hold straight colour.
    const std::uint8_t straight[] = {200, 100, 50, 128};
    ASSERT_NE(stbi_write_png((assets / "half.png").c_str(), 1, 1, 4, straight, 4), 0);
    const TextureRef t = textures.load("half.png");
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->pixels[0], 200 * 128 / 255, 2);
    EXPECT_NEAR(t->pixels[1], 100 * 128 / 255, 2);
    EXPECT_EQ(t->pixels[3], 128);
}

TEST_F(Textures, WhatIsNoImageGivesNoneIsReportedOnceAndShowsNothing) {
    std::ofstream(assets / "notes.png") << "not a picture";
    writeImage("huge.png", solid(TextureCache::maxSide + 1, 1, 0, 0, 0));
    // A picture beside the assets is not reached by a relative name.
    const std::string beside = "../" + assets.filename().string() + "-beside.png";
    writeImage(beside, solid(2, 2, 0, 0, 0));
    // A pipe is not waited on; a file larger than a picture of its size can be is bad data.
    ASSERT_EQ(::mkfifo((assets / "pipe.png").c_str(), 0644), 0);
    writeImage("padded.png", solid(1, 1, 0, 0, 0));
    std::ofstream(assets / "padded.png", std::ios::app) << std::string(std::size_t{2} << 20, '\0');
    const std::vector<std::string> bad{"absent.png", "notes.png", "huge.png", beside, "pipe.png", "padded.png"};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(textures.load(name));
        Image* image = stage.create<Image>(nullptr, name, 50, 60);
        EXPECT_FALSE(image->texture());
        EXPECT_EQ(image->contentBounds().width(), 50);  // still measurable
    }
    std::filesystem::remove(assets / beside);
    EXPECT_EQ(textures.missing(), bad);
    ::testing::internal::CaptureStderr();
    (void)textures.load("absent.png");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // already reported
    // Drawing it is harmless.
    const Texture shot = draw(96, 128);
    EXPECT_TRUE(nearColor(shot, 5, 5, {0, 0, 0, 255}));
}

TEST_F(Textures, CacheServesAssetsButRereadsVolatileFiles) {
    writeImage("a.png", solid(4, 4, 255, 0, 0));
    EXPECT_EQ(textures.load("a.png"), textures.load("a.png"));

    const auto saved = (assets / "documents" / "pic.png").string();
    writeImage("documents/pic.png", solid(4, 4, 255, 0, 0));
    const TextureRef first = textures.load(saved);
    writeImage("documents/pic.png", solid(4, 4, 0, 0, 255));
    const TextureRef second = textures.load(saved);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pixels[0], 255);
    EXPECT_EQ(second->pixels[2], 255);
}

TEST_F(Textures, BudgetEvictsLeastRecentlyUsedAndBytesCountLiveTextures) {
    TextureCache small(assets, {}, 2 * 16 * 16 * 4);
    for (const char* name : {"1.png", "2.png", "3.png"}) writeImage(name, solid(16, 16, 1, 2, 3));
    TextureRef one = small.load("1.png");
    (void)small.load("2.png");
    (void)small.load("1.png");  // 1 is now the most recent
    (void)small.load("3.png");  // evicts 2
    EXPECT_EQ(small.cachedBytes(), 2u * 16 * 16 * 4);
    EXPECT_EQ(small.load("1.png"), one);
    EXPECT_EQ(small.textureBytes(), 2u * 16 * 16 * 4);  // 2 was freed with its last holder
    small.clear();
    EXPECT_EQ(small.textureBytes(), 16u * 16 * 4);  // only `one` is left
    one.reset();
    EXPECT_EQ(small.textureBytes(), 0u);
}

// A picture fitted into a smaller size keeps its shape and averages the area each pixel covers; one that fits
// already is left alone.
TEST(FitPixels, ShrinksToFitKeepingShapeAndAveragingWhatEachPixelCovers) {
    Texture stripes{.key = "stripes", .width = 4, .height = 2, .pixels = {}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t v = x % 2 == 0 ? 200 : 100;  // columns of two shades, half transparent
            stripes.pixels.insert(stripes.pixels.end(), {v, v, v, 200});
        }
    const Texture half = fitPixels(stripes, 2, 2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.key, "stripes");
    EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{150, 150, 150, 200, 150, 150, 150, 200}));

    // Three columns into two: the middle one is shared half and half.
    Texture three{.key = "three", .width = 3, .height = 1, .pixels = {0, 0, 0, 255, 90, 90, 90, 255, 30, 30, 30, 255}};
    const Texture two = fitPixels(three, 2, 10);
    ASSERT_EQ(two.width, 2);
    ASSERT_EQ(two.height, 1);
    EXPECT_EQ(two.pixels, (std::vector<std::uint8_t>{30, 30, 30, 255, 50, 50, 50, 255}));

    EXPECT_EQ(fitPixels(stripes, 4, 2).pixels, stripes.pixels);
    EXPECT_EQ(fitPixels(stripes, 40, 20).width, 4);
}

// The gallery's pictures are decoded at the pixels they are drawn at, whether ahead on a thread or when drawn.
TEST_F(Textures, LatePicturesAreDecodedFittedAheadOrWhenAsked) {
    writeImage("pic.png", solid(40, 20, 0, 0, 255));
    for (const bool ahead : {true, false}) {
        LateTexture late(textures, assets / "pic.png");
        late.fitWithin(10, 10);
        if (ahead) late.ahead();
        const TextureRef& t = late.get();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width, 10) << ahead;
        EXPECT_EQ(t->height, 5) << ahead;
        EXPECT_EQ(t->pixels[2], 255) << ahead;
    }
}
}  // namespace
}  // namespace platform::testing
