#pragma once

#include <array>
#include <string>

#include "code_interactions/toy.hpp"
#include "platform/core/geometry.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"
#include "platform/time/timers.hpp"

namespace platform {
class Group;
class Image;
class Rect;
class Sprite;
class Stage;
struct SpriteEvent;
}  // namespace platform

namespace code_interactions::medallion {

// The medallion on its string, at full content size under either image size: "rest" shows the
// still medallion; "unwind" and "wind" pass once and end; "swing" repeats.
platform::Sprite* createMedallionSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir);

// Where the arm group stands, for a side (1 comes from the left, 2 from the right, mirrored).
struct ArmPlaces {
    double hidden, waiting, hypnosis;
};
ArmPlaces armPlaces(int side, double leftEdge, double rightEdge, double halfW);
// The sleeve's width: as drawn, or longer so that it reaches past the screen's edge.
double sleeveWidth(int side, double leftEdge, double rightEdge, double halfW);

// The idle frames before the arm goes by itself: the long idle times 0.8, rounded up.
int medallionIdleLimit(int idleFramesLong);

inline constexpr std::array<platform::Color, 3> sleeveTints{{{0.4, 0.4, 0.6, 1}, {0, 0.8, 0.6, 1}, {0.8, 0.4, 0.4, 1}}};
inline constexpr std::array<platform::Color, 3> handTints{
    {{0.9, 0.8, 0.7, 1}, {0.8, 0.7, 0.5, 1}, {0.55, 0.38, 0.23, 1}}};

// The medallion toy: an arm in a coloured sleeve brings a medallion in at the creature's eye height;
// a tap on the arm swings it before the creature's eyes until the creature falls asleep and snores;
// then the medallion winds up and the arm goes. The creature sleeps on until it is touched.
class MedallionToy : public Toy {
  public:
    // Where the arm is in its story. Apart from it: whether the toy is ending (no more taps or
    // frame work; the arm's exit ends it) and whether the creature counts as asleep (the medallion
    // winds up at its next pass).
    enum class State {
        idle,      // not started
        arriving,  // the arm comes in from its side
        waiting,   // in its place, it waits for a tap
        tapped,    // it brings the medallion before the eyes
        hypnosis,  // the medallion unwinds and swings before the eyes
        leaving,   // the arm goes, and stays out of sight
        done,      // destroyed
    };

    explicit MedallionToy(const ToyServices& services) : Toy(services) {}
    ~MedallionToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;
    [[nodiscard]] bool hasInterCharTouch() const override { return true; }
    bool interCharTouch() override;

    static constexpr double raise = 250;
    static constexpr double armSpeed = 210;
    static constexpr int followEvery = 16;
    static constexpr double followThreshold = 100;
    static constexpr double followSpeed = 60;
    static constexpr double fadeAwakeMs = 3000;
    static constexpr double fadeAsleepMs = 5000;
    static constexpr double sleepWaitMs = 8000;
    static constexpr int limitAfterLeft = 50;
    static constexpr int rockEvery = 60;
    static constexpr int frameWrap = 5000;
    static constexpr double tapMoveMs = 400;

    // A test may fix the side (1 or 2) instead of drawing it.
    int forcedSide = 0;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] int side() const { return side_; }
    [[nodiscard]] bool tapped() const { return state_ == State::tapped || state_ == State::hypnosis; }
    [[nodiscard]] bool hypnosis() const { return state_ == State::hypnosis; }
    [[nodiscard]] bool asleep() const { return asleep_; }
    [[nodiscard]] bool armLeaving() const { return state_ == State::leaving; }
    [[nodiscard]] bool ending() const { return ending_; }
    [[nodiscard]] bool touchable() const { return state_ == State::waiting || state_ == State::tapped; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] int idleLimit() const { return idleLimit_; }
    [[nodiscard]] const std::string& sequence() const { return sequence_; }
    [[nodiscard]] const ArmPlaces& places() const { return places_; }
    [[nodiscard]] platform::Group* arm() const;
    [[nodiscard]] platform::Sprite* medallion() const;
    [[nodiscard]] platform::Image* sleeve() const;
    [[nodiscard]] platform::Image* hand() const;
    [[nodiscard]] platform::Rect* hitArea() const;

  private:
    void begin() override;
    void build();
    void lookAtTheArm();
    void armArrived();
    bool countIdle();
    void keepBeforeTheEyes();
    void rock(double v1, double v2, double center, double quarterMs, int times);
    bool armTouch(const platform::TouchEvent& e);
    void beforeTheEyes();
    void fellAsleep();
    void medallionEvent(const platform::SpriteEvent& e);
    void windUp();
    void armLeaves();
    void armGone();
    void woken();
    void endAfter(double ms);
    void end();
    void playSequence(const std::string& name);
    void play(const std::string& id, int loops = 0);
    void stop(const std::string& id, double fadeMs = 0);
    [[nodiscard]] double eyesY() const;
    [[nodiscard]] bool sleeping() const;

    State state_ = State::idle;
    bool ending_ = false;
    bool asleep_ = false;
    platform::Lifetime life_;
    int side_ = 1;
    ArmPlaces places_{};
    int followCount_ = 0;
    int idleCount_ = 0;
    int idleLimit_ = 272;
    std::string sequence_;
    int frameCount_ = 1;
    platform::TimerHandle endTimer_;

    platform::Ref<platform::Group> arm_;
    platform::Ref<platform::Rect> hit_;
    platform::Ref<platform::Image> sleeve_;
    platform::Ref<platform::Image> hand_;
    platform::Ref<platform::Sprite> medallion_;
};

}  // namespace code_interactions::medallion
