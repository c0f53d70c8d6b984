#include <gtest/gtest.h>

#include <memory>

#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/render/egl_context.hpp"
#include "platform/render/framebuffer.hpp"
#include "platform/render/renderer.hpp"

namespace platform {
namespace {

TextureRef plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto t = std::make_shared<Texture>();
    t->key = "plain";
    t->width = t->height = 8;
    for (int i = 0; i < 64; ++i) t->pixels.insert(t->pixels.end(), {r, g, b, 255});
    return t;
}

// A stage of 48 by 64 pixels and a renderer on a context of its own, with a picture to draw into.
class RendererGather : public ::testing::Test {
  protected:
    RendererGather() {
        stage.viewport().pixelWidth = 48;
        stage.viewport().pixelHeight = 64;
    }
    Engine engine{Services{}};
    Stage& stage = engine.stage();
    EglContext context;
    Renderer renderer;
    Framebuffer picture{48, 64};
};

// The window draws a frame only when its gathered draws differ from the last: a frame that would
// give other pixels must always count as changed, and a gathered frame draws what drawStage draws.
TEST_F(RendererGather, TellsEveryChangeAndDrawsTheSamePixels) {
    Rect* rect = stage.create<Rect>(nullptr, 600, 600);
    rect->setPosition(500, 700);
    rect->setFill({0.2, 0.6, 0.9, 1});
    Image* image = stage.create<Image>(nullptr, plain(255, 0, 0), 400, 400);
    image->setPosition(1000, 1400);

    EXPECT_TRUE(renderer.gatherStage(stage));  // the first frame
    EXPECT_FALSE(renderer.gatherStage(stage));

    rect->setX(520);
    EXPECT_TRUE(renderer.gatherStage(stage));
    EXPECT_FALSE(renderer.gatherStage(stage));
    rect->setAlpha(0.5);
    EXPECT_TRUE(renderer.gatherStage(stage));

    // Another picture in the same place: GL may hand the new texture the name of the one just freed.
    image->removeSelf();
    stage.freeRemoved();
    image = stage.create<Image>(nullptr, plain(0, 255, 0), 400, 400);
    image->setPosition(1000, 1400);
    EXPECT_TRUE(renderer.gatherStage(stage));
    EXPECT_FALSE(renderer.gatherStage(stage));

    stage.viewport().pixelWidth = 96;
    stage.viewport().pixelHeight = 128;
    EXPECT_TRUE(renderer.gatherStage(stage));
    renderer.forgetGathered();
    EXPECT_TRUE(renderer.gatherStage(stage));
    stage.viewport().pixelWidth = 48;
    stage.viewport().pixelHeight = 64;

    renderer.gatherStage(stage);
    picture.bind();
    renderer.drawGathered({0, 0, 0, 1});
    renderer.end();
    const auto gathered = renderer.readPixels(48, 64);
    renderer.begin(48, 64, {0, 0, 0, 1});
    renderer.drawStage(stage);
    renderer.end();
    const auto drawn = renderer.readPixels(48, 64);
    picture.unbind();
    EXPECT_EQ(gathered, drawn);
    // Both show the green picture, not the red one.
    const std::size_t centre = (static_cast<std::size_t>(44) * 48 + 32) * 4;
    EXPECT_EQ(drawn[centre + 1], 255);
    EXPECT_EQ(drawn[centre], 0);
}

// A fill of the whole picture in one opaque colour hides everything drawn before it: the gathered frame clears to
// its colour and draws only what lies above it, whole or where it changed, with the pixels drawStage gives.
TEST_F(RendererGather, LeavesOutWhatAFillOfTheWholePictureHides) {
    picture.bind();

    Rect* below = stage.create<Rect>(nullptr, 600, 600);
    below->setPosition(500, 700);
    below->setFill({0.2, 0.6, 0.9, 1});
    stage.create<Image>(nullptr, plain(255, 0, 0), 400, 400)->setPosition(1000, 1400);
    Rect* cover = stage.create<Rect>(nullptr, 10000, 10000);
    cover->setPosition(768, 1024);
    Image* above = stage.create<Image>(nullptr, plain(0, 0, 255), 400, 400);
    above->setPosition(700, 900);
    const auto drawn = [&] {
        renderer.begin(48, 64, {0, 0, 0, 1});
        renderer.drawStage(stage);
        renderer.end();
        return renderer.readPixels(48, 64);
    };

    struct Case {
        Color cover;
        int drawCalls;  // of the whole gathered frame
    };
    for (const Case& c : {Case{{0.1, 0.5, 0.3, 1}, 1}, Case{{0.1, 0.5, 0.3, 0.5}, 4}}) {
        SCOPED_TRACE(c.cover.a);
        cover->setFill(c.cover);
        above->setPosition(700, 900);
        renderer.forgetGathered();
        renderer.gatherStage(stage);
        ASSERT_TRUE(renderer.drawChanges({0, 0, 0, 1}));
        EXPECT_EQ(renderer.drawCalls(), c.drawCalls);
        EXPECT_EQ(renderer.readPixels(48, 64), drawn());
        above->setPosition(760, 980);
        ASSERT_TRUE(renderer.gatherStage(stage));
        ASSERT_TRUE(renderer.drawChanges({0, 0, 0, 1}));
        EXPECT_EQ(renderer.readPixels(48, 64), drawn());
    }
    picture.unbind();
}

}  // namespace
}  // namespace platform
