#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "platform/audio/audio.hpp"
#include "play_fixture.hpp"

// The steps the toys' tests share: a play scene on a chosen screen, the toy and the clip that run
// there, and stepping until something has happened.
namespace toysteps {

inline drive::DriveOptions sized(const apptest::DataDir& data, int w, int h, long seed = 1) {
    drive::DriveOptions o = apptest::gameOptions(data.path);
    o.width = w;
    o.height = h;
    o.seed = seed;
    return o;
}

// The running toy, if it is one of type `Toy`.
template <class Toy>
Toy* runningToy(playtest::Play& p) {
    auto* inter = p.scene().interactions();
    if (inter == nullptr || !inter->getCurInter()) return nullptr;
    return dynamic_cast<Toy*>(inter->getCurInter()->module);
}

// Home to the play scene, its strip solved so that the stage has risen as it does before a toy.
inline void enterSolved(playtest::Play& p) {
    p.enter();
    playtest::solveAll(p);
    p.step(30);
}

// Steps until `done`, at most `limit` frames; whether it came.
inline bool stepUntil(playtest::Play& p, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        p.step(1);
    }
    return done();
}

// Frames until the running toy has gone, or -1.
inline int framesToGone(playtest::Play& p, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (!p.scene().interactions()->getCurInter()) return i;
        p.step(1);
    }
    return -1;
}

// The running clip's name and frame; "" and 0 when none runs.
inline std::string clipOf(playtest::Play& p) {
    const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
    return cur != nullptr ? cur->id : "";
}
inline int clipFrameOf(playtest::Play& p) {
    const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
    return cur != nullptr ? cur->frame : 0;
}

// What a scene runs, counted.
struct Counts {
    std::size_t objects = 0, sounds = 0, timers = 0, transitions = 0;
    bool operator==(const Counts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << c.objects << " objects, " << c.sounds << " sounds, " << c.timers << " timers, " << c.transitions
               << " transitions";
}

inline Counts counts(playtest::Play& p) {
    platform::Engine& e = p.g.engine();
    return {e.stage().objectCount(), e.audio().activeCount(), e.timers().count(), e.transitions().count()};
}

// Leaves the play scene by the home icon, the strip out of the way, and counts what still runs
// `settle` frames after the gallery has come.
inline Counts leaveAndCount(playtest::Play& p, int settle, const std::string& label = {}) {
    p.hideStrip();
    p.g.tapIcon();
    EXPECT_TRUE(p.g.waitFor("navCharacters")) << label;
    p.step(settle);
    return counts(p);
}

}  // namespace toysteps
