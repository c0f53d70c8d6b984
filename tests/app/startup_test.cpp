#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/settings_file.hpp"
#include "common/language.hpp"
#include "creature/creature_store.hpp"
#include "game_fixture.hpp"
#include "moreApps/code/more_apps.hpp"
#include "platform/display/stage.hpp"
#include "platform/files/json.hpp"
#include "wiring/game_scenes.hpp"

namespace apptest {
namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const defaults =
    R"({"savePhotos": true, "musicEnabled": true, "vegetarian": false, "helpEnabled": true, "autoSaveEnabled": true})";

// What the file holds at start, whether its values are taken, and what it holds after the splash.
TEST(SettingsFile, ReadAfterTheSplash) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        bool applied;
        bool rewritten;  // with the five defaults
    };
    const std::string flipped =
        R"({"savePhotos": false, "musicEnabled": false, "vegetarian": true, "helpEnabled": false, "autoSaveEnabled": false)";
    const Case cases[] = {
        {"first run", std::nullopt, false, true},
        {"five and an extra key", flipped + R"(, "extra": 3})", true, false},
        {"four keys", R"({"savePhotos": false, "musicEnabled": false, "vegetarian": true, "helpEnabled": false})",
         false, true},
        {"a string for a boolean", R"({"savePhotos": "false", "musicEnabled": false, "vegetarian": true,
           "helpEnabled": false, "autoSaveEnabled": false})",
         false, true},
        {"a number for a boolean", flipped.substr(0, flipped.size() - 5) + "0}", false, true},
        {"not JSON", "{savePhotos: false", false, true},
        {"a list", "[true, true]", false, true},
        {"larger than settings can be", flipped + "}" + std::string(app::maxSettingsFileBytes, ' '), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDir data;
        const auto file = data.path / "documents" / app::settingsFileName;
        if (c.before) std::ofstream(file) << *c.before;
        Game g(gameOptions(data.path));
        ASSERT_TRUE(g.waitFor("navHome"));
        const app::Settings& s = g.app().settings();
        EXPECT_EQ(s.getSavePhotos(), !c.applied);
        EXPECT_EQ(s.getMusicEnabled(), !c.applied);
        EXPECT_EQ(s.getVegetarian(), c.applied);
        EXPECT_EQ(s.getHelpEnabled(), !c.applied);
        EXPECT_EQ(s.getAutoSaveEnabled(), !c.applied);
        const auto stored = platform::parseJson(readFile(file));
        ASSERT_TRUE(stored.has_value());
        if (c.rewritten) {
            EXPECT_EQ(*stored, *platform::parseJson(defaults));
        } else {
            EXPECT_EQ(readFile(file), *c.before);
        }
    }
}

// Leaving the parents area writes the file whatever changed, in both profiles; the test profile
// never reads it.
TEST(SettingsFile, WrittenWhenTheParentsAreaIsLeft) {
    for (const bool testProfile : {false, true}) {
        SCOPED_TRACE(testProfile ? "test profile" : "release profile");
        DataDir data;
        const auto file = data.path / "documents" / app::settingsFileName;
        std::ofstream(file) << R"({"savePhotos": false, "musicEnabled": true, "vegetarian": true, "helpEnabled": true,
          "autoSaveEnabled": true, "extra": 1})";
        auto options = gameOptions(data.path);
        options.testProfile = testProfile;
        Game g(options);
        ASSERT_TRUE(g.waitFor("navHome"));
        EXPECT_EQ(g.app().settings().getVegetarian(), !testProfile);
        ASSERT_TRUE(g.toParents());
        g.run("step 70");           // the page glides up into place
        g.tap("tick_helpEnabled");  // the ticked box of the helping hand
        g.tapIcon();
        ASSERT_TRUE(g.waitFor("navHome"));
        auto want = *platform::parseJson(R"({"savePhotos": true, "musicEnabled": true, "vegetarian": false,
          "helpEnabled": false, "autoSaveEnabled": true})");
        if (!testProfile) {
            want.set("savePhotos", false);
            want.set("vegetarian", true);
        }
        EXPECT_EQ(*platform::parseJson(readFile(file)), want);
    }
}

