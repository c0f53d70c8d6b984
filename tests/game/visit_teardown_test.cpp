#include "game/visit_teardown.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/back_icon.hpp"
#include "game/interactions.hpp"
#include "play_fixture.hpp"

namespace {

using apptest::DataDir;
using playtest::Play;

// A module that notes its teardown and, as it goes, calls the module it was given, as a toy calls
// the rig when it ends.
struct Module {
    Module(std::string name, std::vector<std::string>& log, Module* calls = nullptr)
        : name(std::move(name)), log(log), calls(calls) {}
    void destroy() {
        if (calls != nullptr) log.push_back(name + " calls " + calls->name + (calls->destroyed ? " (gone)" : ""));
        log.push_back(name);
        destroyed = true;
    }
    std::string name;
    std::vector<std::string>& log;
    Module* calls = nullptr;
    bool destroyed = false;
};

// A module with nothing to tear down: it is released.
struct Plain {
    explicit Plain(bool& released) : released(released) {}
    ~Plain() { released = true; }
    bool& released;
};

TEST(VisitTeardown, ModulesGoInTheReverseOfTheirMakingWhileWhatTheyCallStands) {
    std::vector<std::string> log;
    bool released = false;
    std::unique_ptr<Module> sounds, rig, dispatcher;
    std::unique_ptr<Plain> plain;
    game::VisitTeardown teardown;
    teardown.make(sounds, "sounds", log);
    teardown.make(rig, "rig", log, sounds.get());
    teardown.make(plain, released);
    teardown.make(dispatcher, "dispatcher", log, rig.get());

    teardown.run();
    EXPECT_EQ(log,
              (std::vector<std::string>{"dispatcher calls rig", "dispatcher", "rig calls sounds", "rig", "sounds"}));
    EXPECT_TRUE(released);
    EXPECT_EQ(plain, nullptr);
    ASSERT_NE(rig, nullptr);  // destroyed, kept until its owner goes

    teardown.run();
    EXPECT_EQ(log.size(), 5U);
}

// A toy that, as it ends, notes whether the creature and its host's modules still stand.
class WitnessToy : public game::InteractionModule {
  public:
    explicit WitnessToy(std::vector<bool>& sawCreature) : sawCreature_(sawCreature) {}
    void start(game::ToyHost& host) override { host_ = &host; }
    void destroy() override {
        sawCreature_.push_back(host_->getChar() != nullptr);
        host_->setOtherMusicPlays(false);
        host_->overrideDefMouth(false);
        host_->interEnded();
    }

  private:
    std::vector<bool>& sawCreature_;
    game::ToyHost* host_ = nullptr;
};

drive::DriveOptions android(const std::filesystem::path& data) {
    drive::DriveOptions o = apptest::gameOptions(data);
    o.platform = "android";
    return o;
}

// The visit ends by the device key during a toy or during the intro; a second visit follows.
TEST(VisitTeardown, AVisitEndedDuringAToyOrTheIntroTearsDownCleanlyAndTheNextVisitPlays) {
    DataDir data;
    Play p(android(data.path));
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<bool> sawCreature;
    p.scene().interactions()->registerToy("dance", [&] { return std::make_unique<WitnessToy>(sawCreature); });
    p.g.run("toy dance");
    p.step(10);
    ASSERT_EQ(p.g.run("state")["toy"], "dance");
    p.g.key("back");
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    EXPECT_EQ(sawCreature, std::vector<bool>{true});

    // The intro's spiral is still turning when the key comes.
    p.g.chooseFirst();
    ASSERT_TRUE(p.g.waitFor("game"));
    p.step(5);
    ASSERT_FALSE(p.scene().editor()->currentPage().has_value());
    p.g.key("back");
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    p.step(200);  // nothing of the intro outlives its visit

    p.g.chooseFirst();
    ASSERT_TRUE(p.g.waitFor("game"));
    p.step(150);
    EXPECT_EQ(p.scene().editor()->currentPage(), 1);
}

}  // namespace
