/*
 * Plays one whole visit on each of four screen sizes, from the unsolved puzzle through the photo
 * card to leaving by the save popup, and writes a picture at seven points. It checks little beyond
 * the helpers' own assertions; the pictures are meant for the eye.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "play_fixture.hpp"

namespace {

using playtest::Play;

// Pictures of a visit to the play scene at four screens, for looking at: written only when
// QUILLOMER_SHOTS names a folder.
TEST(PlayPictures, AVisitOnFourScreens) {
    const char* shots = std::getenv("QUILLOMER_SHOTS");
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    struct Screen {
        int w, h, notch;
    };
    for (const Screen& s :
         {Screen{768, 1024, 0}, Screen{1080, 2340, 110}, Screen{1536, 2048, 0}, Screen{1920, 1080, 0}}) {
        apptest::DataDir data;
        drive::DriveOptions options = apptest::gameOptions(data.path);
        options.width = s.w;
        options.height = s.h;
        options.notch = s.notch;
        Play p(options);
        const std::string prefix =
            std::string(shots) + "/play_" + std::to_string(s.w) + "x" + std::to_string(s.h) + "_";
        // On the first screen the name "1_puzzle" becomes play_768x1024_1_puzzle.png in the chosen
        // folder.
        auto shot = [&](const std::string& name) { p.g.run("shot " + prefix + name + ".png"); };
        p.enter();
        ASSERT_FALSE(HasFatalFailure());
        shot("1_puzzle");
        p.step(60);
        p.fillPage(1);
        shot("2_first_page_solved");
        p.step(80);
        // Page 1 was filled above for its own picture, so the loop begins at 2.
        for (int page = 2; page <= game::dna::pageCount; ++page) {
            p.step(60);
            p.fillPage(page);
            p.step(80);
        }
        ASSERT_FALSE(HasFatalFailure());
        p.step(60);
        shot("3_all_solved");
        p.hideStrip();
        shot("4_strip_hidden");
        p.tapAt(Play::centre(*p.scene().snapshot()->icon()));
        p.step(40);
        shot("5_polaroid");
        p.g.tap("polaroid_cancel");
        p.step(30);
        // With auto save on, the icon would leave without asking; turning it off brings up the
        // popup that the next picture needs.
        p.g.app().settings().setAutoSaveEnabled(false);
        p.hideStrip();
        p.g.tapIcon();
        p.step(10);
        shot("6_save_popup");
        p.g.tap("save_button");
        // Few steps on purpose: the picture is of the scene on its way out.
        p.step(8);
        shot("7_leaving");
    }
}

}  // namespace
