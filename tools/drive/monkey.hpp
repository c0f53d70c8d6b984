#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/system/random.hpp"

namespace platform {
class Engine;
}

namespace drive {

class App;

// How long each thing may last before the game counts as stuck, in frames (30 a second).
struct MonkeyLimits {
    long sceneChange = 10L * 30;
    long blocker = 20L * 30;
    long toy = 4L * 60 * 30;
    long stillClip = 60L * 30;
    long puzzleFault = 15L * 30;
};

// Seeded random play, as a child would: up to five fingers at once, taps aimed at touchable
// objects and at nothing, drags, flings, holds, now and then the back key, suspend and resume,
// and now and then one of the purposeful ways the app offers (the gate's number, a puzzle piece
// carried to its slot). The same seed on the same app gives the same play.
//
// It watches the game as it plays and stops at the first frame where the game is stuck: a scene
// change or a touch blocker that never ends, a toy that runs longer than any toy can, a creature
// whose clip stands still, a puzzle on show that cannot be finished.
class Monkey {
  public:
    struct Summary {
        int taps = 0;
        int drags = 0;
        int flings = 0;
        int holds = 0;
        int aimed = 0;  // purposeful ways taken
        int backKeys = 0;
        int suspends = 0;
        std::set<std::string> scenes;  // entered
        std::set<std::string> toys;    // started
        // Empty, or what was stuck: the monkey stopped at `stuckFrame`.
        std::string stuck;
        long stuckFrame = 0;
        long frames = 0;    // played
        bool quit = false;  // the app asked to quit, and the monkey stopped there

        // Counts another run's play in this one's; its end (stuck, quit) becomes this one's.
        void add(const Summary& run);
    };

    Monkey(platform::Engine& engine, const App& app, std::uint64_t seed, MonkeyLimits limits = {});
    // Plays for that many frames, or until the game is stuck or the app quits, and lifts every
    // finger, and resumes the app, by the last one.
    Summary play(long frames);

  private:
    // One finger's way: down at the first point, a move a frame along the rest, up at the last.
    struct Gesture {
        int finger;
        std::vector<platform::Point> path;
        std::size_t at = 0;
    };
    // How long the game has shown one thing, and what.
    struct Spell {
        std::string what;
        long frames = 0;
        // Counts one more frame of `now` (a new spell when it differs); true past the limit.
        bool same(const std::string& now, long limit);
    };

    void maybeStartGesture();
    void advanceGestures(bool lastFrame);
    void liftAll();
    platform::Point aim(bool atSomething);
    platform::Point anywhere();
    int freeFinger() const;
    // Looks at the game after a frame; the stuck text, or empty.
    std::string watch();

    platform::Engine& engine_;
    const App& app_;
    platform::Random random_;
    MonkeyLimits limits_;
    std::vector<Gesture> gestures_;
    std::vector<std::vector<platform::Point>> aims_;  // as last read from the app
    long resumeIn_ = 0;                               // frames until a suspended app resumes; 0 when running
    Spell change_, blocker_, toy_, clip_, puzzle_;
    Summary summary_;
};

}  // namespace drive
