/*
 * Plays an app at random, as a child with several fingers would, and notices when it gets stuck.
 * In each frame play feeds input first, then steps the engine, then lets watch look at the result.
 * Gestures are finger paths that move on by one point per frame, and the app's own aims, fetched
 * by watch after one frame, can be taken in the next. Every choice draws from one seeded
 * generator, so adding, dropping or moving a draw changes all that follows for a given seed. play
 * ends early when the app asks to quit or when something has lasted beyond its limit.
 */
#include "drive/monkey.hpp"

#include <algorithm>
#include <cmath>

#include "drive/app.hpp"
#include "drive/tree.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/native_ui.hpp"

namespace drive {
namespace {

using platform::Point;

constexpr int maxFingers = 5;
// The random gestures use 101 to 105, and a purposeful way touches as 106.
constexpr int firstFinger = 101;      // apart from the fingers a script moves by hand
constexpr double startChance = 0.12;  // of a new gesture in a frame, while a finger is free
constexpr double aimedChance = 0.7;   // of aiming at something that listens
constexpr double backKeyChance = 1.0 / 1500;
constexpr double suspendChance = 1.0 / 600;
constexpr double purposeChance = 0.1;  // of taking one of the app's ways in a frame with no finger down

Point lerp(Point a, Point b, double f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// Gives frames + 1 points, both ends included: 4 frames from x = 0 to x = 100 give 0, 25, 50, 75,
// 100.
std::vector<Point> line(Point from, Point to, long frames) {
    std::vector<Point> path{from};
    for (long i = 1; i <= frames; ++i)
        path.push_back(lerp(from, to, static_cast<double>(i) / static_cast<double>(frames)));
    return path;
}

}  // namespace

Monkey::Monkey(platform::Engine& engine, const App& app, std::uint64_t seed, MonkeyLimits limits)
    : engine_(engine), app_(app), random_(seed), limits_(limits) {}

// Counts add up and the sets merge, but stuck, stuckFrame and quit are taken from the newest run,
// even when that clears an earlier report.
void Monkey::Summary::add(const Summary& run) {
    taps += run.taps;
    drags += run.drags;
    flings += run.flings;
    holds += run.holds;
    aimed += run.aimed;
    backKeys += run.backKeys;
    suspends += run.suspends;
    scenes.insert(run.scenes.begin(), run.scenes.end());
    toys.insert(run.toys.begin(), run.toys.end());
    stuck = run.stuck;
    stuckFrame = run.stuckFrame;
    frames += run.frames;
    quit = run.quit;
}

// Counts calls in a row with the same text; a new text starts again at 1. With a limit of 3 the
// fourth equal call gives true. An empty text means nothing to watch and gives false however long
// it lasts.
bool Monkey::Spell::same(const std::string& now, long limit) {
    if (now != what) {
        what = now;
        frames = 0;
    }
    ++frames;
    return !what.empty() && frames > limit;
}

Point Monkey::anywhere() {
    const auto visible = engine_.stage().viewport().visibleContent();
    // The braces fix the order of the two draws, x before y.
    return {visible.xMin + random_.uniform() * visible.width(), visible.yMin + random_.uniform() * visible.height()};
}

// The middle of a touchable object, a little off; or any point of the screen.
Point Monkey::aim(bool atSomething) {
    const auto targets = touchables(engine_.stage());
    if (!atSomething || targets.empty()) return anywhere();
    const auto* target = targets[static_cast<std::size_t>(random_.between(0, static_cast<long>(targets.size()) - 1))];
    const auto b = target->contentBounds();
    if (b.empty()) return anywhere();
    // Between 30% and 70% of each side, away from the edges: a target from x = 50 with width 100
    // is touched between 80 and 120.
    const double fx = 0.3 + 0.4 * random_.uniform();
    const double fy = 0.3 + 0.4 * random_.uniform();
    return {b.xMin + fx * b.width(), b.yMin + fy * b.height()};
}

int Monkey::freeFinger() const {
    for (int id = firstFinger; id < firstFinger + maxFingers; ++id) {
        if (std::ranges::none_of(gestures_, [id](const Gesture& g) { return g.finger == id; })) return id;
    }
    // 0 means that all five are in use. The same number marks a purposeful way in gestures_, so it
    // must not become a real finger here.
    return 0;
}

void Monkey::maybeStartGesture() {
    // A purposeful way is taken with the other fingers off the screen, and none follows until it ends.
    if (std::ranges::any_of(gestures_, [](const Gesture& g) { return g.finger == 0; })) return;
    // The chance is drawn just when there is an aim and no finger is down. The path is copied into
    // the gesture, so it stays whole when watch replaces aims_ while it runs.
    if (!aims_.empty() && gestures_.empty() && random_.uniform() < purposeChance) {
        const auto pick = static_cast<std::size_t>(random_.between(0, static_cast<long>(aims_.size()) - 1));
        gestures_.push_back({0, aims_[pick]});
        ++summary_.aimed;
        return;
    }
    const int finger = freeFinger();
    if (finger == 0 || random_.uniform() >= startChance) return;
    const Point start = aim(random_.uniform() < aimedChance);
    Gesture g{finger, {}};
    switch (random_.between(1, 6)) {
        case 1:
        case 2:
        case 3:  // taps are what a child does most
            // Two points make the finger go down in one frame and up in the next.
            g.path = {start, start};
            ++summary_.taps;
            break;
        case 4:
            g.path = line(start, anywhere(), random_.between(5, 30));
            ++summary_.drags;
            break;
        case 5: {
            const double angle = random_.uniform() * 2 * M_PI;
            // A reach of 400 to 1200 in 2 to 4 frames moves the finger 100 to 600 units a frame.
            // The end may lie outside the screen.
            const double reach = 400 + 800 * random_.uniform();
            g.path = line(start, {start.x + reach * std::cos(angle), start.y + reach * std::sin(angle)},
                          random_.between(2, 4));
            ++summary_.flings;
            break;
        }
        default:
            g.path.assign(static_cast<std::size_t>(random_.between(20, 60)), start);
            ++summary_.holds;
            break;
    }
    gestures_.push_back(std::move(g));
}

// The finger of a purposeful way is recorded as 0 and touches as the first of the monkey's.
void Monkey::advanceGestures(bool lastFrame) {
    auto& input = engine_.input();
    for (auto& g : gestures_) {
        const Point p = g.path[std::min(g.at, g.path.size() - 1)];
        const int finger = g.finger == 0 ? firstFinger + maxFingers : g.finger;
        if (g.at == 0) input.touchDown(finger, p);
        // The last frame of a run lifts every finger wherever its path stands, so that no touch is
        // left down when play returns.
        const bool last = g.at + 1 >= g.path.size() || lastFrame;
        if (last) {
            input.touchUp(finger, p);
        } else if (g.at > 0) {
            input.touchMove(finger, p);
        }
        // Moving to the end of the path marks the gesture as done, and the erase below frees its
        // finger for the next frame.
        g.at = last ? g.path.size() : g.at + 1;
    }
    std::erase_if(gestures_, [](const Gesture& g) { return g.at >= g.path.size(); });
}

Monkey::Summary Monkey::play(long frames) {
    auto& input = engine_.input();
    for (long f = 0; f < frames; ++f) {
        const bool lastFrame = f + 1 == frames;
        if (resumeIn_ > 0) {
            // While suspended the app gets no touches or keys, but the engine still steps. The
            // last frame resumes it early, and no suspend begins in that frame, so a run does not
            // end with the app suspended.
            if (--resumeIn_ == 0 || lastFrame) {
                resumeIn_ = 0;
                input.app(platform::AppEvent::resume);
            }
        } else if (random_.uniform() < suspendChance && !lastFrame) {
            // Leaving the app takes every finger off the screen.
            input.cancelTouches();
            // The gestures go together with the touches; kept, they would send moves for fingers
            // that are no longer down.
            gestures_.clear();
            input.app(platform::AppEvent::suspend);
            resumeIn_ = random_.between(5, 30);
            ++summary_.suspends;
        } else {
            if (random_.uniform() < backKeyChance) {
                input.key({"back", platform::KeyPhase::down});
                input.key({"back", platform::KeyPhase::up});
                ++summary_.backKeys;
            }
            if (!lastFrame) maybeStartGesture();
            advanceGestures(lastFrame);
        }
        engine_.step();
        ++summary_.frames;
        if (engine_.nativeUi().quitRequested()) {
            summary_.quit = true;
            gestures_.clear();
            break;
        }
        if (std::string stuck = watch(); !stuck.empty()) {
            summary_.stuck = std::move(stuck);
            summary_.stuckFrame = engine_.frame();
            // Fingers are lifted and the app resumed before one more step, which lets the engine
            // take in that input. This step is not counted in frames.
            liftAll();
            if (resumeIn_ > 0) input.app(platform::AppEvent::resume);
            resumeIn_ = 0;
            engine_.step();
            break;
        }
    }
    return summary_;
}

void Monkey::liftAll() {
    auto& input = engine_.input();
    for (const auto& g : gestures_) {
        // A gesture still at 0 has not touched down, so there is nothing to lift.
        if (g.at == 0) continue;
        input.touchUp(g.finger == 0 ? firstFinger + maxFingers : g.finger, g.path[std::min(g.at, g.path.size() - 1)]);
    }
    gestures_.clear();
}

std::string Monkey::watch() {
    // Whole seconds at 30 frames each, rounded down: 100 frames read as 3 s.
    const auto seconds = [](long frames) { return std::to_string(frames / 30) + " s"; };
    auto& scenes = engine_.scenes();
    const std::string scene = scenes.current() != nullptr ? scenes.currentName() : std::string();
    const bool changing = scenes.changing();
    if (!scene.empty() && !changing) summary_.scenes.insert(scene);
    // Outside a change the text is empty, which ends the spell, so two short changes are not added
    // together.
    if (change_.same(changing ? scene : std::string(), limits_.sceneChange))
        return "the change of scene from " + (scene.empty() ? std::string("none") : scene) + " has not ended in " +
               seconds(change_.frames);

    MonkeyView view = app_.monkeyView();
    aims_ = std::move(view.aims);
    if (blocker_.same(view.blocked ? scene : std::string(), limits_.blocker))
        return "a touch blocker has stood in " + scene + " for " + seconds(blocker_.frames);

    const PlayState play = app_.playState();
    if (play.toy) summary_.toys.insert(*play.toy);
    // A toy that is being held starts its count again, so the limit covers the time since it was
    // last held.
    if (view.toyHeld) toy_ = {};
    if (toy_.same(play.toy.value_or(""), limits_.toy))
        return "the toy " + *play.toy + " has run for " + seconds(toy_.frames);

    // The creature's clip and its frame: the same for long means a creature that no longer moves.
    std::string pose;
    // The frame number is part of the text, so a running clip changes it and restarts the count.
    // During a change of scene nothing is counted.
    if (play.clip && !changing) pose = *play.clip + " at frame " + std::to_string(play.clipFrame.value_or(0));
    if (clip_.same(pose, limits_.stillClip))
        return "the creature has stood with " + pose + " for " + seconds(clip_.frames);

    // A fault for a piece off screen contains its position, so a piece that is still moving keeps
    // restarting the count.
    if (puzzle_.same(view.puzzleFault, limits_.puzzleFault))
        return "for " + seconds(puzzle_.frames) + " " + view.puzzleFault;
    return {};
}

}  // namespace drive
