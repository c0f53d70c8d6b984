/*
 * Runs an app that opens two videos, one baked and one that does not exist, and checks what the
 * driver tells of them. Loading shows up in the events and the views in the tree, where stepping
 * frames moves the playing one on to its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "drive/app.hpp"
#include "drive/driver.hpp"
#include "platform/engine.hpp"
#include "platform/video/video.hpp"

namespace drive {
namespace {

using nlohmann::json;

// Plays the loading loop as the loading screen does, and asks for a video that is not there.
class VideoApp final : public App {
  public:
    void start(platform::Engine& engine, const DriveOptions&) override {
        platform::VideoView* view = engine.videos().create(nullptr, 320, 240);
        view->setPosition(768, 1024);
        view->setScale(1.3);
        view->load("navigation/myImages/navLoading/loading.mp4");
        view->play();
        engine.videos().create(nullptr, 100, 100)->load("misc/nowhere.mp4");
    }
};

json videosIn(const json& tree) {
    json out = json::array();
    for (const auto& o : tree["objects"])
        if (o["kind"] == "video") out.push_back(o);
    return out;
}

TEST(DriveVideo, EventsNameEachVideoAndTheTreeShowsItsView) {
    DriveOptions options;
    // Without the variable the default assets folder stays in use.
    if (const char* baked = std::getenv("QUILLOMER_ASSETS")) options.assets = baked;
    Driver driver(options, std::make_unique<VideoApp>());

    // No step has run yet: the events come from start, so they carry frame 0.
    const json events = driver.run("events")["events"];
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0],
              (json{{"frame", 0}, {"kind", "video"}, {"value", "navigation/myImages/navLoading/loading.mp4"}}));
    EXPECT_EQ(events[1]["value"], "misc/nowhere.mp4");

    driver.run("step 12");
    json views = videosIn(driver.run("tree"));
    ASSERT_EQ(views.size(), 2U);
    EXPECT_EQ(views[0]["video"], "navigation/myImages/navLoading/loading.mp4");
    // The 320 by 240 view at scale 1.3 is 416 by 312, centred on (768, 1024): 768 - 208 = 560 and
    // 1024 - 156 = 868.
    EXPECT_EQ(views[0]["bounds"], (json{560, 868, 976, 1180}));
    EXPECT_EQ(views[0]["playing"], true);
    // In milliseconds, ten frames at 30 a second, two fewer than the 12 stepped.
    EXPECT_EQ(views[0]["position"], 333.333);
    EXPECT_EQ(views[1]["playing"], false);

    // 102 frames in all, or 3.4 s, which is past the end.
    driver.run("step 90");
    EXPECT_EQ(videosIn(driver.run("tree"))[0]["playing"], false) << "ended after its 3 s";
}

}  // namespace
}  // namespace drive
