/*
 * Lays out text in several languages and checks its size, line breaks, alignment, choice of face
 * and drawn pixels. The layout tests call layoutText() or read a Text's measures, and need no
 * drawing. The drawing tests take a shot of the stage, then look at its red pixels and at how far
 * textureBytes() has grown, since a text's raster is made by drawing and not by creating it. The
 * language is set on the shared font library, so it has to be chosen before the text is laid out.
 */
#include <gtest/gtest.h>

#include <map>

#include "display_fixture.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/text.hpp"

namespace platform::testing {
namespace {

using Texts = DisplayFixture;

// Glyphs per line, top to bottom, told apart by their baselines.
std::vector<std::vector<PlacedGlyph>> linesOf(const TextLayout& layout) {
    // The ordered map sorts the lines from top to bottom, and rounding keeps tiny differences in a
    // baseline from splitting one line in two. A line without glyphs gets no entry.
    std::map<long, std::vector<PlacedGlyph>> byBaseline;
    for (const PlacedGlyph& g : layout.glyphs) byBaseline[std::lround(g.y)].push_back(g);
    std::vector<std::vector<PlacedGlyph>> out;
    for (auto& [y, glyphs] : byBaseline) out.push_back(glyphs);
    return out;
}

TEST_F(Texts, MeasurableAtOnceWithLineHeightInRange) {
    Text* t = stage.create<Text>(nullptr, Text::Options{"Play", "Arial", 100});
    const double short_ = t->width();
    EXPECT_GT(short_, 100);
    EXPECT_EQ(t->lineCount(), 1);
    // The accepted range is 1.05 to 1.4 times the font size of 100.
    EXPECT_GE(t->lineHeight(), 105);
    EXPECT_LE(t->lineHeight(), 140);
    EXPECT_DOUBLE_EQ(t->height(), t->lineHeight());
    t->setText("Play again");
    EXPECT_GT(t->width(), short_);
    t->setText("Play\nagain");
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_DOUBLE_EQ(t->height(), 2 * t->lineHeight());
    t->setAnchor(0, 0);
    t->setPosition(10, 20);
    // With the anchor at (0, 0) the position is the top left corner, so the box runs from there by
    // the measured size.
    EXPECT_EQ(t->contentBounds(), (Bounds{10, 20, 10 + t->width(), 20 + t->height()}));
}

TEST_F(Texts, WrappedTextIsAsWideAsItsWrapWidthAndNoLineOverflows) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"en", "The little creature wants to play with you all day long"},
        {"zh", "我们一起来玩吧我们一起来玩吧我们一起来玩吧"},
        {"ja", "いっしょにあそぼうよいっしょにあそぼうよ"},
        {"en", "Supercalifragilisticexpialidocious"},  // one word wider than the line is cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fonts.setLanguage(c.language);
        Text* t = stage.create<Text>(nullptr, Text::Options{c.text, "Arial", 60, 400});
        // The width is the wrap width itself, not that of the longest line.
        EXPECT_DOUBLE_EQ(t->width(), 400);
        EXPECT_GT(t->lineCount(), 1);
        const TextLayout layout = layoutText(fonts, {c.text, "Arial", 60, 400});
        // This looks at where each glyph starts, not at where its right edge falls.
        for (const PlacedGlyph& g : layout.glyphs) EXPECT_LT(g.x, 400);
    }
}

TEST_F(Texts, KoreanBreaksOnlyAtSpaces) {
    fonts.setLanguage("ko");
    const std::string text = "가나다 라마바";
    // Room for the first word, the space and one more syllable.
    const double oneSyllable = layoutText(fonts, {"가", "Arial", 50}).width;
    const double firstWord = layoutText(fonts, {"가나다 ", "Arial", 50}).width;
    const auto lines = linesOf(layoutText(fonts, {text, "Arial", 50, firstWord + oneSyllable * 1.5}));
    ASSERT_EQ(lines.size(), 2u);
    // A break between syllables would fit one more of them on the first line and leave only two
    // glyphs here.
    EXPECT_EQ(lines[1].size(), 3u);  // "라마바" stays whole
}

TEST_F(Texts, LinesAlignInsideTheWrapWidth) {
    // Measured without a wrap width, because wrapped text is as wide as its wrap width.
    const double lineWidth = layoutText(fonts, {"Hello", "Arial", 50}).width;
    struct Case {
        TextAlign align;
        double firstX;
    };
    const Case cases[] = {
        {TextAlign::left, 0}, {TextAlign::center, (1000 - lineWidth) / 2}, {TextAlign::right, 1000 - lineWidth}};
    for (const Case& c : cases) {
        const TextLayout layout = layoutText(fonts, {"Hello", "Arial", 50, 1000, c.align});
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_NEAR(layout.glyphs.front().x, c.firstX, 1.0);
    }
}

TEST_F(Texts, CjkFaceFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* text;
        const char* file;
    };
    const Case cases[] = {
        {"ja", "猫", "MTLmr3m.ttf"},
        {"zh", "猫", "wqy-microhei.ttc"},
        {"ko", "고양이", "NanumGothic.ttf"},
        {"en", "A", "Quicksand-Regular.ttf"},
    };
    // Japanese and Chinese are given the same character, so only the language can account for the
    // different files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fonts.setLanguage(c.language);
        const TextLayout layout = layoutText(fonts, {c.text, "Arial", 40});
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_EQ(faceFile(*layout.glyphs.front().face).filename(), c.file);
    }
}

