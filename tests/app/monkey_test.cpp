#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game_fixture.hpp"

namespace apptest {
namespace {

// A short random play of the whole game on a few screens and platforms; the long one is
// tools/monkey.sh. A crash or a sanitizer report ends the test program; a stuck game fails the
// command.
TEST(RandomPlay, ShortRunsFindNothingStuckOrMissing) {
    struct Run {
        long seed;
        int width, height;
        const char* platform;
        bool gallery;  // a returning child's creatures, whose toys come
    };
    const Run runs[] = {
        {11, 768, 1024, "ios", false}, {12, 1080, 2400, "android", true}, {14, 2048, 1152, "linux", true}};
    for (const Run& run : runs) {
        DataDir data;
        if (run.gallery) {
            const char* fixtures = std::getenv("QUILLOMER_FIXTURES");
            ASSERT_NE(fixtures, nullptr);
            std::filesystem::copy(std::filesystem::path(fixtures) / "documents", data.path / "documents");
        }
        drive::DriveOptions options = gameOptions(data.path);
        options.seed = run.seed;
        options.width = run.width;
        options.height = run.height;
        options.platform = run.platform;
        Game g(options);
        const json answer = g.run("monkey 4000");
        EXPECT_EQ(answer["played"], 4000) << run.seed;
        EXPECT_EQ(g.run("state")["missing"], json::array()) << run.seed;
    }
}

// On android the back key on the home screen quits: the state says so, and the monkey starts the
// game afresh on the same folders and plays on.
TEST(RandomPlay, AGameThatQuitsIsStartedAfresh) {
    DataDir data;
    drive::DriveOptions options = gameOptions(data.path);
    options.platform = "android";
    Game g(options);
    ASSERT_TRUE(g.atHome());
    EXPECT_EQ(g.run("state")["quit"], false);
    g.key("back");
    EXPECT_EQ(g.run("state")["quit"], true);
    const json answer = g.run("monkey 300");
    EXPECT_GE(answer["quits"].get<int>(), 1);
    EXPECT_EQ(answer["played"], 300);
    const json state = g.run("state");
    EXPECT_EQ(state["quit"], false);
    EXPECT_TRUE(state["scene"].is_string());
}

}  // namespace
}  // namespace apptest
