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
        EXPECT_EQ(answer["frame"], 4000) << run.seed;
        EXPECT_EQ(g.run("state")["missing"], json::array()) << run.seed;
    }
}

}  // namespace
}  // namespace apptest
