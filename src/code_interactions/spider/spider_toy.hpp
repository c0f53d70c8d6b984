#pragma once

#include <optional>
#include <string>

#include "code_interactions/legacy_toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"
#include "platform/time/timers.hpp"

namespace app {
class App;
}
namespace creature {
class Animations;
}
namespace common {
class SoundsTable;
}
namespace platform {
class Group;
class Rect;
class Sprite;
class Stage;
struct SpriteEvent;
}  // namespace platform

namespace code_interactions::spider {

// The spider on its sheet: "movingDown" and "touched" pass once and end; "idle" and
// "movingUpIdle" repeat. At full content size under either image size.
platform::Sprite* createSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir);

// The spider toy: a spider lets itself down on its thread beside the creature, which is scared
// and keeps its eyes on it; after a while it climbs back and comes down on the other side, three
// times at most. Touched while it is down, it swings wildly and flees, the creature recoils (or
// laughs at it), and the toy ends.
class SpiderToy : public game::LegacyToy {
  public:
    explicit SpiderToy(app::App& app) : app_(app) {}
    ~SpiderToy() override;

    void start(const game::interParams& params) override;
    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // What tests read.
    [[nodiscard]] platform::Group* group() const;
    [[nodiscard]] platform::Sprite* spider() const;
    [[nodiscard]] platform::Rect* touchArea() const;
    [[nodiscard]] bool touchable() const { return touchable_; }
    [[nodiscard]] bool touched() const { return touched_; }
    [[nodiscard]] bool arrived() const { return arrived_; }
    [[nodiscard]] bool hangOver() const { return hangOver_; }
    [[nodiscard]] bool ending() const { return ending_; }
    [[nodiscard]] bool onLeft() const;
    [[nodiscard]] int descents() const { return descents_; }
    // Descents whose move has started.
    [[nodiscard]] int descentsStarted() const { return descentsStarted_; }
    [[nodiscard]] int hangTime() const { return hangTime_; }
    // Where the two sides' ranges are counted from.
    [[nodiscard]] double leftSide() const;
    [[nodiscard]] double rightSide() const;
    [[nodiscard]] double threadLength() const;
    [[nodiscard]] double hangY() const;
    [[nodiscard]] double topY() const { return topY_; }

    static constexpr double threadWidth = 8;
    static constexpr double dropBelowEyes = 200;
    static constexpr double sideNear = 250;
    static constexpr double sideFar = 400;
    static constexpr double descentSpeed = 25;
    static constexpr double climbSpeed = 100;
    static constexpr double fleeSpeed = 180;
    static constexpr int followEvery = 16;
    static constexpr double followThreshold = 100;
    static constexpr double followSpeed = 25;
    static constexpr int maxDescents = 3;
    static constexpr double pauseMs = 2000;
    static constexpr double endMs = 3800;
    static constexpr double eyesFollowMs = 1000;
    static constexpr double touchSquare = 400;

  private:
    void buildThread();
    void descent(double delay);
    void descentStarts();
    void fright();
    bool spiderTouch(const platform::TouchEvent& e);
    void spriteEvent(const platform::SpriteEvent& e);
    void pushAway();
    void climb();
    void end();
    void followSpider(bool withPauses);
    void playSequence(const char* name);
    void play(const std::string& id);
    [[nodiscard]] common::SoundsTable* sounds() const;
    [[nodiscard]] creature::Animations* anim() const;
    [[nodiscard]] double eyesY() const;
    long pick(long lo, long hi);

    app::App& app_;
    game::interParams p_;
    platform::Lifetime life_;
    bool started_ = false;
    bool destroyed_ = false;
    bool ending_ = false;
    bool touchable_ = false;
    bool touched_ = false;
    bool arrived_ = false;
    bool hangOver_ = false;
    bool firstDescent_ = true;
    int followCount_ = 0;
    int hangCount_ = 0;
    int hangTime_ = 136;
    int descents_ = 0;
    int descentsStarted_ = 0;
    double topY_ = 0;
    platform::TimerHandle myTimer_;

    platform::Ref<platform::Group> group_;
    platform::Ref<platform::Sprite> spider_;
    platform::Ref<platform::Rect> square_;
};

}  // namespace code_interactions::spider
