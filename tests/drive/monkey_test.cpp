/*
 * Tests the monkey command: when it declares a game stuck, how it carries on after a quit, and
 * what it records. Reporting runs the real demo but answers monkeyView and playState from a
 * function of the frame number, so a case can fake a blocker, toy or clip without building one.
 * The monkey reads those reports as it plays, and its json answer is what the tests compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drive/app.hpp"
#include "drive/driver.hpp"
#include "platform/engine.hpp"
#include "platform/system/native_ui.hpp"

namespace drive {
namespace {

using nlohmann::json;

// What the app reports at a frame.
using Report = std::function<void(long frame, MonkeyView&, PlayState&)>;

// The demo, reporting whatever a case makes up for it.
class Reporting : public App {
  public:
    explicit Reporting(Report report) : report_(std::move(report)) {}
    void start(platform::Engine& engine, const DriveOptions& options) override {
        // Set anew at each start, because after a quit the app is started again with another
        // engine and the frame number must come from that one.
        engine_ = &engine;
        demo_->start(engine, options);
    }
    [[nodiscard]] MonkeyView monkeyView() const override { return read().first; }
    [[nodiscard]] PlayState playState() const override { return read().second; }

  private:
    [[nodiscard]] std::pair<MonkeyView, PlayState> read() const {
        // Each read begins with an empty pair, so a report sets only what it needs and nothing
        // piles up from earlier frames. The report may run more than once for one frame.
        std::pair<MonkeyView, PlayState> out;
        report_(engine_->frame(), out.first, out.second);
        return out;
    }
    std::unique_ptr<App> demo_ = makeDemoApp();
    platform::Engine* engine_ = nullptr;
    Report report_;
};

json monkey(Report report, long frames) {
    Driver driver(DriveOptions{}, std::make_unique<Reporting>(std::move(report)));
    json answer = driver.run("monkey " + std::to_string(frames));
    // The driver's overall verdict must agree with the answer of its only command.
    EXPECT_EQ(driver.allOk(), answer["ok"].get<bool>());
    return answer;
}

TEST(Monkey, AStuckGameFailsTheCommandAtTheFrameItWasFound) {
    struct Case {
        const char* name;
        Report report;
        std::string error;  // empty: the game goes on
    };
    // Limits are in seconds at 30 frames each. A blocker may stand for 600 frames, so one up from
    // frame 100 fails at 700, while one that clears after 590 starts the count afresh. The puzzle
    // fault fails after 450 frames, at 451.
    const std::vector<Case> cases{
        {"a blocker left up", [](long f, MonkeyView& v, PlayState&) { v.blocked = f >= 100; },
         "stuck at frame 700: a touch blocker has stood in demo for 20 s"},
        {"blockers that come and go", [](long f, MonkeyView& v, PlayState&) { v.blocked = f % 1000 < 590; }, ""},
        {"a toy that never ends",
         [](long f, MonkeyView&, PlayState& p) {
             // 240 s are 7200 frames, and 50 + 7200 = 7250.
             if (f >= 50) p.toy = "skate";
         },
         "stuck at frame 7250: the toy skate has run for 240 s"},
        {"a toy held by a finger, then left alone",
         [](long f, MonkeyView& v, PlayState& p) {
             // The 8000 frames exceed the 7200 allowed, but time under a finger does not count:
             // only the 3000 after frame 5000 do.
             p.toy = "food";
             v.toyHeld = f < 5000;
         },
         ""},
        {"toys one after another",
         [](long f, MonkeyView&, PlayState& p) { p.toy = (f / 3000) % 2 == 0 ? "skate" : "food"; }, ""},
        {"a clip stopped on a frame",
         [](long f, MonkeyView&, PlayState& p) {
             // The clip reaches frame 10 at frame 10 and stays; 60 s are 1800 frames, hence 1810.
             p.clip = "idle1";
             p.clipFrame = f < 10 ? f : 10;
         },
         "stuck at frame 1810: the creature has stood with idle1 at frame 10 for 60 s"},
        {"a clip that plays on",
         [](long f, MonkeyView&, PlayState& p) {
             p.clip = "idle1";
             p.clipFrame = f % 90;
         },
         ""},
        {"a piece that cannot reach its slot",
         [](long, MonkeyView& v, PlayState&) { v.puzzleFault = "the piece A is off screen"; },
         "stuck at frame 451: for 15 s the piece A is off screen"},
    };
    // 8000 frames reach past the latest expected failure, at 7250.
    for (const Case& c : cases) {
        const json answer = monkey(c.report, 8000);
        EXPECT_EQ(answer["ok"], c.error.empty()) << c.name;
        EXPECT_EQ(answer.value("error", ""), c.error) << c.name;
    }
}

// An app that quits is started afresh and played on for the rest of the frames.
TEST(Monkey, StartsAnAppThatQuitsAfresh) {
    bool quitOnce = true;
    Driver driver(DriveOptions{}, std::make_unique<Reporting>([&](long f, MonkeyView&, PlayState&) {
                      // The new engine passes frame 100 as well, so the exchange lets only the
                      // first pass quit. The driver is touched only at that frame, long after its
                      // construction has finished.
                      if (f == 100 && std::exchange(quitOnce, false)) driver.engine().nativeUi().quit();
                  }));
    const json answer = driver.run("monkey 500");
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["quits"], 1);
    EXPECT_EQ(answer["played"], 500);
    // The first engine accounts for 101 of the 500 frames played, leaving 399 for the second.
    EXPECT_EQ(answer["frame"], 500 - 101) << "a new engine's frames";
    EXPECT_EQ(driver.run("state")["quit"], false);
}

TEST(Monkey, RecordsTheScenesAndToysItSawAndTakesTheWaysOffered) {
    // A hold offered far from the demo's shapes, taken now and then.
    const json answer = monkey(
        [](long f, MonkeyView& v, PlayState& p) {
            if (f > 200) p.toy = "dance";
            // One way of 30 equal points, which makes it a hold in one place.
            v.aims.push_back(std::vector<platform::Point>(30, platform::Point{-5000, -5000}));
        },
        1500);
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["scenes"], json::array({"demo"}));
    EXPECT_EQ(answer["toys"], json::array({"dance"}));
    EXPECT_GT(answer["aimed"].get<int>(), 3);
}

}  // namespace
}  // namespace drive
