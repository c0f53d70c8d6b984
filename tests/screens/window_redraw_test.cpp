#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app.hpp"
#include "drive/driver.hpp"
#include "drive/game_app.hpp"
#include "menu_fixture.hpp"
#include "platform/window/window.hpp"
#include "screens/nav_characters.hpp"

namespace menutest {
namespace {

// Where two pictures of one size differ: the count of pixels and the first of them.
std::string difference(const platform::Texture& a, const platform::Texture& b) {
    if (a.width != b.width || a.height != b.height) return "other sizes";
    long count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            if (a.pixels[i + k] != b.pixels[i + k]) {
                if (count++ == 0) first = i / 4;
                break;
            }
    if (count == 0) return {};
    return std::to_string(count) + " pixels, the first at " + std::to_string(first % a.width) + ", " +
           std::to_string(first / a.width);
}

// The window draws only what changed since its last picture, straight into itself; over a visit of home, the
// gallery and its pages, the play scene with a toy and the way back, each of its pictures is the one it draws
// whole.
TEST(WindowRedraw, EveryPictureOfAVisitIsTheFullRedrawsPixelForPixel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DataDir data;
    copySavedCreatures(data.path);
    drive::DriveOptions options = driveOptions({.dataDir = data.path, .width = 576, .height = 768});
    options.flags.emplace("enableInteractions", "false");
    drive::Driver driver(options, drive::makeGameApp());
    auto window = platform::Window::open({.width = 576, .height = 768});
    ASSERT_TRUE(window);
    platform::Stage& stage = driver.engine().stage();
    window->attach(stage);
    app::App& game = *drive::gameOf(driver.app());
    app::Navigation& nav = game.navigation();
    const auto settled = [&](const std::string& name) {
        return driver.engine().scenes().currentName() == name && !driver.engine().scenes().changing() && !nav.blocked();
    };
    int compared = 0;
    // Frames, each drawn by the window as the loop does and set beside the same frame drawn whole.
    const auto play = [&](const std::string& phase, int frames, const std::string& until = {}) {
        for (int i = 0; i < frames || (!until.empty() && !settled(until) && i < 900); ++i) {
            driver.run("step 1");
            const platform::Texture shown = window->picture();
            const std::string differs = difference(shown, window->picture(true));
            ASSERT_EQ(differs, "") << phase << ", frame " << i;
            ++compared;
        }
    };
    play("the splash", 0, "navHome");
    play("home", 60);
    nav.onClickPlay();
    play("into the gallery", 90, "navCharacters");
    auto* gallery = dynamic_cast<screens::NavCharacters*>(driver.engine().scenes().find("navCharacters"));
    ASSERT_NE(gallery, nullptr);
    gallery->gotoPage(2, false);
    play("a page turn", 70);
    gallery->gotoPage(1, false);
    play("a page turn back", 20);
    nav.onChooseCharacter({.creatureID = 3});
    play("into the play scene", 30, "game");
    ASSERT_TRUE(driver.run("toy food").value("ok", false));
    play("the food toy", 150);
    nav.onExitGameplay();
    play("back to the gallery", 30, "navCharacters");
    EXPECT_GT(compared, 400);
}

}  // namespace
}  // namespace menutest
