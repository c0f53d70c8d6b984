#include <gtest/gtest.h>

#include <memory>

#include "common/sounds.hpp"
#include "helpers_fixture.hpp"
#include "platform/audio/audio.hpp"

namespace {

using SoundsTest = testing_support::HelpersTest;

// A delayed start holds its slot and counts as playing; the caller's record fills in when the
// sound starts. A stop during the delay cancels the start and frees the slot.
TEST_F(SoundsTest, ADelayedStartHoldsItsSlotUntilItPlaysOrIsStopped) {
    writeTone("tone.wav", 2000);
    common::SoundsTable table;
    sounds.loadSounds(table, {{.id = "tone", .fileName = "tone.wav", .noEcho = true}}, "");

    auto later = sounds.playSound({.soundsTable = &table, .id = "tone", .delay = 600});
    EXPECT_FALSE(later->channel.has_value());
    frames(10);
    EXPECT_FALSE(later->channel.has_value());
    EXPECT_TRUE(sounds.isSoundPlaying(table, "tone"));
    EXPECT_FALSE(sounds.playSound({.soundsTable = &table, .id = "tone"})->channel.has_value());  // slot held
    frames(10);
    ASSERT_GT(later->channel.value_or(0), 0);
    EXPECT_EQ(later->index, 1);
    EXPECT_TRUE(engine->audio().isPlaying(*later->channel));

    sounds.stopSound({.soundsTable = &table, .id = "tone"});
    frames(1);
    auto cancelled = sounds.playSound({.soundsTable = &table, .id = "tone", .delay = 600});
    sounds.stopSound({.soundsTable = &table, .id = "tone"});
    EXPECT_FALSE(sounds.isSoundPlaying(table, "tone"));
    frames(25);
    EXPECT_FALSE(cancelled->channel.has_value());
    EXPECT_EQ(engine->audio().activeCount(), 0U);
    EXPECT_GT(sounds.playSound({.soundsTable = &table, .id = "tone"})->channel.value_or(0), 0);  // slot free again
}

// Finished is told from stopped: a sound that ends by itself calls its completion, one stopped (a
// fade-out included, and every loop forever) calls its forced stop. A fading sound no longer
// counts as playing and takes no volume, but holds its channel until the fade ends.
TEST_F(SoundsTest, EndedAndStoppedSoundsCallTheirOwnCallbacks) {
    writeTone("short.wav", 100);
    writeTone("loop.wav", 300);
    common::SoundsTable table;
    sounds.loadSounds(table, {{.id = "short", .fileName = "short.wav"}, {.id = "loop", .fileName = "loop.wav"}}, "");
    int completed = 0, forced = 0;
    auto complete = [&](const platform::AudioCompletion&) { ++completed; };
    auto force = [&](const platform::AudioCompletion&) { ++forced; };

    sounds.playSound({.soundsTable = &table, .id = "short", .onCompleteFunc = complete, .onForceStopFunc = force});
    frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(forced, 0);
    EXPECT_FALSE(sounds.isSoundPlaying(table, "short"));

    auto looping = sounds.playSound(
        {.soundsTable = &table, .id = "loop", .loops = -1, .onCompleteFunc = complete, .onForceStopFunc = force});
    const int channel = looping->channel.value_or(0);
    ASSERT_GT(channel, 0);
    frames(30);  // three runs of the loop
    EXPECT_EQ(completed, 1);
    sounds.stopSound({.soundsTable = &table, .id = "loop", .fadeOut = 400});
    EXPECT_FALSE(sounds.isSoundPlaying(table, "loop"));
    sounds.setVolume({.soundsTable = &table, .id = "loop", .volume = 0.5});
    EXPECT_NE(engine->audio().volume(channel), 0.5);
    frames(6);
    EXPECT_TRUE(engine->audio().isActive(channel));
    EXPECT_EQ(forced, 0);
    frames(10);
    EXPECT_FALSE(engine->audio().isActive(channel));
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(completed, 1);
}

// Volumes outside 0..1 or missing change nothing; a fade time of 0 sets the volume at once.
TEST_F(SoundsTest, VolumeChangesOnlyForAVolumeFrom0To1) {
    writeTone("tone.wav", 2000);
    common::SoundsTable table;
    sounds.loadSounds(table, {{.id = "tone", .fileName = "tone.wav"}}, "");
    const int channel = sounds.playSound({.soundsTable = &table, .id = "tone", .volume = 0.8})->channel.value_or(0);
    ASSERT_GT(channel, 0);
    EXPECT_DOUBLE_EQ(engine->audio().volume(channel), 0.8);
    struct Case {
        std::optional<double> volume;
        std::optional<double> fadeTime;
        double after;
    };
    for (const Case& c : {Case{1.2, {}, 0.8}, Case{{}, {}, 0.8}, Case{-0.1, 0, 0.8}, Case{0.3, 0, 0.3}}) {
        sounds.setVolume({.soundsTable = &table, .id = "tone", .volume = c.volume, .fadeTime = c.fadeTime});
        EXPECT_DOUBLE_EQ(engine->audio().volume(channel), c.after) << c.volume.value_or(-1);
    }
    sounds.setVolume({.soundsTable = &table, .id = "tone", .volume = 1, .fadeTime = 300});
    frames(15);
    EXPECT_DOUBLE_EQ(engine->audio().volume(channel), 1);
}

// Slots: a reserved channel is kept only once channels are reserved and only when it names one,
// and the sound has one slot either way. When the platform has no channel left a play reports
// channel 0 and its slot stays free. Unloading keeps only the entries whose file failed to load.
TEST_F(SoundsTest, SlotsReservedChannelsAndUnloading) {
    writeTone("tone.wav", 2000);
    common::SoundsTable table;
    sounds.loadSounds(table, {{.id = "early", .fileName = "tone.wav", .reserveChannel = 1}}, "");
    sounds.initSounds(3);
    ASSERT_EQ(sounds.getReservedChannels(), 3);
    sounds.loadSounds(table,
                      {{.id = "voice", .fileName = "tone.wav", .reserveChannel = 3},
                       {.id = "beyond", .fileName = "tone.wav", .reserveChannel = 4},
                       {.id = "many", .fileName = "tone.wav"},
                       {.id = "lost", .fileName = "missing.wav"}},
                      "");
    struct Case {
        const char* id;
        std::optional<int> reservedChannel;
        std::size_t slots;
    };
    for (const Case& c : {Case{"early", {}, 1}, Case{"voice", 3, 1}, Case{"beyond", {}, 1}, Case{"many", {}, 32}}) {
        const auto entry = table.find(c.id);
        ASSERT_NE(entry, nullptr) << c.id;
        EXPECT_EQ(entry->reservedChannel, c.reservedChannel) << c.id;
        EXPECT_EQ(entry->slots.size(), c.slots) << c.id;
    }
    EXPECT_EQ(sounds.playSound({.soundsTable = &table, .id = "voice"})->channel, 3);
    const int early = sounds.playSound({.soundsTable = &table, .id = "early"})->channel.value_or(0);
    EXPECT_GT(early, 3);
    EXPECT_FALSE(sounds.playSound({.soundsTable = &table, .id = "early"})->channel.has_value());  // its one slot

    // 29 unreserved channels, one taken by "early": 28 copies play, the next finds none.
    for (int i = 1; i <= 28; ++i) ASSERT_GT(sounds.playSound({.soundsTable = &table, .id = "many"})->channel, 0) << i;
    auto none = sounds.playSound({.soundsTable = &table, .id = "many"});
    EXPECT_EQ(none->channel, 0);
    EXPECT_EQ(none->index, 29);
    EXPECT_TRUE(table.find("many")->slots[28].free());
    EXPECT_FALSE(sounds.playSound({.soundsTable = &table, .id = "nobody"})->channel.has_value());

    sounds.unloadSounds(table);
    EXPECT_EQ(engine->audio().activeCount(), 0U);
    ASSERT_EQ(table.entries.size(), 1U);
    EXPECT_EQ(table.entries.front()->id, "lost");
}

// Unloading a list stops every channel it plays on, one told to fade out included, so that nothing of a screen or toy
// plays on after it: the fading sound reports its forced stop at once.
TEST_F(SoundsTest, UnloadingStopsASoundThatFadesOut) {
    writeTone("tune.wav", 6000);
    writeTone("click.wav", 2000);
    common::SoundsTable table;
    sounds.loadSounds(table, {{.id = "tune", .fileName = "tune.wav"}, {.id = "click", .fileName = "click.wav"}}, "");
    int forced = 0;
    sounds.playSound({.soundsTable = &table, .id = "tune", .onForceStopFunc = [&](const auto&) { ++forced; }});
    sounds.playSound({.soundsTable = &table, .id = "click"});
    frames(2);
    sounds.stopSound({.soundsTable = &table, .id = "tune", .fadeOut = 4600});
    frames(2);
    ASSERT_EQ(engine->audio().activeCount(), 2U);
    sounds.unloadSounds(table);
    EXPECT_EQ(engine->audio().activeCount(), 0U);
    EXPECT_EQ(forced, 1);
}

// What calls back into the sound manager is its own and ends with it: freed with a delayed start pending and a sound
// playing, the frames after call nothing of it, and the sound falls silent.
TEST_F(SoundsTest, FreedItLeavesNothingThatCallsBackIntoIt) {
    writeTone("tone.wav", 2000);
    common::SoundsTable table;
    auto own = std::make_unique<common::Sounds>(engine->audio(), engine->timers());
    own->loadSounds(table, {{.id = "tone", .fileName = "tone.wav"}}, "");
    const int channel = own->playSound({.soundsTable = &table, .id = "tone"})->channel.value_or(0);
    ASSERT_GT(channel, 0);
    own->playSound({.soundsTable = &table, .id = "tone", .delay = 100});
    own.reset();
    frames(10);  // past the delay
    EXPECT_EQ(engine->timers().count(), 0U);
    EXPECT_EQ(engine->audio().activeCount(), 0U);
}

}  // namespace