TEST_F(Texts, DrawnInTheFillColour) {
    Text* t = stage.create<Text>(nullptr, Text::Options{"HHHH", "Arial Bold", 200});
    t->setPosition(768, 1024);
    t->setFill({1, 0, 0});
    const Texture shot = draw(384, 512);
    int red = 0, other = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Rgba c = pixelAt(shot, x, y);
            if (c.r > 200 && c.g < 20) ++red;
            // Smoothed edges blend red into the black background, which darkens the red but adds
            // no green or blue. Any such pixel therefore means a wrong colour.
            if (c.g > 20 || c.b > 20) ++other;
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_EQ(other, 0);
}

TEST_F(Texts, OffThePictureNothingIsRasterizedUntilItComesIntoView) {
    Text* t = stage.create<Text>(nullptr, Text::Options{"HHHH", "Arial Bold", 200});
    t->setFill({1, 0, 0});
    // Taken after the text exists, so the count that follows covers only what drawing adds.
    const std::size_t none = textures.textureBytes();
    t->setPosition(768, 2400);  // below the content area and its spare edges
    draw(384, 512);
    EXPECT_EQ(textures.textureBytes(), none);
    t->setPosition(768, 1024);
    const Texture shot = draw(384, 512);
    EXPECT_GT(textures.textureBytes(), none);
    // The text's centre (768, 1024) falls on pixel (192, 256) at a quarter of the size. Summing
    // three pixels of that row lets one of them land in a gap between letters.
    EXPECT_GT(pixelAt(shot, 192, 256).r + pixelAt(shot, 200, 256).r + pixelAt(shot, 210, 256).r, 200);
}

// Where red ink lies in a shot, in content units.
Bounds redInk(const Texture& shot, double unitsPerPixel) {
    // The box starts inside out, so the first red pixel sets all four sides, and it stays inside
    // out if there is none. A pixel covers its whole square: at 4 units a pixel, pixel 10 spans 40
    // to 44.
    Bounds ink{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (pixelAt(shot, x, y).r > 128) {
                ink.xMin = std::min(ink.xMin, x * unitsPerPixel),
                ink.xMax = std::max(ink.xMax, (x + 1) * unitsPerPixel);
                ink.yMin = std::min(ink.yMin, y * unitsPerPixel),
                ink.yMax = std::max(ink.yMax, (y + 1) * unitsPerPixel);
            }
    return ink;
}

TEST_F(Texts, RasterizedAtTheScreensPixelsAndAgainWhenDrawnLarger) {
    auto* group = stage.create<Group>(nullptr);
    group->setPosition(768, 1024);
    Text* t = stage.create<Text>(group, Text::Options{"HHHH", "Arial Bold", 200});
    t->setFill({1, 0, 0});
    const std::size_t none = textures.textureBytes();
    const Bounds small = redInk(draw(384, 512), 4);
    const std::size_t smallBytes = textures.textureBytes() - none;
    const Bounds full = redInk(draw(1536, 2048), 1);
    const std::size_t fullBytes = textures.textureBytes() - none;
    // Four times the pixels each way would be 16 times the bytes. Asking for 10 leaves room for
    // margins around the glyphs.
    EXPECT_LT(smallBytes * 10, fullBytes) << "a quarter of the pixels each way";
    for (const auto& [a, b] :
         {std::pair{small.xMin, full.xMin}, {small.xMax, full.xMax}, {small.yMin, full.yMin}, {small.yMax, full.yMax}})
        EXPECT_NEAR(a, b, 6) << "the ink lies where it lay at full size";

    // Back on the small screen, the full raster serves; grown four times, so does it.
    draw(384, 512);
    EXPECT_EQ(textures.textureBytes() - none, fullBytes);
    // New text needs a new raster; with the old text the full one would serve again and prove
    // nothing. Scale 4 on a quarter-size screen gives one pixel to a unit, and three letters
    // instead of four make about 16 * 3 / 4 = 12 times the small raster, above the 8 asked for.
    t->setText("HHH");
    group->setScale(4);
    draw(384, 512);
    EXPECT_GT(textures.textureBytes() - none, smallBytes * 8) << "drawn at one pixel to a unit, rasterized so";
}

// A line far wider than a texture may be is rasterized coarser, within the limit, and still drawn.
TEST_F(Texts, NoTextIsRasterizedWiderThanATextureCanBe) {
    Text* t = stage.create<Text>(nullptr, Text::Options{std::string(1500, 'H'), "Arial Bold", 40});
    t->setFill({1, 0, 0});
    t->setAnchor(0, 0.5);
    t->setPosition(0, 1024);
    // A shot 768 pixels wide shows 1536 units, so each unit is half a pixel. Without this
    // precondition the limit would not come into play.
    ASSERT_GT(t->width() * 0.5, TextureCache::maxSide) << "at the screen's pixels it would not fit";
    const std::size_t none = textures.textureBytes();
    const Texture shot = draw(768, 1024);
    const std::size_t bytes = textures.textureBytes() - none;
    EXPECT_GT(bytes, 0u);
    // At half a pixel to a unit the 40 unit font is about 20 pixels tall, so 64 rows of 4 bytes a
    // pixel are ample.
    EXPECT_LE(bytes, std::size_t{TextureCache::maxSide} * 64 * 4) << "a narrow band of at most the widest texture";
    // The coarser raster must still be stretched to the text's real width, so the ink has to reach
    // well across the picture.
    EXPECT_GT(redInk(shot, 2).xMax, 1000);
}

}  // namespace
}  // namespace platform::testing
