/*
 * Plays generated WAV files and one MP3 through the mixer and checks which samples come out, in
 * which engine frame a completion arrives and which channels are then taken. The fixture gives the
 * mixer a recording output, so a call to advance appends one frame of stereo samples to a vector
 * that the tests index by frame and sample. Nothing here waits on a clock: time passes only
 * through advance, which makes frame counts exact. Completions are gathered in a second vector,
 * and both vectors must be cleared before a test measures a second play from zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/output.hpp"
#include "platform/engine.hpp"

namespace platform {
namespace {

// At 30 engine frames a second, 100 ms is three ticks; the frame counts expected below rest on
// that.
constexpr std::size_t tick = Audio::sampleRate / framesPerSecond;  // sample frames in one engine frame

// Keeps everything the mixer sends to the device.
class RecordingOutput final : public AudioOutput {
  public:
    // Holds a reference only, so the vector must outlive the mixer that owns this output.
    explicit RecordingOutput(std::vector<float>& into) : into_(into) {}
    void push(const float* stereo, std::size_t frames) override {
        // A frame is a left and right pair, hence two floats for each one counted.
        into_.insert(into_.end(), stereo, stereo + 2 * frames);
    }

  private:
    std::vector<float>& into_;
};

// Member order matters: the recording vector is declared before the mixer that writes to it, so it
// is built earlier and destroyed later. The constructor's body runs after the members, so the
// mixer gets the folder's path before the folder exists; files are written into it only once a
// test runs.
struct AudioTest : ::testing::Test {
    // Process id and test name keep tests that run side by side out of each other's folders.
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<float> heard;  // left and right, interleaved
    Audio audio{assets, std::make_unique<RecordingOutput>(heard)};
    std::vector<AudioCompletion> completions;
    Lifetime owner;  // of the test's channels

    AudioTest() { std::filesystem::create_directories(assets); }
    ~AudioTest() override { std::filesystem::remove_all(assets); }

    // A 16-bit stereo WAV of a constant level, `ms` long.
    SoundRef constant(const std::string& name, double ms, double level = 0.5, int rate = Audio::sampleRate) {
        // Rounded, not cut: 200 ms at 22050 Hz gives 4410 sample frames.
        const auto frames = static_cast<std::uint32_t>(std::lround(ms * rate / 1000.0));
        // A level of 0.5 becomes 16383 after truncation, a hair under one half, so the tests
        // compare levels with a tolerance.
        std::vector<std::int16_t> samples(2 * frames, static_cast<std::int16_t>(level * 32767));
        writeWav(assets / name, samples, rate, 2);
        return audio.load(name);
    }

    static void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int rate,
                         int channels) {
        std::ofstream out(path, std::ios::binary);
        // The bytes go out in the host's order, which is the little-endian order of WAV only on a
        // little-endian machine.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        // The RIFF size leaves out its own first eight bytes: 4 for WAVE, 24 for the format chunk
        // and 8 for the data header make 36, plus the samples. Then come the format chunk's
        // length, 16, and 1 for plain PCM. The comma operator keeps the writes in order.
        out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1);
        u16(static_cast<std::uint16_t>(channels)), u32(static_cast<std::uint32_t>(rate));
        // Bytes a second, bytes in one sample frame, bits in one sample: mono at 22050 Hz gives
        // 44100, 2 and 16.
        u32(static_cast<std::uint32_t>(rate * channels * 2)), u16(static_cast<std::uint16_t>(channels * 2)), u16(16);
        out.write("data", 4), u32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }

    std::function<void(const AudioCompletion&)> record() {
        // Captures the fixture itself, so completions land in the vector as it stands at the time
        // of the call, cleared or not.
        return [this](const AudioCompletion& c) { completions.push_back(c); };
    }
    // Frames until the first completion, or -1 within the limit.
    int framesUntilCompletion(int limit) {
        // Counts from one, so the result is the number of advance calls made. The completions must
        // be empty on entry, or the first frame is reported whatever happened in it.
        for (int frame = 1; frame <= limit; ++frame) {
            audio.advance();
            if (!completions.empty()) return frame;
        }
        return -1;
    }
    // The left samples of one engine frame (1-based) as heard.
    [[nodiscard]] float leftAt(std::size_t frame, std::size_t sample) const {
        // Counts from the last time the recording was cleared, and does not check that the frame
        // has been recorded. The right sample lies one float further on.
        return heard[2 * ((frame - 1) * tick + sample)];
    }
};

TEST_F(AudioTest, ASoundThatEndsReportsFinishedInTheFrameItEnds) {
    const SoundRef sound = constant("beep.wav", 100);  // exactly three engine frames
    ASSERT_TRUE(sound);
    EXPECT_NEAR(audio.duration(sound), 100, 0.1);
    const int channel = audio.play(owner.token(), sound, {.onComplete = record()});
    ASSERT_GT(channel, 0);
    // A channel counts as playing from the call to play, before any frame is mixed.
    EXPECT_TRUE(audio.isPlaying(channel));
    // It ends with the third frame and says so then, not a frame later.
    EXPECT_EQ(framesUntilCompletion(10), 3);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].completed);
    EXPECT_EQ(completions[0].channel, channel);
    EXPECT_EQ(completions[0].sound, sound);
    EXPECT_FALSE(audio.isActive(channel));
}

TEST_F(AudioTest, AnImmediateStopReportsBeforeItReturnsAndFreesTheChannel) {
    const SoundRef voice = constant("voice.wav", 500);
    const int channel =
        audio.play(owner.token(), voice, {.channel = 3, .onComplete = [&](const AudioCompletion& c) {
                                              completions.push_back(c);
                                              EXPECT_FALSE(audio.isActive(3));  // free for the next voice
                                          }});
    ASSERT_EQ(channel, 3);
    audio.advance();
    // No advance follows before the check, so the completion must come from within this call.
    audio.stop(3);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_FALSE(completions[0].completed);
    // The same voice again, straight away, plays.
    completions.clear();
    EXPECT_EQ(audio.play(owner.token(), voice, {.channel = 3, .onComplete = record()}), 3);
    audio.advance();
    // Frame 1 belongs to the stopped voice; the stop itself pushes nothing, so the new play begins
    // in frame 2.
    EXPECT_GT(leftAt(2, 10), 0.4f);
    EXPECT_TRUE(completions.empty());
}

TEST_F(AudioTest, APlayOnABusyChannelStopsTheOldSoundFirst) {
    const SoundRef a = constant("a.wav", 500), b = constant("b.wav", 500, 0.25);
    audio.play(owner.token(), a, {.channel = 5, .onComplete = record()});
    // Given no callback, so the one completion recorded can only be that of the first sound.
    audio.play(owner.token(), b, {.channel = 5});
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_FALSE(completions[0].completed);
    EXPECT_EQ(completions[0].sound, a);
    audio.advance();
    // Only the second sound is left: both together would give about 0.75.
    EXPECT_NEAR(leftAt(1, 100), 0.25, 0.01);
}

TEST_F(AudioTest, LoopsRepeatWithoutAGapAndThenFinish) {
    const SoundRef sound = constant("loop.wav", 50);  // a frame and a half
    // Loops count the repeats after the first pass: two loops make three passes, 150 ms or four
    // and a half frames.
    audio.play(owner.token(), sound, {.loops = 2, .onComplete = record()});
    EXPECT_EQ(framesUntilCompletion(20), 5);  // 150 ms of sound ends in the fifth frame
    EXPECT_TRUE(completions[0].completed);
    // Every sample of the three plays is there, the joins included.
    const std::size_t played = 3 * static_cast<std::size_t>(Audio::sampleRate / 20);
    for (std::size_t i = 0; i < played; ++i) ASSERT_NEAR(heard[2 * i], 0.5, 0.01) << "sample " << i;
    // The sound ends halfway through the fifth frame, and the rest of that frame must be filled
    // with exact silence.
    EXPECT_EQ(heard[2 * played], 0.0f);

    completions.clear();
    // A negative count repeats without end, so a hundred frames, over three seconds, bring no
    // completion.
    audio.play(owner.token(), sound, {.loops = -1, .onComplete = record()});
    EXPECT_EQ(framesUntilCompletion(100), -1);
}

TEST_F(AudioTest, AShortSoundKeepsTheSamplesOfAFirstPlayThatReachedItsEndOnly) {
    // A rising ramp of 100 ms, so that a sample out of place, a cut pass or a pass kept twice shows.
    const std::size_t frames = Audio::sampleRate / 10;
    std::vector<std::int16_t> ramp(2 * frames);
    // Neighbouring samples differ by 3, and both sides carry the same value.
    for (std::size_t i = 0; i < frames; ++i) ramp[2 * i] = ramp[2 * i + 1] = static_cast<std::int16_t>(3 * i);
    writeWav(assets / "ramp.wav", ramp, Audio::sampleRate, 2);
    const SoundRef sound = audio.load("ramp.wav");
    // The index wraps at the end of the ramp, so the second pass must start again at zero. One
    // step of the ramp is 3 / 32768, about 0.00009, so the tolerance forgives a slip of one sample
    // but not of two.
    const auto expectTwoPasses = [&] {
        ASSERT_GE(heard.size(), 4 * frames);
        for (std::size_t i = 0; i < 2 * frames; ++i)
            ASSERT_NEAR(heard[2 * i], 3.0 * static_cast<double>(i % frames) / 32768, 1e-4) << "sample " << i;
    };

    audio.play(owner.token(), sound, {.channel = 1});
    audio.advance();
    audio.stop(1);  // cut in its first frame
    heard.clear();
    // Follows a play that was cut short: were its partial samples taken for the whole sound, the
    // passes would come out too short.
    audio.play(owner.token(), sound, {.channel = 1, .loops = 1, .onComplete = record()});
    ASSERT_GT(framesUntilCompletion(20), 0);
    expectTwoPasses();

    // What the whole play read is played again without the file.
    std::filesystem::remove(assets / "ramp.wav");
    heard.clear();
    completions.clear();
    // The file is gone, so a channel number other than 0 means that the samples came from memory.
    ASSERT_NE(audio.play(owner.token(), sound, {.channel = 1, .loops = 1, .onComplete = record()}), 0);
    ASSERT_GT(framesUntilCompletion(20), 0);
    expectTwoPasses();
    EXPECT_NEAR(audio.duration(sound), 100, 0.1);

    // A long one is read from its file at every play instead.
    const SoundRef longer = constant("long.wav", 10100);
    audio.play(owner.token(), longer, {.channel = 2});
    // 10100 ms is 303 frames; the limit of 320 leaves room and keeps a sound that never ends from
    // hanging the test.
    for (int i = 0; i < 320 && audio.isActive(2); ++i) audio.advance();
    ASSERT_FALSE(audio.isActive(2));
    std::filesystem::remove(assets / "long.wav");
    EXPECT_EQ(audio.play(owner.token(), longer, {.channel = 2}), 0);
}

TEST_F(AudioTest, AFadeOutEndsInAStop) {
    const SoundRef music = constant("music.wav", 5000);
    // Looped without end, so that nothing but the fade can finish it.
    const int channel = audio.play(owner.token(), music, {.loops = -1, .onComplete = record()});
    audio.advance();
    audio.fadeOut(channel, 400);  // twelve frames
    EXPECT_EQ(framesUntilCompletion(30), 12);
    // A fade out counts as a stop, not as a sound that reached its end.
    EXPECT_FALSE(completions[0].completed);
    EXPECT_FALSE(audio.isActive(channel));
    // The level falls steadily from the first frame of the fade (the second heard) to silence.
    EXPECT_NEAR(leftAt(2, 0), 0.5, 0.01);
    // Frame 8 begins six frames into a fade of twelve: 0.5 * (1 - 6 / 12) = 0.25.
    EXPECT_NEAR(leftAt(8, 0), 0.25, 0.01);
    EXPECT_LT(leftAt(13, tick - 1), 0.001);
}

TEST_F(AudioTest, AFadeToSilenceKeepsPlaying) {
    const SoundRef music = constant("music.wav", 5000);
    const int channel = audio.play(owner.token(), music, {.onComplete = record()});
    // Unlike fadeOut, reaching zero here leaves the channel running. The sound lasts 150 frames,
    // far more than this test advances.
    audio.fadeTo(channel, 400, 0);
    for (int i = 0; i < 20; ++i) audio.advance();
    EXPECT_TRUE(audio.isPlaying(channel));
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(audio.volume(channel), 0);
    EXPECT_EQ(leftAt(20, 0), 0.0f);
    audio.fadeTo(channel, 400, 1);
    for (int i = 0; i < 12; ++i) audio.advance();
    // The second fade covers frames 21 to 32, so the last sample of frame 32 is back at full
    // level.
    EXPECT_NEAR(leftAt(32, tick - 1), 0.5, 0.01);
}

TEST_F(AudioTest, SettingTheVolumeRightAfterAPlayKeepsTheFadeIn) {
    const SoundRef music = constant("music.wav", 5000);
    const int channel = audio.play(owner.token(), music, {.fadeInMs = 400});
    // The volume multiplies the fade instead of replacing it; otherwise the first frame would jump
    // to half level.
    audio.setVolume(channel, 0.5);
    for (int i = 0; i < 14; ++i) audio.advance();
    EXPECT_LT(leftAt(1, 0), 0.01);
    EXPECT_NEAR(leftAt(6, 0), 0.25 * 5 / 12, 0.01);  // 5 of 12 frames into the fade, at half volume
    EXPECT_NEAR(leftAt(14, 0), 0.25, 0.01);
}

TEST_F(AudioTest, ANewSoundOnAFadingChannelPlaysAtFullVolume) {
    const SoundRef old = constant("old.wav", 5000), fresh = constant("new.wav", 5000);
    audio.play(owner.token(), old, {.channel = 1});
    // Two kinds of leftover fade are tried: channel 1 has one that ends in a stop, channel 2 one
    // that goes down to zero.
    audio.fadeOut(1, 1000);
    audio.advance();
    audio.play(owner.token(), fresh, {.channel = 1, .onComplete = record()});
    audio.play(owner.token(), fresh, {.channel = 2});
    audio.fadeTo(2, 1000, 0);
    audio.advance();
    audio.play(owner.token(), old, {.channel = 2});
    // Both old fades last 30 frames, so by frame 40 they would have run out and silenced or
    // stopped the new sounds, had they been kept.
    for (int i = 0; i < 40; ++i) audio.advance();
    EXPECT_TRUE(completions.empty());  // the new sound is not stopped by the old fade
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.volume(2), 1);
    EXPECT_NEAR(leftAt(40, 0), 1.0, 0.03);  // both channels at full level, limited
}

TEST_F(AudioTest, MasterAndChannelVolumesMultiply) {
    const SoundRef sound = constant("s.wav", 1000);
    const int channel = audio.play(owner.token(), sound);
    audio.setVolume(channel, 0.5);
    // Channel 0 stands for the master volume, both here and when it is read back. The level is
    // then 0.5 * 0.5 * 0.5 = 0.125.
    audio.setVolume(0, 0.5);
    audio.advance();
    EXPECT_NEAR(leftAt(1, 0), 0.125, 0.01);
    EXPECT_EQ(audio.volume(0), 0.5);
    EXPECT_EQ(audio.volume(channel), 0.5);
    // Taken as 1, which leaves 0.5 for the sound times 0.5 for the channel.
    audio.setMasterVolume(2);  // clamped
    audio.advance();
    EXPECT_NEAR(leftAt(2, 0), 0.25, 0.01);
    // Volumes and times that are not numbers change nothing, rather than fill the mix with noise.
    audio.setVolume(channel, std::nan(""));
    audio.fadeTo(channel, 100, INFINITY);
    audio.setMasterVolume(std::nan(""));
    audio.advance();
    EXPECT_NEAR(leftAt(3, 0), 0.25, 0.01);
    // A fade time that is not a number ends the channel at once, without waiting for a frame.
    audio.fadeOut(channel, std::nan(""));
    EXPECT_FALSE(audio.isActive(channel));
}

TEST_F(AudioTest, TheMixNeverClips) {
    const SoundRef loud = constant("loud.wav", 1000, 0.9);
    // Twelve sounds at 0.9 add up to 10.8 before limiting.
    for (int i = 0; i < 12; ++i) audio.play(owner.token(), loud);
    for (int i = 0; i < 10; ++i) audio.advance();
    float peak = 0;
    for (float s : heard) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f);  // limited, not muted
}

TEST_F(AudioTest, FreeChannelsLieAboveTheReservedOnes) {
    const SoundRef sound = constant("s.wav", 1000);
    EXPECT_EQ(audio.reserveChannels(3), 3);
    EXPECT_EQ(audio.findFreeChannel(), 4);
    EXPECT_EQ(audio.play(owner.token(), sound), 4);
    // Reserved channels are passed over only in the search; asking for one by number still works.
    EXPECT_EQ(audio.play(owner.token(), sound, {.channel = 2}), 2);
    for (int c = 5; c <= Audio::channelCount; ++c) EXPECT_EQ(audio.play(owner.token(), sound), c);
    // Channels 1 and 3 are idle but reserved, so the search finds nothing.
    EXPECT_EQ(audio.findFreeChannel(), 0);
    EXPECT_EQ(audio.play(owner.token(), sound), 0);  // full: nothing starts
    // Channels 4 to 32 are 29, and channel 2 makes 30.
    EXPECT_EQ(audio.activeCount(), 30u);
    audio.stop();
    EXPECT_EQ(audio.activeCount(), 0u);
    // Out of range is refused even though every channel is now idle.
    EXPECT_EQ(audio.play(owner.token(), sound, {.channel = 33}), 0);
}

TEST_F(AudioTest, APausedChannelHoldsItsPlace) {
    const SoundRef sound = constant("s.wav", 100);
    const int channel = audio.play(owner.token(), sound, {.onComplete = record()});
    audio.advance();
    audio.pause(channel);
    EXPECT_TRUE(audio.isActive(channel));
    EXPECT_FALSE(audio.isPlaying(channel));
    // Ten paused frames use up none of the sound: one of its three frames was played, so two
    // remain after the resume.
    EXPECT_EQ(framesUntilCompletion(10), -1);
    audio.resume(channel);
    EXPECT_EQ(framesUntilCompletion(10), 2);
}

TEST_F(AudioTest, AChannelAndItsCompletionDieWithTheirOwner) {
    const SoundRef sound = constant("s.wav", 500);
    int channel = 0;
    {
        // Ends with the block, before any frame has been mixed.
        Lifetime player;
        channel = audio.play(player.token(), sound, {.onComplete = record()});
    }
    EXPECT_TRUE(audio.isActive(channel));  // until the next frame
    audio.advance();
    EXPECT_FALSE(audio.isActive(channel));
    EXPECT_EQ(leftAt(1, 0), 0.0f);  // not heard at all
    // The callback is dropped along with the channel, so not even an unfinished completion is
    // reported.
    EXPECT_EQ(framesUntilCompletion(20), -1);
}

TEST_F(AudioTest, WithoutADeviceChannelsAndDurationsStillRun) {
    Audio silent(assets, nullptr);
    const SoundRef sound = constant("s.wav", 200);
    const int channel = silent.play(owner.token(), silent.load("s.wav"), {.onComplete = record()});
    // 200 ms is six frames: after five it must still be playing, and the sixth ends it.
    for (int i = 0; i < 5; ++i) silent.advance();
    EXPECT_TRUE(silent.isPlaying(channel));
    EXPECT_TRUE(completions.empty());
    silent.advance();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].completed);
    EXPECT_NEAR(silent.duration(sound), 200, 0.1);
}

TEST_F(AudioTest, MissingAndBrokenFilesPlayNothing) {
    EXPECT_EQ(audio.load("nothing.mp3"), nullptr);
    std::ofstream(assets / "broken.mp3") << "not a sound at all";
    const SoundRef broken = audio.load("broken.mp3");
    ASSERT_TRUE(broken);  // loading only looks the file up
    // The content is first decoded here, and the failure shows as channel 0.
    EXPECT_EQ(audio.play(owner.token(), broken), 0);
    EXPECT_EQ(audio.duration(broken), 0);
    EXPECT_EQ(audio.play(owner.token(), nullptr), 0);
}

TEST_F(AudioTest, OtherRatesAndMonoPlayAtTheRightSpeed) {
    std::vector<std::int16_t> mono(22050 / 5, 16000);  // 200 ms at 22050 Hz
    writeWav(assets / "mono.wav", mono, 22050, 1);
    const SoundRef sound = audio.load("mono.wav");
    EXPECT_NEAR(audio.duration(sound), 200, 1);
    audio.play(owner.token(), sound, {.onComplete = record()});
    // Six frames are 200 ms, so the samples are converted to the output's rate, not played one for
    // one.
    EXPECT_EQ(framesUntilCompletion(10), 6);
    EXPECT_NEAR(heard[100], heard[101], 1e-6);  // both sides
    EXPECT_NEAR(heard[100], 16000.0 / 32768, 0.01);
}

TEST_F(AudioTest, AStreamedMp3HasItsLengthAndLoopsWithoutAGap) {
    const char* fixtures = std::getenv("QUILLOMER_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    std::filesystem::copy_file(std::filesystem::path(fixtures) / "audio/tone.mp3", assets / "tone.mp3");
    // Decoding up front and decoding during the play must give the same length and the same joins.
    for (const SoundKind kind : {SoundKind::whole, SoundKind::stream}) {
        SCOPED_TRACE(kind == SoundKind::whole ? "whole" : "stream");
        heard.clear();
        const SoundRef tone = audio.load("tone.mp3", kind);
        // The encoder's delay and padding are cut: the length is the 250 ms that went in.
        EXPECT_NEAR(audio.duration(tone), 250, 2);
        audio.play(owner.token(), tone, {.loops = 2});
        // Three passes of 250 ms are 22.5 frames, so 25 take in the end.
        for (int i = 0; i < 25; ++i) audio.advance();
        // A 440 Hz tone never rests near zero for a millisecond, unless a loop leaves a gap.
        int quiet = 0, longestQuiet = 0;
        // Leaves out 400 samples at either end, where the tone starts and stops, but keeps both
        // joins inside the range.
        const std::size_t played = 3 * Audio::sampleRate / 4 - 400;
        for (std::size_t i = 400; i < played; ++i) {
            quiet = std::fabs(heard[2 * i]) < 0.02f ? quiet + 1 : 0;
            longestQuiet = std::max(longestQuiet, quiet);
        }
        EXPECT_LT(longestQuiet, 44);
        // Each round starts with no channel in use, so the tone is on channel 1 both times.
        EXPECT_FALSE(audio.isActive(1));
    }
}

}  // namespace
}  // namespace platform
