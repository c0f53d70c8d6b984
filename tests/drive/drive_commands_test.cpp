/*
 * Drives the demo app through Driver::run, one text line at a time, and checks the json that each
 * line answers with. Every test makes its own Driver, so frames count from 0 and nothing leaks
 * between tests; within a test the order of lines matters, since each one acts on the state the
 * last left behind. Where a command cannot cause or show something, such as a sound, a quit or an
 * opened address, the test reaches the same engine through driver.engine() and then reads the
 * result back as text.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drive/app.hpp"
#include "drive/driver.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/system/native_ui.hpp"

namespace drive {
namespace {

using nlohmann::json;

DriveOptions withSeed(long seed) {
    DriveOptions options;
    options.seed = seed;
    return options;
}

// The bounds of the named object in a `tree` answer.
json boundsOf(const json& tree, const std::string& name) {
    for (const auto& o : tree["objects"]) {
        if (o.value("name", "") == name) return o["bounds"];
    }
    // JSON null for an unknown name, which can never equal a four-number array of bounds.
    return nullptr;
}

TEST(Driver, AnswersAShortScriptLineByLine) {
    Driver driver(withSeed(1), makeDemoApp());
    const json first = driver.run("state");
    EXPECT_EQ(first["ok"], true);
    EXPECT_EQ(first["frame"], 0);
    EXPECT_EQ(first["scene"], "demo");
    EXPECT_EQ(first["changing"], true);
    // The answer is const, so operator[] cannot add a missing key: each field has to be present,
    // holding null while the demo has nothing to put there.
    for (const char* field : {"clip", "clipFrame", "clipEnd", "toy", "dnaIndexes"}) EXPECT_TRUE(first[field].is_null());
    for (const char* field : {"objects", "transitions", "timers", "bodies", "textureBytes"}) {
        EXPECT_TRUE(first[field].is_number()) << field;
    }
    EXPECT_TRUE(first["missing"].is_array());

    // Compares the whole object, so an extra field in the answer would fail here too.
    EXPECT_EQ(driver.run("step 20"), (json{{"ok", true}, {"frame", 20}}));
    EXPECT_EQ(driver.run("state")["changing"], false);
    // Comments and blank lines answer null rather than an object, and do not count as failures for
    // allOk.
    EXPECT_TRUE(driver.run("# a comment").is_null());
    EXPECT_TRUE(driver.run("   ").is_null());
    EXPECT_TRUE(driver.allOk());

    struct Refused {
        const char* line;
        const char* error;
    };
    const Refused refused[] = {
        {"fly 3", "unknown command: fly"},       {"step", "usage: step N"},
        {"step two", "N is not a number: two"},  {"up 4", "finger 4 is not down"},
        {"event sleep", "unknown event: sleep"}, {"toy 3", "no play scene to start toy 3 in"},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(driver.run(r.line), (json{{"ok", false}, {"error", r.error}})) << r.line;
    }
    EXPECT_FALSE(driver.allOk());
    // The frame is still the 20 reached before the refusals: a refused line, even a malformed
    // step, advances nothing.
    EXPECT_EQ(driver.engine().frame(), 20);
}

TEST(Driver, TapsAndDragsGoThroughTheRealInput) {
    Driver driver(withSeed(1), makeDemoApp());
    driver.run("step 20");
    const json before = driver.run("tree");
    // The demo's shapes turn when tapped and follow a dragging finger.
    EXPECT_EQ(driver.run("tap 450 700")["frame"], 22);
    // The tap moved the count from 20 to 22. This drag, with 4 as its last argument, takes six
    // frames: the same two as a tap, plus four.
    EXPECT_EQ(driver.run("drag 1100 900 1300 1000 4")["frame"], 28);
    driver.run("step 20");
    const json after = driver.run("tree");
    for (const auto& o : after["objects"]) {
        if (o.value("name", "") == "square") {
            EXPECT_EQ(o["rotation"], 90);
        }
    }
    // The centre of these bounds is ((1140 + 1460) / 2, (840 + 1160) / 2) = (1300, 1000), the
    // point where the drag ended.
    EXPECT_EQ(boundsOf(after, "ball"), (json{1140, 840, 1460, 1160}));
    EXPECT_EQ(boundsOf(after, "pebble"), boundsOf(before, "pebble"));

    // Fingers by hand: queued, and delivered by the next frame.
    EXPECT_EQ(driver.run("down 3 768 1500")["ok"], true);
    // Refused although no frame has run since the first down, so a finger counts as down from the
    // moment it is queued.
    EXPECT_EQ(driver.run("down 3 0 0")["error"], "finger 3 is already down");
    driver.run("step 1");
    EXPECT_EQ(driver.engine().input().fingersDown(), 1);
    driver.run("move 3 768 1700");
    driver.run("up 3");
    driver.run("step 10");
    EXPECT_EQ(driver.engine().input().fingersDown(), 0);
    // The centre is now (768, 1700), where the finger moved to before it was lifted; the up queued
    // behind the move did not cancel it.
    EXPECT_EQ(boundsOf(driver.run("tree"), "pebble"), (json{558, 1580, 978, 1820}));
}

// What the tree tells of each object, and the state of the sound channels and of quitting.
TEST(Driver, TreeAndStateTellPlacesColoursSoundsAndQuitting) {
    DriveOptions options = withSeed(1);
    // QUILLOMER_FIXTURES has to be set for this test; tone.mp3 below is loaded with its audio
    // folder as the assets.
    options.assets = std::filesystem::path(std::getenv("QUILLOMER_FIXTURES")) / "audio";
    Driver driver(options, makeDemoApp());
    driver.run("step 20");
    json square;
    const json tree = driver.run("tree");
    for (const auto& o : tree["objects"])
        if (o.value("name", "") == "square") square = o;
    EXPECT_EQ(square["x"], 450);
    EXPECT_EQ(square["y"], 700);
    EXPECT_EQ(square["xScale"], 1);
    EXPECT_EQ(square["yScale"], 1);
    EXPECT_EQ(square["alpha"], 1);
    // Json numbers compare exactly, so the colour must come back as these decimals and not as a
    // float widened to double.
    EXPECT_EQ(square["fill"], (json{0.93, 0.45, 0.35}));

    const json quiet = driver.run("state");
    EXPECT_EQ(quiet["sounds"], json::array());
    EXPECT_EQ(quiet["quit"], false);
    auto& audio = driver.engine().audio();
    const platform::Lifetime life;
    audio.setVolume(5, 0.5);
    audio.play(life.token(), audio.load("tone.mp3"), {.channel = 5, .loops = -1});
    audio.play(life.token(), audio.load("tone.mp3"), {.channel = 6, .loops = -1});
    audio.fadeOut(6, 1000);
    // At 30 frames a second this is 500 ms, half of the 1000 ms fade, so channel 6 is still listed
    // but already well below full volume.
    driver.run("step 15");
    // No step follows: state has to report the quit at once, while the sounds are still listed.
    driver.engine().nativeUi().quit();
    const json loud = driver.run("state");
    ASSERT_EQ(loud["sounds"].size(), 2u) << loud.dump();
    EXPECT_EQ(loud["sounds"][0], (json{{"channel", 5}, {"file", "tone.mp3"}, {"volume", 0.5}, {"fading", false}}));
    EXPECT_EQ(loud["sounds"][1]["fading"], true);
    EXPECT_LT(loud["sounds"][1]["volume"].get<double>(), 0.6);
    EXPECT_EQ(loud["quit"], true);
}

// As the game does, a data folder that cannot be made stops the driver with the reason.
TEST(Driver, AFileInThePlaceOfAFolderStopsItWithTheReason) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto data = std::filesystem::temp_directory_path() / ("drive-data-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    // A plain file takes the name the driver needs for a folder, so making that folder must fail.
    std::ofstream(data / "documents") << "a file";
    DriveOptions options = withSeed(1);
    options.dataDir = data;
    try {
        Driver driver(options, makeDemoApp());
        // Reached only if the constructor did not throw. It records the failure without leaving
        // the test, so the folder is still removed below.
        ADD_FAILURE() << "the driver started";
    } catch (const std::runtime_error& failure) {
        // rfind with position 0 matches only at the start: the message must begin with this text,
        // and whatever follows it is left open.
        EXPECT_EQ(std::string(failure.what()).rfind("cannot make the folder " + (data / "documents").string(), 0), 0u)
            << failure.what();
    }
    std::filesystem::remove_all(data);
}

TEST(Driver, TheSameSeedPlaysTheSameMonkey) {
    // A fresh Driver for each call, so two runs with one seed start from the same state and may
    // differ only through the seed.
    auto play = [](long seed) {
        Driver driver(withSeed(seed), makeDemoApp());
        std::vector<json> answers;
        for (const char* line : {"monkey 400", "tree", "state", "monkey 100", "tree"})
            answers.push_back(driver.run(line));
        EXPECT_EQ(driver.engine().input().fingersDown(), 0);
        EXPECT_TRUE(driver.allOk());
        return answers;
    };
    const auto once = play(7);
    EXPECT_EQ(once, play(7));
    EXPECT_NE(once, play(8));
    EXPECT_EQ(once[0]["frame"], 400);
    EXPECT_GT(once[0]["taps"].get<int>() + once[0]["drags"].get<int>(), 0);
    // Index 1 is the tree after 400 frames and index 4 the tree after the further 100.
    EXPECT_NE(once[1], once[4]);  // the shapes were moved about
}

TEST(Driver, EventsComeOnceWithTheirFrame) {
    Driver driver(withSeed(1), makeDemoApp());
    driver.run("step 2");
    driver.engine().nativeUi().openUrl("https://example.org/");
    driver.run("step 1");
    const json events = driver.run("events")["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["kind"], "url");
    EXPECT_EQ(events[0]["value"], "https://example.org/");
    EXPECT_TRUE(events[0]["frame"].is_number());
    // Reading the events empties the list, so a second read without a step between finds none.
    EXPECT_TRUE(driver.run("events")["events"].empty());
}

TEST(Driver, ShotWritesAPictureOfTheScreenSize) {
    DriveOptions options = withSeed(1);
    options.width = 300;
    options.height = 400;
    Driver driver(options, makeDemoApp());
    driver.run("step 20");
    const auto file = std::filesystem::temp_directory_path() / ("drive-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(driver.run("shot " + file.string())["ok"], true);
    std::ifstream png(file, std::ios::binary);
    // The first 24 bytes of a PNG: 8 of signature, 4 of chunk length, 4 of chunk type, then width
    // at 16 and height at 20, each four bytes with the highest first.
    std::vector<unsigned char> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 300);
    EXPECT_EQ(be32(20), 400);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace drive
