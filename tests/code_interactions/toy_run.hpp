#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/dna_tables.hpp"
#include "platform/display/group.hpp"
#include "play_fixture.hpp"

namespace toytest {

inline drive::DriveOptions screen(const apptest::DataDir& data, int w, int h, long seed = 1) {
    drive::DriveOptions o = apptest::gameOptions(data.path);
    o.width = w;
    o.height = h;
    o.seed = seed;
    return o;
}

// Numbered screenshots of one run, written as `prefix` + "001.png" and on.
struct FilmStrip {
    playtest::Play& p;
    std::string prefix;
    int n = 0;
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

// Every part of the creature set to its row at `position` of the catalogue (0: the baby).
inline void buildCreature(playtest::Play& p, int position) {
    for (const auto part : creature::dna::validParts) {
        const int n = creature::dna::getPropertiesLength(part);
        const creature::Props& row = position == 0
                                         ? creature::dna::getDefaultProperties(part)
                                         : creature::dna::getPropertiesFromIndex(part, (position - 1) % n + 1);
        p.scene().rig()->setGlobalPart(creature::dna::partName(part));
        p.scene().rig()->switchPart(row);
    }
    p.step(60);
}

// One toy of type `Toy` started by its id in the real play scene, and what its tests read of it.
template <class Toy>
struct ToyRun {
    // An empty id starts no toy; `solved` first plays every page's puzzle, as the game does before
    // any toy comes, so that no loose block lies over the toy.
    ToyRun(const std::string& id, int w, int h, long seed = 1, bool solved = false) : p(screen(data, w, h, seed)) {
        p.enter();
        if (solved) playtest::solveAll(p);
        p.step(30);
        if (!id.empty()) p.g.run("toy " + id);
    }
    Toy* toy() {
        auto* inter = p.scene().interactions();
        if (inter == nullptr || !inter->getCurInter()) return nullptr;
        return dynamic_cast<Toy*>(inter->getCurInter()->module);
    }
    std::string clip() {
        const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
        return cur != nullptr ? cur->id : "";
    }
    int clipFrame() {
        const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
        return cur != nullptr ? cur->frame : 0;
    }
    // A sound of the toy's layer.
    bool soundPlays(const std::string& id) {
        return p.g.app().sounds().isSoundPlaying(*layer->attached<common::OwnedResources>().soundsTable, id);
    }
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            p.step(1);
        }
        return done();
    }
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
