#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/system/random.hpp"

namespace platform {
class Engine;
}

namespace drive {

// Seeded random play, as a child would: up to five fingers at once, taps aimed at touchable
// objects and at nothing, drags, flings, holds, now and then the back key, suspend and resume.
// The same seed on the same app gives the same play.
class Monkey {
  public:
    struct Summary {
        int taps = 0;
        int drags = 0;
        int flings = 0;
        int holds = 0;
        int backKeys = 0;
        int suspends = 0;
    };

    Monkey(platform::Engine& engine, std::uint64_t seed);
    // Plays for that many frames and lifts every finger, and resumes the app, by the last one.
    Summary play(long frames);

  private:
    // One finger's way: down at the first point, a move a frame along the rest, up at the last.
    struct Gesture {
        int finger;
        std::vector<platform::Point> path;
        std::size_t at = 0;
    };

    void maybeStartGesture();
    void advanceGestures(bool lastFrame);
    platform::Point aim(bool atSomething);
    platform::Point anywhere();
    int freeFinger() const;

    platform::Engine& engine_;
    platform::Random random_;
    std::vector<Gesture> gestures_;
    long resumeIn_ = 0;  // frames until a suspended app resumes; 0 when running
    Summary summary_;
};

}  // namespace drive
