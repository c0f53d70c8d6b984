#include "drive/monkey.hpp"

#include <algorithm>
#include <cmath>

#include "drive/tree.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"

namespace drive {
namespace {

using platform::Point;

constexpr int maxFingers = 5;
constexpr int firstFinger = 101;      // apart from the fingers a script moves by hand
constexpr double startChance = 0.12;  // of a new gesture in a frame, while a finger is free
constexpr double aimedChance = 0.7;   // of aiming at something that listens
constexpr double backKeyChance = 1.0 / 400;
constexpr double suspendChance = 1.0 / 600;

Point lerp(Point a, Point b, double f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

std::vector<Point> line(Point from, Point to, long frames) {
    std::vector<Point> path{from};
    for (long i = 1; i <= frames; ++i) path.push_back(lerp(from, to, static_cast<double>(i) / frames));
    return path;
}

}  // namespace

Monkey::Monkey(platform::Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {}

Point Monkey::anywhere() {
    const auto visible = engine_.stage().viewport().visibleContent();
    return {visible.xMin + random_.uniform() * visible.width(), visible.yMin + random_.uniform() * visible.height()};
}

// The middle of a touchable object, a little off; or any point of the screen.
Point Monkey::aim(bool atSomething) {
    const auto targets = touchables(engine_.stage());
    if (!atSomething || targets.empty()) return anywhere();
    const auto* target = targets[static_cast<std::size_t>(random_.between(0, static_cast<long>(targets.size()) - 1))];
    const auto b = target->contentBounds();
    if (b.empty()) return anywhere();
    const double fx = 0.3 + 0.4 * random_.uniform();
    const double fy = 0.3 + 0.4 * random_.uniform();
    return {b.xMin + fx * b.width(), b.yMin + fy * b.height()};
}

int Monkey::freeFinger() const {
    for (int id = firstFinger; id < firstFinger + maxFingers; ++id) {
        if (std::ranges::none_of(gestures_, [id](const Gesture& g) { return g.finger == id; })) return id;
    }
    return 0;
}

void Monkey::maybeStartGesture() {
    const int finger = freeFinger();
    if (finger == 0 || random_.uniform() >= startChance) return;
    const Point start = aim(random_.uniform() < aimedChance);
    Gesture g{finger, {}};
    switch (random_.between(1, 6)) {
        case 1:
        case 2:
        case 3:  // taps are what a child does most
            g.path = {start, start};
            ++summary_.taps;
            break;
        case 4:
            g.path = line(start, anywhere(), random_.between(5, 30));
            ++summary_.drags;
            break;
        case 5: {
            const double angle = random_.uniform() * 2 * M_PI;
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

void Monkey::advanceGestures(bool lastFrame) {
    auto& input = engine_.input();
    for (auto& g : gestures_) {
        const Point p = g.path[std::min(g.at, g.path.size() - 1)];
        if (g.at == 0) input.touchDown(g.finger, p);
        const bool last = g.at + 1 >= g.path.size() || lastFrame;
        if (last) {
            input.touchUp(g.finger, p);
        } else if (g.at > 0) {
            input.touchMove(g.finger, p);
        }
        g.at = last ? g.path.size() : g.at + 1;
    }
    std::erase_if(gestures_, [](const Gesture& g) { return g.at >= g.path.size(); });
}

Monkey::Summary Monkey::play(long frames) {
    auto& input = engine_.input();
    for (long f = 0; f < frames; ++f) {
        const bool lastFrame = f + 1 == frames;
        if (resumeIn_ > 0) {
            if (--resumeIn_ == 0 || lastFrame) {
                resumeIn_ = 0;
                input.app(platform::AppEvent::resume);
            }
        } else if (random_.uniform() < suspendChance && !lastFrame) {
            // Leaving the app takes every finger off the screen.
            input.cancelTouches();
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
    }
    return summary_;
}

}  // namespace drive
