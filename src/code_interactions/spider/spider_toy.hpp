#pragma once

#include <string>

#include "code_interactions/toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"
#include "platform/time/timers.hpp"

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
class SpiderToy : public Toy {
  public:
    // Where the spider is in its story. Its hang time runs only while it is `down`; a touch counts
    // while it is `atTop`, `down` or `leaving`.
    enum class State {
        idle,      // not started
        atTop,     // between descents, waiting for the next one to set off
        down,      // coming down or hanging, while its hang time runs
        leaving,   // its hang time is over: it climbs at the end of the next idle loop
        climbing,  // back up untouched, to come down again or end
        touched,   // flails at its next frame, then flees
        fleeing,   // the fast climb after a touch
        ending,    // up for good: the music fades, then the toy ends
        done,      // destroyed
    };

    explicit SpiderToy(const ToyServices& services) : Toy(services) {}
    ~SpiderToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] platform::Group* group() const;
    [[nodiscard]] platform::Sprite* spider() const;
    [[nodiscard]] platform::Rect* touchArea() const;
    // From the start of a descent until the climb.
    [[nodiscard]] bool touchable() const;
    [[nodiscard]] bool touched() const { return state_ == State::touched || state_ == State::fleeing; }
    [[nodiscard]] bool ending() const { return state_ == State::ending || state_ == State::done; }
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
    void begin() override;
    void buildThread();
    void descent(double delay);
    void bounce();
    void descentStarts();
    void fright();
    void frightOver();
    void countHang();
    void keepLevel();
    bool spiderTouch(const platform::TouchEvent& e);
    void spriteEvent(const platform::SpriteEvent& e);
    void pushAway();
    void pushOver(const std::string& clip);
    void climb();
    void climbed();
    void end();
    void followSpider(bool withPauses);
    void playSequence(const char* name);
    void play(const std::string& id);
    [[nodiscard]] double eyesY() const;

    State state_ = State::idle;
    // The descent's move is over: the spider rests at the end of its thread and keeps level with the
    // eyes, whatever the story does, until a touch or the climb.
    bool resting_ = false;
    platform::Lifetime life_;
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
