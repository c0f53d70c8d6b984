/*
 * Runs SoundsCustom against the real sound files and checks which sounds start, when, and which
 * are cut off. The fixture links the baked files into its asset root, loads the sounds, and has
 * the audio engine report each start, which is stored with the engine's time. Tests then call a
 * play method, run frames, and compare the record or the count of active sounds. Nothing is heard
 * in the record until frames have run, so each check follows some.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/folders.hpp"
#include "game/sounds_custom.hpp"
#include "helpers_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/rect.hpp"

namespace {

using game::SoundsCustom;

// The scene sounds on the baked sound files, with every sound that starts written down.
class SoundsCustomTest : public testing_support::HelpersTest {
  protected:
    void SetUp() override {
        const char* assets = std::getenv("QUILLOMER_ASSETS");
        // Skipping in SetUp also keeps the test body from running, so no test meets an sc that was
        // never initialised.
        if (assets == nullptr) GTEST_SKIP() << "no baked assets";
        std::filesystem::create_directory_symlink(std::filesystem::path(assets) / "game", root / "assets" / "game");
        sounds.initSounds(common::reservedChannels);
        engine->audio().setPlayObserver([this](const std::string& name) { played.push_back({name, engine->now()}); });
        for (auto* c : {&music, &mutation, &voice, &body}) {
            *c = rect();
            slots.initTransitions(*c->get());
        }
        sc.init({.musicCont = music, .mutationSoundsCont = mutation, .voiceCont = voice, .bodySoundsCont = body});
    }
    // When each sound whose file contains `part` started, in ms after `from`.
    std::vector<double> startsOf(const std::string& part, double from) const {
        std::vector<double> out;
        for (const auto& p : played)
            if (p.name.find(part) != std::string::npos) out.push_back(p.at - from);
        return out;
    }
    // Rounds down and adds one frame, so the time run is never shorter than asked and at most one
    // frame longer.
    void ms(double n) { frames(static_cast<int>(n / platform::frameMs) + 1); }

    struct Played {
        std::string name;
        double at;
    };
    std::vector<Played> played;
    platform::Ref<platform::DisplayObject> music, mutation, voice, body;
    SoundsCustom sc{{sounds, animators, *engine}};
};

TEST_F(SoundsCustomTest, VoiceTypes) {
    struct Case {
        std::optional<std::string> given;
        std::string type;
    };
    for (const Case& c : {Case{"2", "2"}, Case{"3", "3"}, Case{"4", "1"}, Case{"", "1"}, Case{std::nullopt, "1"}}) {
        // Starting from "3" proves that an unknown, empty or absent type falls back to "1" and
        // does not just keep the one before.
        sc.setVoiceType("3");
        sc.setVoiceType(c.given);
        EXPECT_EQ(sc.getVoiceType(), c.type) << c.given.value_or("none");
    }
    sc.setVoiceType(2);
    EXPECT_EQ(sc.getVoiceType(), "2");
    // The rig sets the type while it builds the face, before the scene sounds are loaded.
    SoundsCustom fresh{{sounds, animators, *engine}};
    fresh.setVoiceType("3");
    fresh.init({.musicCont = music, .mutationSoundsCont = mutation, .voiceCont = voice, .bodySoundsCont = body});
    EXPECT_EQ(fresh.getVoiceType(), "3");
    // 20 names, 101 takes, and 8 shared sounds per type.
    EXPECT_EQ(SoundsCustom::voiceFiles("1").size(), 109U);
    EXPECT_EQ(SoundsCustom::voiceFiles("2")[0].first, "v2_angry_idle1");
    EXPECT_EQ(SoundsCustom::mutationIds().size(), 132U);
}

TEST_F(SoundsCustomTest, AVoiceCutsTheOneBeforeButNotTheSharedSounds) {
    sc.setVoiceType("2");
    sc.playVoiceSound("scream");
    // The scream is one of the shared sounds and funny7 belongs to the voice type. Both start,
    // because only voices on the reserved channel cut one another.
    sc.playVoiceSound("funny7");
    frames(1);
    ASSERT_EQ(played.size(), 2U);
    EXPECT_EQ(played[1].name, "game/mySounds/voices/type2/funny7.mp3");
    const auto* audio = &engine->audio();
    EXPECT_TRUE(audio->isPlaying(game::voiceReserveChannel));
    sc.playVoiceSound("look3");
    frames(1);
    EXPECT_EQ(played.back().name, "game/mySounds/voices/type2/look3.mp3");
    EXPECT_EQ(audio->activeCount(), 2U);  // the scream and the newest voice
    sc.stopVoice(false);
    frames(1);
    EXPECT_FALSE(audio->isPlaying(game::voiceReserveChannel));
    EXPECT_EQ(audio->activeCount(), 1U);  // the scream goes on
    sc.playVoiceSound(std::nullopt);
    sc.playVoiceSound("nothing_of_that_name");
    frames(1);
    // Still three starts: the scream, funny7 and look3. Neither an absent name nor an unknown one
    // adds to them.
    EXPECT_EQ(played.size(), 3U);
}

TEST_F(SoundsCustomTest, MutationSoundsComeLateAndALaterMutationDropsTheEarliersSecond) {
    double t0 = engine->now();
    sc.playMutationSound("head");
    ms(1200);
    const auto head = startsOf("sound2_", t0);
    ASSERT_EQ(head.size(), 2U);
    // Sounds start on frame boundaries, so the times are compared with a margin of a frame or two.
    EXPECT_NEAR(head[0], 150, platform::frameMs + 1);
    EXPECT_NEAR(head[1], 770, 2 * platform::frameMs + 1);

    t0 = engine->now();
    sc.playMutationSound("arms");
    // By 400 ms the arms' first sound has started at about 300 and the second is still waiting.
    // The call for legs drops that second one, which is why arms ends with a single start.
    ms(400);
    const double legsAt = engine->now() - t0;
    sc.playMutationSound("legs");
    ms(1200);
    const auto arms = startsOf("sound8_", t0);
    const auto legs = startsOf("sound5_", t0);
    ASSERT_EQ(arms.size(), 1U);
    EXPECT_NEAR(arms[0], 300, platform::frameMs + 1);
    ASSERT_EQ(legs.size(), 2U);
    // Times count from the arms call, so the legs' own delays of 350 and 700 are added to legsAt.
    // With legsAt a little over 400, they start at roughly 750 and 1100.
    EXPECT_NEAR(legs[0], legsAt + 350, platform::frameMs + 1);
    EXPECT_NEAR(legs[1], legsAt + 700, 2 * platform::frameMs + 1);

    sc.playMutationSound("tail");
    // Destroying cancels the tail's sounds that have not started yet, and the later call for head
    // stays silent too. No frame runs before the count is taken, so any late start would raise it.
    sc.destroy();
    sc.playMutationSound("head");
    const std::size_t before = played.size();
    ms(1000);
    EXPECT_EQ(played.size(), before);
}

TEST_F(SoundsCustomTest, AClipFramePlaysOneOfItsSoundsOrAllOfThem) {
    const game::AnimSounds three{.ids = {"slip", "jump_up", "head_move"}};
    sc.checkAnimSounds(three);
    frames(1);
    EXPECT_EQ(played.size(), 1U);
    game::AnimSounds all = three;
    all.all = true;
    sc.checkAnimSounds(all);
    frames(1);
    // One sound picked from the three, then all three: 1 + 3 = 4. The last recorded is head_move,
    // the last in the list.
    EXPECT_EQ(played.size(), 4U);
    EXPECT_EQ(played.back().name, "game/mySounds/bodySounds/head_move.mp3");
    sc.checkAnimSounds(std::nullopt);
    frames(1);
    EXPECT_EQ(played.size(), 4U);
}

}  // namespace
