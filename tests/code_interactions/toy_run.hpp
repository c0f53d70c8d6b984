#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/dna_tables.hpp"
#include "platform/display/group.hpp"
#include "play_fixture.hpp"
#include "toy_steps.hpp"

namespace toytest {

// The folder film strips are written to, made if need be; none when QUILLOMER_SHOTS is not set, and
// then the strip tests skip.
inline const char* shotsFolder() {
    const char* shots = std::getenv("QUILLOMER_SHOTS");
    if (shots != nullptr) std::filesystem::create_directories(shots);
    return shots;
}

// Numbered screenshots of one run, written as `prefix` + "001.png" and on.
struct FilmStrip {
    playtest::Play& p;
    std::string prefix;
    int n = 0;
    // The strip of one toy on one screen with one creature: "<toy>_<w>x<h>_c<creature>_001.png" and on.
    FilmStrip(playtest::Play& play, const char* shots, const std::string& toy, int w, int h, int creature)
        : p(play),
          prefix(std::string(shots) + "/" + toy + "_" + std::to_string(w) + "x" + std::to_string(h) + "_c" +
                 std::to_string(creature) + "_") {}
    void shot() {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", ++n);
        p.g.run("shot " + prefix + name + ".png");
    }
    // A shot every `every` frames for `frames` frames.
    void run(int frames, int every) {
        for (int i = 0; i < frames; i += every) {
            p.step(every);
            shot();
        }
    }
};

// One toy of type `Toy` started by its id in the real play scene, and what its tests read of it.
template <class Toy>
struct ToyRun {
    // An empty id starts no toy; `solved` first plays every page's puzzle, as the game does before
    // any toy comes, so that no loose block lies over the toy.
    ToyRun(const std::string& id, int w, int h, long seed = 1, bool solved = false)
        : p(toysteps::sized(data, w, h, seed)) {
        p.enter();
        if (solved) playtest::solveAll(p);
        p.step(30);
        if (!id.empty()) p.g.run("toy " + id);
    }
    Toy* toy() { return toysteps::runningToy<Toy>(p); }
    std::string clip() { return toysteps::clipOf(p); }
    int clipFrame() { return toysteps::clipFrameOf(p); }
    // A sound of the toy's layer.
    bool soundPlays(const std::string& id) {
        return p.g.app().sounds().isSoundPlaying(*layer->attached<common::OwnedResources>().soundsTable, id);
    }
    bool until(const std::function<bool()>& done, int limit) { return toysteps::stepUntil(p, done, limit); }
    // Frames until the toy has gone, or -1; notes whether its music still played on its last frame.
    int framesToGone(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!p.scene().interactions()->getCurInter()) return i;
            musicAtEnd = soundPlays("music");
            p.step(1);
        }
        return -1;
    }
    // The toy's layer is empty and its sounds unloaded, its music had faded out before it ended, and
    // the creature is shown.
    void expectSceneBack(const std::string& name) {
        EXPECT_EQ(layer->numChildren(), 0U) << name;
        EXPECT_EQ(layer->attached<common::OwnedResources>().soundsTable, nullptr) << name;
        EXPECT_FALSE(musicAtEnd) << name;
        EXPECT_EQ(p.scene().rig()->getChar()->alpha(), 1) << name;
        EXPECT_TRUE(p.scene().rig()->getChar()->visible()) << name;
    }

    apptest::DataDir data;
    playtest::Play p;
    platform::Group* layer = nullptr;  // the toy's layer, set by the test once the toy has drawn
    bool musicAtEnd = false;
};

}  // namespace toytest
