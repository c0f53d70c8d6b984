#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/wall_clock.hpp"

namespace platform {
namespace {

// Logs each handler with the manager's current scene and the view's alpha at that moment.
class LoggingScene : public Scene {
  public:
    LoggingScene(Scenes& scenes, std::vector<std::string>& log) : scenes_(scenes), log_(log) {}
    void create() override { note("create"); }
    void show(ScenePhase phase) override { note(phase == ScenePhase::will ? "show will" : "show did"); }
    void hide(ScenePhase phase) override { note(phase == ScenePhase::will ? "hide will" : "hide did"); }
    void destroy() override { note("destroy"); }

  private:
    void note(const std::string& what) {
        log_.push_back(sceneName() + " " + what + " (current " + scenes_.currentName() + ")");
    }
    Scenes& scenes_;
    std::vector<std::string>& log_;
};

struct ScenesTest : ::testing::Test {
    // Before the engine: the scenes still log while the engine is torn down.
    std::vector<std::string> log;
    Engine engine{[] {
        Services services;
        services.wallClock = std::make_unique<VirtualWallClock>(1);
        return services;
    }()};
    Scenes& scenes = engine.scenes();
    Lifetime owner;  // of the factories

    void SetUp() override {
        for (const char* name : {"a", "b"}) {
            scenes.add(owner.token(), name, [this] { return std::make_unique<LoggingScene>(scenes, log); });
        }
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
};

TEST_F(ScenesTest, TheEnteringSceneIsCurrentFromItsCreateOn) {
    scenes.gotoScene("a");
    EXPECT_TRUE(scenes.changing());
    run(1);
    EXPECT_FALSE(scenes.changing());
    log.clear();
    scenes.gotoScene("b", {SceneEffect::crossFade, 300});
    run(3);
    Group& a = scenes.find("a")->view();
    Group& b = scenes.find("b")->view();
    // Cross-fading: the coming one fades in over the going one, which stays opaque beneath it.
    EXPECT_EQ(a.alpha(), 1);
    EXPECT_NEAR(b.alpha(), 1.0 / 3, 1e-9);
    EXPECT_TRUE(scenes.changing());
    run(5);
    EXPECT_TRUE(scenes.changing());
    run(1);
    EXPECT_FALSE(scenes.changing());
    EXPECT_EQ(log,
              (std::vector<std::string>{"b create (current b)", "a hide will (current b)", "b show will (current b)",
                                        "a hide did (current b)", "b show did (current b)"}));
    EXPECT_FALSE(a.visible());
    EXPECT_EQ(b.alpha(), 1);
}

TEST_F(ScenesTest, FadeShowsOneAfterTheOther) {
    scenes.gotoScene("a");
    run(1);
    log.clear();
    scenes.gotoScene("b", {SceneEffect::fade, 400});
    Group& a = scenes.find("a")->view();
    Group& b = scenes.find("b")->view();
    run(3);  // 100 of the 200 ms out
    EXPECT_NEAR(a.alpha(), 0.5, 1e-9);
    EXPECT_EQ(b.alpha(), 0);
    run(3);  // the old one is out and hidden; the new one begins on the next frame
    EXPECT_EQ(log.back(), "a hide did (current b)");
    run(3);
    EXPECT_NEAR(b.alpha(), 0.5, 1e-9);
    run(3);
    EXPECT_EQ(log.back(), "b show did (current b)");
    EXPECT_FALSE(scenes.changing());
}

TEST_F(ScenesTest, ViewsLieUnderTheStagesOwnObjects) {
    scenes.gotoScene("a");
    run(1);
    Group* overlay = engine.stage().create<Group>(nullptr);
    scenes.gotoScene("b");
    run(1);
    Group& root = engine.stage().root();
    EXPECT_EQ(scenes.find("b")->view().parent(), &engine.stage().scenesLayer());
    EXPECT_LT(root.indexOf(engine.stage().scenesLayer()), root.indexOf(*overlay));
}

TEST_F(ScenesTest, RemoveHiddenDestroysWhatIsNotShowingAndRequestsWaitForTheChange) {
    scenes.gotoScene("a");
    scenes.gotoScene("b");  // asked during the first change: it follows once that is done
    run(3);
    EXPECT_EQ(scenes.currentName(), "b");
    const LifeToken aToken = scenes.find("a")->token();
    log.clear();
    scenes.removeHidden();
    EXPECT_EQ(log, (std::vector<std::string>{"a destroy (current b)"}));
    EXPECT_EQ(scenes.find("a"), nullptr);
    EXPECT_FALSE(aToken.alive());
    ASSERT_NE(scenes.find("b"), nullptr);
    // Going back makes it afresh.
    log.clear();
    scenes.gotoScene("a");
    EXPECT_EQ(log.front(), "a create (current a)");
}

}  // namespace
}  // namespace platform
