/*
 * Plays the DNA strip from its intro to a solved first page and renders the stage to a PNG at four
 * moments, once for each of two screen sizes. No check looks at the pictures' content; a failed
 * render or a page that cannot be filled fails the test. Each round sets up screen, backdrop and
 * editor in that order and takes them down before the next size.
 */
#include <cstdlib>
#include <filesystem>

#include "dna_fixture.hpp"
#include "platform/display/rect.hpp"
#include "platform/render/offscreen.hpp"

namespace {

// Pictures of the strip with the baked art, for looking at: written only when QUILLOMER_SHOTS
// names a folder.
class DnaPictures : public testing_support::DnaEditorTest {
  protected:
    // Both variables must be set, or the skip keeps the test body from running. The link throws if
    // something already stands at its path.
    void SetUp() override {
        const char* shots = std::getenv("QUILLOMER_SHOTS");
        const char* assets = std::getenv("QUILLOMER_ASSETS");
        if (shots == nullptr || assets == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
        out = shots;
        std::filesystem::create_directory_symlink(std::filesystem::path(assets) / "game", root / "assets" / "game");
    }
    void screenOf(int w, int h) {
        useScreen(w, h);
        back = engine->stage().create<platform::Rect>(nullptr, screen.screenW, screen.screenH);
        back->setAnchor(0, 0);
        back->setPosition(screen.leftEdge, screen.topEdge);
        back->setFill({0.946, 0.934, 0.895});
        bar = engine->stage().create<platform::Rect>(nullptr, screen.screenW, 90);
        bar->setAnchor(0, 1);
        bar->setPosition(screen.leftEdge, screen.botEdge);
        bar->setFill({0.85, 0.82, 0.76});
    }
    void shoot(const std::string& name, int w, int h) {
        EXPECT_TRUE(platform::renderStageToPng(engine->stage(), w, h, out / (name + ".png")));
    }
    std::filesystem::path out;
    platform::Ref<platform::Rect> back, bar;
};

TEST_F(DnaPictures, TheStripOnATabletAndAWideScreen) {
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        screenOf(w, h);
        make();
        editor->startSpiralAnim();
        // The waits add up: the first three pictures come about 1.6, 3.6 and 6.6 seconds after the
        // intro starts.
        ms(1600);
        shoot("dna_" + size + "_intro", w, h);
        ms(2000);
        shoot("dna_" + size + "_unfolding", w, h);
        ms(3000);
        shoot("dna_" + size + "_puzzle", w, h);
        fillPage(1);
        ms(2500);
        shoot("dna_" + size + "_solved_page2", w, h);
        // The editor goes before the groups, as it was given raw pointers to both.
        editor.reset();
        for (auto* backdrop : {back.get(), bar.get()}) backdrop->removeSelf();
        scene->removeSelf();
        pieces->removeSelf();
        frames(1);
    }
}

}  // namespace