// Opens each pipe for writing, which lets out a reader that waits on it, once the start has taken
// far longer than any start takes; says whether it had to.
class PipeWatch {
  public:
    explicit PipeWatch(std::vector<std::filesystem::path> pipes) : pipes_(std::move(pipes)) {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (woken_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) return;
            while (!done_) {
                for (const auto& pipe : pipes_) {
                    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd < 0) continue;
                    waited_ = true;
                    ::close(fd);
                }
                woken_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
            }
        });
    }
    // Ends the watch: true when something waited on a pipe.
    bool stop() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        thread_.join();
        return waited_;
    }

  private:
    std::vector<std::filesystem::path> pipes_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    bool waited_ = false;
    std::thread thread_;
};

// A pipe in the place of any file the start and the gallery read is not waited on, and counts as unreadable: a
// creature is kept, a settings or order file is written afresh.
TEST(StartUp, PipesInThePlaceOfFilesAreNotWaitedOn) {
    DataDir data;
    const auto documents = data.path / "documents";
    std::filesystem::copy(std::filesystem::path(std::getenv("QUILLOMER_FIXTURES")) / "documents", documents,
                          std::filesystem::copy_options::recursive);
    std::vector<std::filesystem::path> pipes;
    for (const char* name : {"creature_1_props.json", "creature_3_pic.jpg", "select_pos.json", app::settingsFileName}) {
        std::filesystem::remove(documents / name);
        ASSERT_EQ(::mkfifo((documents / name).c_str(), 0644), 0) << name;
        pipes.push_back(documents / name);
    }
    PipeWatch watch(pipes);
    {
        Game g(gameOptions(data.path));
        EXPECT_TRUE(g.toGallery());  // which reads the pictures' sizes
        g.run("step 60");
        const creature::CreatureStore& store = *g.app().store();
        EXPECT_TRUE(store.slot(1).isHeld);
        EXPECT_FALSE(store.slot(3).isEmbryonic);
    }
    EXPECT_FALSE(watch.stop()) << "the start waited on a pipe";
    EXPECT_EQ(std::filesystem::status(documents / "creature_1_props.json").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::status(documents / "creature_3_pic.jpg").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(*platform::parseJson(readFile(documents / app::settingsFileName)), *platform::parseJson(defaults));
    EXPECT_EQ(*platform::parseJson(readFile(documents / "select_pos.json")),
              platform::Json(platform::Json::Array{1, 2, 3, 4, 5, 6, 7}));
}

// From the white splash to the home screen every frame stays light: the fade between them passes
// through the paper colour, never through black. Read at the middle of the right edge, where both
// screens show their background.
TEST(StartUp, TheSplashFadesIntoTheHomeScreenThroughPaper) {
    Game g(gameOptions());
    int darkest = 255, frames = 0;
    for (; frames < 400 && !(g.scene() == "navHome" && !g.engine().scenes().changing()); ++frames) {
        g.run("step 1");
        const platform::TextureRef shot = g.engine().stage().captureScreen();
        ASSERT_TRUE(shot);
        const std::size_t at = (static_cast<std::size_t>(shot->height / 2) * shot->width + shot->width - 5) * 4;
        darkest = std::min({darkest, int{shot->pixels[at]}, int{shot->pixels[at + 1]}, int{shot->pixels[at + 2]}});
    }
    ASSERT_LT(frames, 400);
    EXPECT_GE(darkest, 220);
}

TEST(StartUp, ProfilesAndFlags) {
    {
        Game g(gameOptions());  // release: splash first, no logging, no memory monitor
        EXPECT_EQ(g.scene(), app::splashSceneName());
        EXPECT_FALSE(g.app().log().enabled());
        // The start-up has made the catalogue and built its list, before any screen needs it.
        auto* catalogue = dynamic_cast<moreApps::MoreApps*>(g.nav().moreAppsFile.get());
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(catalogue->appList().size(), 5u);
        ASSERT_TRUE(g.waitFor("navHome"));
        EXPECT_EQ(g.run("state")["timers"], 0);
    }
    {
        auto options = gameOptions();
        options.flags = {{"testMemory", "true"}};
        Game g(options);
        ASSERT_TRUE(g.waitFor("navHome"));
        EXPECT_EQ(g.run("state")["timers"], 1);  // the monitor, every second
    }
    {
        auto options = gameOptions();
        options.testProfile = true;
        options.flags = {{"skipPuzzles", "true"}, {"noSuchFlag", "1"}, {"max_num_creatures", "0"}};
        Game g(options);  // test profile: straight home, logging on, the flag set over it
        EXPECT_TRUE(g.app().log().enabled());
        EXPECT_TRUE(g.app().settings().profile.skipPuzzles);
        EXPECT_EQ(g.app().rejectedFlags(), (std::vector<std::string>{"max_num_creatures=0", "noSuchFlag=1"}));
        EXPECT_EQ(g.app().settings().profile.max_num_creatures, 42);
        app::Settings& s = g.app().settings();
        EXPECT_FALSE(s.setFlag("max_num_creatures", "12x"));
        EXPECT_FALSE(s.setFlag("max_num_creatures", "-3"));
        EXPECT_TRUE(s.setFlag("max_num_creatures", "7"));
        EXPECT_EQ(s.profile.max_num_creatures, 7);
        EXPECT_TRUE(g.waitFor("navHome", 30));
    }
    {
        auto options = gameOptions();
        options.testProfile = true;
        options.flags = {{"screenAfterSplash", "game"}};
        Game g(options);
        // A first scene of "game" starts the play scene with its test creature.
        EXPECT_EQ(g.nav().afterSplashIndex(), app::gameScene);
        EXPECT_TRUE(g.app().settings().profile.testInitChar);
        EXPECT_TRUE(g.waitFor("game", 30));
    }
}

TEST(StartUp, PicksTheLanguageOfTheDevice) {
    struct Case {
        const char* locale;
        const char* platform;
        const char* language;
    };
    const Case cases[] = {
        {"de_DE", "android", "de"},
        {"ja_JP", "android", "ja"},
        {"zh_CN", "android", "ch_si"},
        {"pl_PL", "android", "en_us"},
        {"sv_SE", "android", "sv"},
        // A desktop prefers the language of its locale, as the driver's device does.
        {"zh_CN", "linux", "ch_si"},
        {"de_DE", "linux", "de"},
        {"zh_CN", "ios", "ch_si"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        auto options = gameOptions();
        options.locale = c.locale;
        options.platform = c.platform;
        Game g(options);
        EXPECT_EQ(g.app().language().getLanguage(), c.language);
        EXPECT_TRUE(g.run("state")["missing"].empty());
    }
}

TEST(StartUp, ImageSuffixFollowsTheScreen) {
    struct Case {
        int width, height;
        const char* suffix;
    };
    const Case cases[] = {{1536, 2048, ""}, {768, 1024, "-x05"}, {1100, 1400, ""}, {800, 1100, "-x05"}};
    for (const Case& c : cases) {
        platform::Viewport v;
        v.pixelWidth = c.width;
        v.pixelHeight = c.height;
        EXPECT_EQ(app::imageSuffixFor(v), c.suffix) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Android 4.4 and later hides its system bars and recomputes the screen on the first resize only.
TEST(StartUp, AndroidBarsAndTheFirstResize) {
    struct Case {
        const char* version;
        bool hides;
    };
    const Case cases[] = {{"4.4.2", true}, {"4.3", false}, {"10", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        DataDir data;
        platform::Services services = plainServices(data);
        services.device.platform = "android";
        services.device.platformVersion = c.version;
        platform::Engine engine(std::move(services));
        engine.stage().viewport().pixelWidth = 768;
        engine.stage().viewport().pixelHeight = 1024;
        app::App game(engine, {.testMode = false}, wiring::gameScenes());
        game.start();
        EXPECT_EQ(game.navigation().willHideNavigationBar(), c.hides);
        EXPECT_EQ(game.navigation().immersiveRequests() > 0, c.hides);

        engine.stage().viewport().pixelHeight = 1200;
        engine.step();
        const double firstTop = game.screen().topEdge;
        EXPECT_EQ(firstTop < 0, c.hides);
        engine.stage().viewport().pixelHeight = 1400;
        engine.step();
        EXPECT_EQ(game.screen().topEdge, firstTop);
    }
}

}  // namespace
}  // namespace apptest
