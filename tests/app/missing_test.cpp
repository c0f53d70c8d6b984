#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/sounds.hpp"
#include "game_fixture.hpp"
#include "platform/display/emitter.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace apptest {
namespace {

bool lists(const json& missing, const std::string& what) {
    return std::find(missing.begin(), missing.end(), what) != missing.end();
}

// The driver's `missing` gathers what every reader could not find: a text id, a sound id its
// table does not hold, a sound file that is not there, and a picture, a sheet's description and a particle
// description that are not there, each once.
TEST(Missing, EveryKindOfAssetThatIsNotFoundIsListedOnce) {
    DataDir data;
    Game g(gameOptions(data.path));
    ASSERT_TRUE(g.waitFor("navHome"));
    ASSERT_EQ(g.run("state")["missing"], json::array());

    app::App& game = g.app();
    common::SoundsTable table;
    game.sounds().loadSounds(table, {{.id = "gone", .fileName = "no_such_sound.mp3"}}, "sounds/");
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_TRUE(game.language().getString("no_such_text").text.empty());
        game.language().getString("no_such_more_text", "moreApps");
        game.sounds().playSound({.soundsTable = &table, .id = "no_such_id"});
        game.sounds().playSound({.soundsTable = &table, .id = "gone"});
        EXPECT_EQ(g.engine().textures().load("no_such_picture.png"), nullptr);
        EXPECT_FALSE(platform::readSheetDescription(g.engine().textures(), "no_such_sheet.json"));
        g.engine()
            .stage()
            .create<platform::Emitter>(nullptr, std::filesystem::path("no_such_particles.json"))
            ->removeSelf();
    }

    const json missing = g.run("state")["missing"];
    for (const char* what :
         {"text:no_such_text", "text:moreApps:no_such_more_text", "sound:no_such_id", "sounds/no_such_sound.mp3",
          "no_such_picture.png", "no_such_sheet.json", "no_such_particles.json"}) {
        EXPECT_TRUE(lists(missing, what)) << what << " in " << missing.dump();
    }
    EXPECT_EQ(missing.size(), 7U) << missing.dump();
}

// A clip name outside the clips' list plays idle5, and is listed once, however often it is asked for.
TEST(Missing, AnUnknownClipPlaysIdle5AndIsListed) {
    DataDir data;
    Game g(gameOptions(data.path));
    ASSERT_TRUE(g.toGallery());
    g.chooseFirst();
    ASSERT_TRUE(g.waitFor("game"));
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(g.run("clip sadIdle")["ok"], true);
        g.run("step 1");
        EXPECT_EQ(g.run("state")["clip"], "idle5");
    }
    g.run("clip idle1");
    EXPECT_EQ(g.run("state")["missing"], json::array({"clip:sadIdle"}));
}

}  // namespace
}  // namespace apptest
