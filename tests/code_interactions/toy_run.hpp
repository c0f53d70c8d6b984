#pragma once

#include <functional>
#include <string>

#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/audio/audio.hpp"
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

// One toy of type `Toy` started by its id in the real play scene, and what its tests read of it.
template <class Toy>
struct ToyRun {
    ToyRun(const std::string& id, int w, int h, long seed = 1) : p(screen(data, w, h, seed)) {
        p.enter();
        p.step(30);
        p.g.run("toy " + id);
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
    // Frames until the toy has gone, or -1.
    int framesToGone(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!p.scene().interactions()->getCurInter()) return i;
            p.step(1);
        }
        return -1;
    }
    // The toy's layer is empty; once the scene's own sounds of its return have passed, nothing plays.
    void expectSceneBack(const std::string& name) {
        EXPECT_EQ(layer->numChildren(), 0U) << name;
        p.step(45);
        EXPECT_EQ(p.g.engine().audio().activeCount(), 0U) << name;
        EXPECT_EQ(p.scene().rig()->getChar()->alpha(), 1) << name;
    }

    apptest::DataDir data;
    playtest::Play p;
    platform::Group* layer = nullptr;  // the toy's layer, set by the test once the toy has drawn
};

}  // namespace toytest
