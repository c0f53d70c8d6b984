#include <gtest/gtest.h>

#include <fstream>

#include "display_fixture.hpp"
#include "platform/display/emitter.hpp"

namespace platform::testing {
namespace {

struct Emitters : DisplayFixture {
    // Ten particles a second, living one second, rising 300 units a second, additive.
    std::filesystem::path describe(double duration = -1) {
        writeImage("fx/star.png", solid(8, 8, 255, 255, 255));
        const auto file = assets / "fx" / "stars.json";
        std::ofstream(file) << R"({"maxParticles": 10, "particleLifespan": 1, "angle": 90, "speed": 300,
            "startParticleSize": 40, "finishParticleSize": 40, "startColorRed": 1, "startColorGreen": 0.5,
            "startColorBlue": 0, "startColorAlpha": 1, "finishColorAlpha": 1, "blendFuncSource": 770,
            "blendFuncDestination": 1, "textureFileName": "star.png", "duration": )"
                            << duration << "}";
        return file;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage.advance();
    }
};

TEST_F(Emitters, KeepsItsPoolFullMovesWithItsGroupAndRunsOutAfterStop) {
    const auto settings = readParticleSettings(describe());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->additive);
    Group* g = stage.create<Group>(nullptr);
    g->setPosition(768, 1500);
    Emitter* e = stage.create<Emitter>(g, *settings);
    frames(30);
    EXPECT_EQ(e->particleCount(), 10u);
    frames(300);
    EXPECT_EQ(e->particleCount(), 10u);  // never more than the pool

    // Particles rise from the emitter and follow its group when it moves.
    g->setX(300);
    const Texture shot = draw(384, 512);
    EXPECT_GT(pixelAt(shot, 75, 300).r, 200);  // above the emitter, at its new place
    EXPECT_EQ(pixelAt(shot, 192, 300).r, 0);   // nothing left where it was
    EXPECT_EQ(pixelAt(shot, 75, 380).r, 0);    // nothing below it

    e->stop();
    frames(31);
    EXPECT_EQ(e->particleCount(), 0u);
}

TEST_F(Emitters, DurationEndsEmissionAndTheSameSettingsGiveTheSameParticles) {
    const auto settings = readParticleSettings(describe(0.5));
    ASSERT_TRUE(settings);
    Emitter* a = stage.create<Emitter>(nullptr, *settings);
    Emitter* b = stage.create<Emitter>(nullptr, *settings);
    b->setX(800);
    frames(16);
    EXPECT_FALSE(a->emitting());
    EXPECT_EQ(a->particleCount(), b->particleCount());
    EXPECT_FALSE(readParticleSettings(assets / "absent.json"));

    // Made by name among the assets, its picture found beside the description.
    Emitter* named = stage.create<Emitter>(nullptr, std::filesystem::path("fx/stars.json"));
    frames(3);
    EXPECT_GT(named->particleCount(), 0u);
    EXPECT_TRUE(textures.missing().empty());
    ::testing::internal::CaptureStderr();
    Emitter* none = stage.create<Emitter>(nullptr, std::filesystem::path("fx/absent.json"));
    frames(3);
    EXPECT_EQ(none->particleCount(), 0u);
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace platform::testing
