/*
 * Checks video views through a whole engine, with real files and no wall time: every step is one
 * frame of the engine clock. The fixture's make() opens a view whose listener writes frame, phase
 * and error code into seen, and a Recorder in place of the sound device keeps all mixed samples.
 * Tests step a counted number of frames and compare events, pictures, rendered stage pixels and
 * sound with what those frames should give. The files come from a temporary folder that is filled
 * on first use and removed after the last test of the suite.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/output.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/time/timers.hpp"
#include "platform/video/video.hpp"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// The baked videos, copied beside a file that only pretends to be one.
fs::path videoAssets() {
    const char* baked = std::getenv("QUILLOMER_ASSETS");
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("video-test-" + std::to_string(::getpid()));
    // Filled once per process; later calls find the first copy and return at once. copy_file would
    // throw if asked to write over an existing file.
    if (fs::exists(folder / "loading.mp4")) return folder;
    fs::create_directories(folder);
    const fs::path from = baked != nullptr ? fs::path(baked) : fs::path("assets");
    fs::copy_file(from / "navigation/myImages/navLoading/loading.mp4", folder / "loading.mp4");
    fs::copy_file(from / "misc/navSplash/splash_640x480.mp4", folder / "splash.mp4");
    std::ofstream(folder / "broken.mp4") << "not a video at all";
    return folder;
}

// Keeps every frame of mixed sound.
class Recorder final : public AudioOutput {
  public:
    explicit Recorder(std::vector<float>& samples) : samples_(samples) {}
    void push(const float* stereo, std::size_t frames) override {
        // Each frame is two floats, left and right, so frames * 2 values are copied.
        samples_.insert(samples_.end(), stereo, stereo + frames * 2);
    }

  private:
    std::vector<float>& samples_;
};

struct Seen {
    long frame;
    VideoPhase phase;
    int code;
};

struct VideoTest : ::testing::Test {
    // Uses the error code form of remove_all, so a folder that can't be deleted doesn't throw out
    // of the teardown.
    static void TearDownTestSuite() {
        std::error_code error;
        fs::remove_all(videoAssets(), error);
    }

    // Has to stand before the engine: services() hands the recorder a reference to it while the
    // engine is being built, and the engine is destroyed first.
    std::vector<float> sound;
    Engine engine{services()};
    Lifetime owner;  // of the test's own timers
    std::vector<Seen> seen;

    Services services() {
        Services s;
        s.assets = videoAssets();
        s.audioOutput = std::make_unique<Recorder>(sound);
        return s;
    }

    // A view of the whole content area, one content unit to a video pixel times four.
    VideoView* make(const std::string& file, bool play = true) {
        VideoView* view = engine.videos().create(nullptr, 1280, 960);
        view->setPosition(768, 1024);
        // Records the frame on which an event is delivered, which is what the timing tests
        // compare.
        view->setListener([this](const VideoEvent& e) { seen.push_back({engine.frame(), e.phase, e.errorCode}); });
        view->load(file);
        if (play) view->play();
        return view;
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.step();
    }
};

TEST_F(VideoTest, ReadyOnTheNextFrameThenEndedWhenItsTimeHasPlayed) {
    VideoView* view = make("loading.mp4");
    EXPECT_TRUE(seen.empty()) << "events never come inside the call";
    steps(1);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].frame, 1);
    EXPECT_EQ(seen[0].phase, VideoPhase::ready);
    EXPECT_DOUBLE_EQ(view->duration(), 3000);

    // Frame 2 shows the start; each frame after moves on by a frame of the engine clock: 90 of them to 3 s.
    steps(91);
    // Frame 1 brought ready, frame 2 showed the start, and 90 frames of 1000 / 30 ms make up the
    // 3000 ms: 2 + 90 = 92.
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[1].frame, 92);
    EXPECT_EQ(seen[1].phase, VideoPhase::ended);
    EXPECT_FALSE(view->isPlaying());
    steps(5);
    EXPECT_EQ(seen.size(), 2U);

    // Round again from the start, as a loop does: the pictures and the end come back.
    view->seek(0);
    // The view isn't playing here, so this is the picture of the start that seek(0) brought back.
    const TextureRef first = view->picture();
    view->play();
    steps(46);
    EXPECT_NE(view->picture(), first);
    steps(45);
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[2].phase, VideoPhase::ended);
    // 97 frames had passed before the second run. It takes one frame for the start and 90 to the
    // end, as the first did.
    EXPECT_EQ(seen[2].frame, 97 + 91);
}

TEST_F(VideoTest, FailuresAreEventsOnALaterFrame) {
    struct Case {
        const char* source;
        bool remote;
        int code;
    };
    const Case cases[] = {
        {"missing.mp4", false, video_error::notFound},
        {"broken.mp4", false, video_error::cannotOpen},
        {"ftp://example.org/a.mp4", true, video_error::badAddress},
        {"file:a.mp4", true, video_error::badAddress},
        {"http:", true, video_error::badAddress},
    };
    for (const Case& c : cases) {
        seen.clear();
        VideoView* view = engine.videos().create(nullptr, 100, 100);
        view->setListener([this](const VideoEvent& e) { seen.push_back({engine.frame(), e.phase, e.errorCode}); });
        // An address that can't be used and a file that can't be read go the same way: the call
        // returns normally and the error comes as an event.
        c.remote ? view->loadRemote(c.source) : view->load(c.source);
        view->play();
        EXPECT_TRUE(seen.empty()) << c.source;
        const long frame = engine.frame();
        // One step would bring the event; the two more would show a second one, for instance from
        // the play() on a failed view.
        steps(3);
        ASSERT_EQ(seen.size(), 1U) << c.source;
        EXPECT_EQ(seen[0].frame, frame + 1) << c.source;
        EXPECT_EQ(seen[0].phase, VideoPhase::failed) << c.source;
        EXPECT_EQ(seen[0].code, c.code) << c.source;
        view->removeSelf();
    }
}

// A load from a timer comes before the views' turn in the same frame; its events still wait for the next frame.
TEST_F(VideoTest, ALoadDuringAFrameIsAnsweredOnTheNext) {
    for (const char* file : {"loading.mp4", "missing.mp4"}) {
        seen.clear();
        long asked = 0;
        engine.timers().start(owner.token(), {.delay = 0, .onTick = [&](const TimerEvent&) {
                                                  asked = engine.frame();
                                                  make(file);
                                              }});
        // The timer loads on the first step, the event comes on the second and the third shows
        // that nothing follows. The view of the first file is still playing in the second round,
        // but its end is some 90 frames off and can't get into seen.
        steps(3);
        ASSERT_EQ(seen.size(), 1U) << file;
        EXPECT_EQ(seen[0].frame, asked + 1) << file;
    }
}

TEST_F(VideoTest, WithoutItsLibraryAViewReportsAnError) {
    // Set before the first load. The file is a good one, so the error can come just from the
    // library not being found.
    engine.videos().setBackendFolders({fs::temp_directory_path() / "nowhere-to-be-found"});
    make("loading.mp4");
    steps(2);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].code, video_error::noBackend);
}

TEST_F(VideoTest, DrawnAboveEverythingWithItsBranchAlphaAndVisibility) {
    Group* branch = engine.stage().create<Group>(nullptr);
    VideoView* view = engine.videos().create(branch, 1280, 960);
    view->setPosition(768, 1024);
    view->load("loading.mp4");
    // Made after the view, so above it in the tree: the video still covers it.
    Rect* over = engine.stage().create<Rect>(nullptr, 1400, 1100);
    over->setPosition(768, 1024);
    over->setFill({1, 0, 0});
    steps(1);

    // Drawn at a quarter: the view spans pixels (32, 136) to (352, 376); its corner is the paper colour.
    const auto pixel = [&](int x, int y) {
        // Renders the whole stage anew on each call, so every check sees the alpha, visibility and
        // removal set just before it.
        const Texture shot = renderStage(engine.stage(), 384, 512);
        const std::uint8_t* p = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
        // A colour may be off by up to 6 in each channel, since video coding and scaling don't
        // give back exact values.
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 6) return false;
        return true;
    };
    const std::array<int, 3> paper{241, 238, 228}, red{255, 0, 0};
    EXPECT_TRUE(near(pixel(40, 144), paper));
    // The red rectangle is wider than the view, from pixel 17 against 32, so x = 20 hits it just
    // beside the video.
    EXPECT_TRUE(near(pixel(20, 144), red)) << "outside the view";
    // The creature's orange body sits in the middle.
    const auto body = pixel(192, 240);
    EXPECT_GT(body[0], 200);
    EXPECT_LT(body[2], 100);

    branch->setAlpha(0.5);
    const auto half = pixel(40, 144);
    // Half paper and half of the red behind it: (248, 119, 114). The alpha was set on the parent,
    // so the view has to take it over from its branch.
    EXPECT_TRUE(near(half, {(241 + 255) / 2, 238 / 2, 228 / 2}));
    branch->setAlpha(1);
    branch->setVisible(false);
    EXPECT_TRUE(near(pixel(40, 144), red));
    branch->setVisible(true);
    view->removeSelf();
    // Removed without another step, and the very next render no longer shows it.
    EXPECT_TRUE(near(pixel(40, 144), red));
}

TEST_F(VideoTest, ThePictureComesAtTheSizeItIsDrawnAtAndNeverLarger) {
    // 640 x 480 pixels of video in a view of 1280 x 960 units, on a screen of one pixel to two units.
    VideoView* view = make("splash.mp4", false);
    // Set before the first step, because the picture is made for the screen size known at that
    // time.
    engine.stage().viewport().pixelWidth = 768;
    engine.stage().viewport().pixelHeight = 1024;
    view->setScale(0.5);
    steps(2);
    ASSERT_TRUE(view->picture());
    // 1280 units at scale 0.5 are 640 units, and at half a pixel to a unit 320 pixels.
    EXPECT_EQ(view->picture()->width, 320);
    EXPECT_EQ(view->picture()->height, 240);
    EXPECT_FALSE(view->picture()->mipmaps);
    // Grown while paused, the same picture comes again, up to the video's own size.
    view->setScale(4);
    steps(1);
    // Scale 4 would ask for 2560 x 1920 pixels; the picture stops at the 640 x 480 of the file.
    EXPECT_EQ(view->picture()->width, 640);
    EXPECT_EQ(view->picture()->height, 480);
}

TEST_F(VideoTest, PauseHoldsTheTimeAndSeekMovesThePicture) {
    VideoView* view = make("loading.mp4");
    steps(11);  // ready, the start, then 9 frames on
    EXPECT_DOUBLE_EQ(view->position(), 9 * frameMs);
    view->pause();
    steps(10);
    EXPECT_DOUBLE_EQ(view->position(), 9 * frameMs);
    const TextureRef held = view->picture();
    view->seek(2000);
    // Seeking changes the picture inside the call, even while paused and without a step.
    EXPECT_NE(view->picture(), held);
    view->play();
    // 1000 ms are left: 30 frames.
    steps(29);
    EXPECT_EQ(seen.size(), 1U);
    steps(1);
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[1].phase, VideoPhase::ended);
}

int activeChannel(Audio& audio) {
    // Channels count from 1, which leaves 0 free to mean that none is active.
    for (int c = 1; c <= Audio::channelCount; ++c)
        if (audio.isActive(c)) return c;
    return 0;
}

TEST_F(VideoTest, SoundPlaysThroughTheMixerAndStopsWithTheView) {
    VideoView* view = make("splash.mp4");
    // Steps are needed before looking for a channel, as the view has first to become ready and
    // begin playing.
    steps(20);
    const int channel = activeChannel(engine.audio());
    ASSERT_NE(channel, 0) << "the video's sound has a channel";
    double peak = 0;
    for (float s : sound) peak = std::max(peak, std::abs(double(s)));
    EXPECT_GT(peak, 0.05) << "its first pops are heard";
    view->pause();
    EXPECT_TRUE(engine.audio().isPaused(channel));
    view->play();
    EXPECT_TRUE(engine.audio().isPlaying(channel));
    view->removeSelf();
    // The channel is given back inside removeSelf(), not on a later frame.
    EXPECT_FALSE(engine.audio().isActive(channel));
    steps(2);
    EXPECT_TRUE(seen.size() == 1U && seen[0].phase == VideoPhase::ready) << "a removed view says nothing more";

    // Played to its end, the sound ends with the picture and leaves its channel free.
    make("splash.mp4");
    // Longer than the clip: ready, the start and 68 frames on, about 2267 ms.
    steps(70);
    ASSERT_EQ(seen.back().phase, VideoPhase::ended);
    EXPECT_EQ(activeChannel(engine.audio()), 0);
}

TEST_F(VideoTest, TwoRunsGiveTheSamePicturesAndSound) {
    // Each run has an engine and a recorder of its own, so nothing carries over from one to the
    // other but the files.
    const auto run = [](std::vector<float>& samples) {
        Services s;
        s.assets = videoAssets();
        s.audioOutput = std::make_unique<Recorder>(samples);
        Engine engine(std::move(s));
        VideoView* view = engine.videos().create(nullptr, 640, 480);
        view->load("splash.mp4");
        view->play();
        std::vector<std::uint8_t> pictures;
        for (int i = 0; i < 40; ++i) {
            engine.step();
            // Takes the pictures of steps 0, 8, 16, 24 and 32, as far as there is one. Their bytes
            // are copied, because the engine and its view are gone when the run returns.
            if (i % 8 == 0 && view->picture()) {
                pictures.insert(pictures.end(), view->picture()->pixels.begin(), view->picture()->pixels.end());
            }
        }
        return pictures;
    };
    std::vector<float> first, second;
    const auto a = run(first);
    const auto b = run(second);
    ASSERT_FALSE(a.empty());
    // Equal to the byte, so playback may depend on the engine's frames but not on how fast the
    // machine decodes.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(first == second);
}

TEST_F(VideoTest, AListenerGoesWithItsOwner) {
    auto owner = std::make_unique<Lifetime>();
    VideoView* view = engine.videos().create(nullptr, 100, 100);
    view->setListener(
        [this](const VideoEvent& e) {
            seen.push_back({engine.frame(), e.phase, e.errorCode});
        },
        owner->token());
    view->load("loading.mp4");
    owner.reset();
    steps(2);
    EXPECT_TRUE(seen.empty());
    // The load went on without anyone listening, so silence here doesn't mean that it failed.
    EXPECT_TRUE(view->isReady());
}

}  // namespace
}  // namespace platform::testing
