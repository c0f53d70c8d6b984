/*
 * Draws small scenes off screen and compares single pixels with colours worked out by hand,
 * covering tints, blending, masks, smoothing and captures. A test builds objects on the fixture's
 * stage, renders it at a quarter of the content size and looks up points in content units.
 * Textures are made in memory and handed to the texture cache, so expected values follow from
 * simple patterns. Where nothing is drawn, the stage comes out opaque black.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "display_fixture.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"

namespace platform::testing {
namespace {

// Drawn at a quarter: content (x, y) lands on pixel (x / 4, y / 4).
struct Pixels : DisplayFixture {
    // A quarter of the 1536 by 2048 content area, with the same proportions, so no spare edge
    // shifts the pixels.
    static constexpr int width = 384, height = 512;

    // The position is the square's centre, in the parent's coordinates, or the stage's without a
    // parent.
    Image* whiteSquare(double x, double y, double size, Group* parent = nullptr) {
        Image* image = stage.create<Image>(parent, textures.adopt(solid(8, 8, 255, 255, 255)), size, size);
        image->setPosition(x, y);
        return image;
    }
    // A bitmap white on its left half (or top half) and black elsewhere.
    TextureRef halfMask(int size, bool top = false) {
        Texture t = solid(size, size, 0, 0, 0);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Writes three of the four bytes, so alpha stays at 255 and only the colour
                // differs between the halves.
                if ((top ? y : x) < size / 2) std::fill_n(t.pixels.begin() + (y * size + x) * 4, 3, 255);
            }
        }
        return textures.adopt(std::move(t));
    }
    // One-pixel stripes, black and white, which drawn ten times smaller must blend into grey instead of beating.
    Image* stripes(double size) {
        Texture t = solid(512, 512, 0, 0, 0);
        // Eight bytes are two pixels, so every other pixel turns white. The width is even, so rows
        // begin alike and the stripes run vertically.
        for (std::size_t i = 0; i < t.pixels.size(); i += 8) std::fill_n(t.pixels.begin() + i, 3, 255);
        return stage.create<Image>(nullptr, textures.adopt(std::move(t)), size, size);
    }
    static ::testing::AssertionResult grey(const Texture& shot, int x0, int y0, int size) {
        int low = 255, high = 0;
        for (int y = y0; y < y0 + size; ++y) {
            for (int x = x0; x < x0 + size; ++x) {
                low = std::min(low, pixelAt(shot, x, y).r);
                high = std::max(high, pixelAt(shot, x, y).r);
            }
        }
        // An even blend of 0 and 255 is near 128. The limits allow some unevenness, but a stripe
        // or a beat pattern in the patch would cross them.
        if (low > 100 && high < 155) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "red from " << low << " to " << high;
    }
    ::testing::AssertionResult at(const Texture& shot, double x, double y, Rgba expected) {
        // Only for shots drawn at the fixture's width and height: (768, 1024) reads pixel (192,
        // 256).
        return nearColor(shot, static_cast<int>(x / 4), static_cast<int>(y / 4), expected);
    }
};

constexpr Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255};

TEST_F(Pixels, FillTintsTextureAndAlphaIsInherited) {
    Image* tinted = whiteSquare(400, 400, 400);
    tinted->setFill({1, 0.5, 0});
    Group* faded = stage.create<Group>(nullptr);
    faded->setAlpha(0.5);
    // Two halves multiply to a quarter, so white over black gives 255 / 4, about 64.
    Image* inside = whiteSquare(1100, 400, 400, faded);
    inside->setAlpha(0.5);
    Rect* hidden = stage.create<Rect>(faded, 100, 100);
    hidden->setPosition(1100, 1000);
    // Hidden by its own flag, not by the group's alpha, so its place must be fully black.
    hidden->setVisible(false);

    const Texture shot = draw(width, height);
    EXPECT_TRUE(at(shot, 400, 400, {255, 128, 0, 255}));
    EXPECT_TRUE(at(shot, 1100, 400, {64, 64, 64, 255}));
    EXPECT_TRUE(at(shot, 1100, 1000, black));
}

TEST_F(Pixels, MultiplyBlendDarkensWhatLiesBelow) {
    Rect* below = stage.create<Rect>(nullptr, 800, 800);
    below->setPosition(768, 1024);
    below->setFill({0.5, 1, 1});
    Rect* over = stage.create<Rect>(nullptr, 400, 400);
    over->setPosition(768, 1024);
    over->setFill({1, 0.5, 0.25});
    // Channels multiply: (0.5, 1, 1) by (1, 0.5, 0.25) is (0.5, 0.5, 0.25), or 128, 128, 64.
    over->setBlend(BlendMode::multiply);
    const Texture shot = draw(width, height);
    EXPECT_TRUE(at(shot, 768, 1024, {128, 128, 64, 255}));
    // The lower square reaches from x 368 to 1168 and the upper from 568 to 968, so 500 shows the
    // lower alone.
    EXPECT_TRUE(at(shot, 500, 1024, {128, 255, 255, 255}));
}

TEST_F(Pixels, MaskHidesBlackAndEverythingOutsideItsBitmap) {
    struct Case {
        const char* what;
        Mask mask;
        Rgba left, right;  // at 100 units either side of the centre
    };
    // Centred on the image it covers x 568 to 968, with white up to 768: the point at 668 shows
    // and the one at 868 does not. Moved by 200 it covers 768 to 1168, so the two points swap.
    const TextureRef bitmap = halfMask(400);
    const Case cases[] = {
        {"centred", {bitmap}, white, black},
        {"mirrored", {bitmap, 0, 0, -1, 1}, black, white},
        {"turned", {bitmap, 0, 0, 1, 1, 180}, black, white},
        {"moved", {bitmap, 200, 0}, black, white},
        {"scaled", {bitmap, 0, 0, 0.4, 1}, black, black},  // 160 wide now: both points fall outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* image = whiteSquare(768, 1024, 800);
        image->setMask(c.mask);
        const Texture shot = draw(width, height);
        EXPECT_TRUE(at(shot, 668, 1024, c.left));
        EXPECT_TRUE(at(shot, 868, 1024, c.right));
        EXPECT_TRUE(at(shot, 300, 1024, black));  // in the image, outside the bitmap
        image->removeSelf();
        // Frees the removed image before the next case, which would otherwise be drawn together
        // with it. The pointer must not be used after this.
        stage.freeRemoved();
    }
}

TEST_F(Pixels, MaskedImageInsideMaskedGroupShowsWhereBothAllow) {
    Group* group = stage.create<Group>(nullptr);
    group->setPosition(768, 1024);
    // Masks of parent and child are combined: of the four points below, only the top left one lies
    // in the white half of both.
    group->setMask(Mask{halfMask(400)});  // left half
    Image* image = whiteSquare(0, 0, 800, group);
    image->setMask(Mask{halfMask(400, true)});  // top half
    const Texture shot = draw(width, height);
    EXPECT_TRUE(at(shot, 668, 924, white));
    EXPECT_TRUE(at(shot, 868, 924, black));
    EXPECT_TRUE(at(shot, 668, 1124, black));
    EXPECT_TRUE(at(shot, 868, 1124, black));

    // The group's mask turns with the group.
    group->setRotation(180);
    // Half a turn carries the visible quarter from the top left to the bottom right, the child's
    // mask included.
    const Texture turned = draw(width, height);
    EXPECT_TRUE(at(turned, 868, 1124, white));
    EXPECT_TRUE(at(turned, 668, 924, black));
}

TEST_F(Pixels, RoundEdgesAreSoft) {
    Circle* c = stage.create<Circle>(nullptr, 500);
    c->setPosition(768, 1024);
    const Texture shot = draw(width, height);
    int partial = 0;
    for (int x = 0; x < width; ++x) {
        for (int y : {200, 256, 300}) {
            const int v = pixelAt(shot, x, y).r;
            // Counts only values clearly between black and white, so rounding at either end is not
            // taken for a soft edge.
            if (v > 20 && v < 235) ++partial;
        }
    }
    EXPECT_GE(partial, 6);  // at least one blended pixel where each row crosses each side
}

TEST_F(Pixels, ScaledDownTexturesShowNoFringeAndNoShimmer) {
    Rect* paper = stage.create<Rect>(nullptr, 1536, 2048);
    paper->setAnchor(0, 0);
    // White in the middle, clear around: no dark rim may show on white paper.
    Texture framed = solid(256, 256, 0, 0, 0, 0);
    // The fill covers alpha as well as colour, giving an opaque white block 128 texels wide inside
    // a clear border whose colour is black. Blending that border in wrongly would darken the rim.
    for (int y = 64; y < 192; ++y) std::fill_n(framed.pixels.begin() + (y * 256 + 64) * 4, 128 * 4, 255);
    Image* sticker = stage.create<Image>(nullptr, textures.adopt(std::move(framed)), 128, 128);
    sticker->setPosition(400, 400);
    // 512 texels land on 50 pixels, about ten to each.
    stripes(200)->setPosition(1000, 1000);

    const Texture shot = draw(width, height);
    int darkest = 255;
    // The sticker covers pixels 84 to 116, so this range takes in its rim on all sides.
    for (int y = 80; y < 120; ++y) {
        for (int x = 80; x < 120; ++x) darkest = std::min(darkest, pixelAt(shot, x, y).r);
    }
    EXPECT_GE(darkest, 250);
    // The stripes cover pixels 225 to 275; the patch stays clear of their edges.
    EXPECT_TRUE(grey(shot, 235, 235, 30));
}

TEST_F(Pixels, ATextureFirstDrawnAtItsSizeStillShowsNoShimmerWhenDrawnSmaller) {
    Image* striped = stripes(2048);
    striped->setPosition(768, 1024);
    // The shot itself is not needed: this draw makes the texture known to the renderer at full
    // size, before the smaller one asks more of it.
    draw(width, height);              // one texel to a pixel
    striped->setScale(200.0 / 2048);  // as small as in the test above
    EXPECT_TRUE(grey(draw(width, height), 184, 248, 16));
}

TEST_F(Pixels, ThreeNestedMasksEachHideTheirPart) {
    Group* outer = stage.create<Group>(nullptr);
    outer->setPosition(768, 1024);
    outer->setMask(Mask{halfMask(400)});  // x < 768
    Group* middle = stage.create<Group>(outer);
    middle->setMask(Mask{halfMask(400, true)});  // y < 1024
    Image* image = whiteSquare(0, 0, 800, middle);
    // Moved 100 to the left, the bitmap's white half covers x 468 to 668.
    image->setMask(Mask{halfMask(400), -100});  // x < 668
    const Texture shot = draw(width, height);
    EXPECT_TRUE(at(shot, 600, 924, white));
    // Hidden by the innermost mask alone, as the point at (600, 1124) is by the middle one.
    EXPECT_TRUE(at(shot, 700, 924, black));
    EXPECT_TRUE(at(shot, 600, 1124, black));
    EXPECT_TRUE(at(shot, 868, 924, black));
}

TEST_F(Pixels, DrawingExtendsIntoTheSpareEdges) {
    Rect* edge = stage.create<Rect>(nullptr, 600, 200);
    edge->setPosition(-300, 1024);  // left of the content area
    edge->setFill({0, 1, 0});
    // The height sets the scale, 512 / 2048, so the content is 384 pixels wide and leaves 192 on
    // either side. Pixel 150 is then content x -168, inside the rectangle.
    const Texture shot = draw(768, 512);  // wide: a quarter scale, content starts at pixel 192
    EXPECT_TRUE(nearColor(shot, 150, 256, {0, 255, 0, 255}));
    EXPECT_TRUE(nearColor(shot, 200, 256, black));
}

// At one pixel to a content unit, whatever the window.
TEST_F(Pixels, GroupCaptureIsCroppedToItsBoundsOnWhite) {
    Group* g = stage.create<Group>(nullptr);
    g->setPosition(300, 300);
    Rect* a = stage.create<Rect>(g, 100, 100);
    a->setAnchor(0, 0);
    a->setFill({1, 0, 0});
    Rect* b = stage.create<Rect>(g, 100, 100);
    b->setAnchor(0, 0);
    // The two squares span 400 by 100 units with a gap of 200 between them, which gives the
    // expected picture size.
    b->setPosition(300, 0);
    b->setFill({0, 0, 1});
    const auto file = assets / "documents" / "pic.jpg";
    // These names hide the fixture's constants. The last pair stays in the viewport and sets the
    // size of the screen capture below.
    for (const auto& [width, height] : {std::pair{30, 40}, {1536, 2048}, {768, 1024}}) {
        SCOPED_TRACE(width);
        stage.viewport().pixelWidth = width;
        stage.viewport().pixelHeight = height;
        ASSERT_TRUE(stage.saveObjectJpeg(*g, file));
        int w = 0, h = 0, channels = 0;
        // The last argument asks for three bytes a pixel, which the index in the lambda below
        // relies on.
        stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 100);
        auto rgb = [&](int x, int y) {
            const stbi_uc* p = data + (y * w + x) * 3;
            return Rgba{p[0], p[1], p[2], 255};
        };
        // JPEG is lossy, so the differences of the three channels are added up and given some
        // room.
        auto near = [](Rgba c, Rgba e) { return std::abs(c.r - e.r) + std::abs(c.g - e.g) + std::abs(c.b - e.b) < 40; };
        EXPECT_TRUE(near(rgb(50, 50), {255, 0, 0, 255}));
        // In the gap between the squares: white here, although the stage behind is black.
        EXPECT_TRUE(near(rgb(200, 50), {255, 255, 255, 255}));
        EXPECT_TRUE(near(rgb(350, 50), {0, 0, 255, 255}));
        stbi_image_free(data);
    }

    // The screen as a texture, at the viewport's pixels.
    const TextureRef screen = stage.captureScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 768);
    // At half scale, pixel 175 is content 350, within the red square's 300 to 400.
    EXPECT_TRUE(nearColor(*screen, 175, 175, {255, 0, 0, 255}));
    // The captured texture counts towards the cache's total, so the total is at least its pixel
    // bytes.
    EXPECT_GE(textures.textureBytes(), screen->pixels.size());
}

}  // namespace
}  // namespace platform::testing
