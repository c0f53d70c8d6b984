#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "code_interactions/toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"

namespace platform {
class Group;
class Image;
class Rect;
class Stage;
}  // namespace platform

namespace code_interactions::light {

// The four pictures of one insect from the insect sheet, in this order: the body with its wings in
// one pose, in the other pose, the eyes open (glowing), the eyes blinking. All share one frame
// size, so they lie over each other. "bug1", "bug2" or "bug3"; any other type gives none.
std::vector<platform::Image*> createInsectFrames(platform::Stage& stage, platform::Group* parent,
                                                 const std::string& dir, const std::string& type);

// How far the lamp and its cord swing, in degrees, for the screen's left edge.
struct SwingAngles {
    double lamp, cord;
};
SwingAngles swingAngles(double leftEdge);

// The idle frames before the lamp goes: the long idle times 1.4, rounded up.
int lightIdleLimit(int idleFramesLong);

enum class InsectState { none, blink, run };

// One insect: its group with the four pictures and a touch square above them, and its counters.
struct Insect {
    std::string type;
    platform::Ref<platform::Group> group;
    std::array<platform::Ref<platform::Image>, 4> pics;  // pose 1, pose 2, eyes open, eyes blinking
    platform::Ref<platform::Rect> square;
    bool isActive = false;  // awake
    bool gone = false;
    int totalMoves = 0;
    int moveTimes = 0;
    int wakeCount = 0;
    int openCount = 0;
    int openTarget = 30;
    int blinkCount = 0;
    int wingCount = 0;
    bool poseOne = false;  // which body picture shows while the wings flap
};

// The light toy: a lamp comes down and swings; a tap puts the light out, and in the dark the
// creature is only a pair of eyes among the glowing eyes of insects that wake one by one; once the
// third is awake a tap puts it on again, the insects flap away and the creature pushes them off, and
// the lamp goes up. Left alone in the dark the insects fade, the light comes back and the lamp goes.
class LightToy : public Toy {
  public:
    // The lamp's story. It leaves in the dark only when the light could not be switched on again.
    enum class State { idle, lowering, lit, darkWaking, dark, relit, leaving, leavingInDark, gone };

    explicit LightToy(const ToyServices& services) : Toy(services) {}
    ~LightToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    static constexpr int mostInsects = 6;
    static constexpr double lampSpeed = 180;
    static constexpr double swingQuarterMs = 500;
    static constexpr int blinkLimit = 4;
    static constexpr int wingLimit = 1;
    static constexpr std::array<int, mostInsects> wakeDelays{10, 40, 60, 70, 80, 90};
    static constexpr std::size_t enablingInsect = 2;  // the third
    static constexpr double musicFadeMs = 2000;
    static constexpr int frameCap = 1500;
    static constexpr int pushAwayAt = 10;
    static constexpr std::array<const char*, 6> darkReactions{"scared",     "sadCry", "idleSad",
                                                              "scaredLoop", "angry",  "angryScream"};

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] bool lightOn() const {
        return state_ != State::darkWaking && state_ != State::dark && state_ != State::leavingInDark;
    }
    // The lamp takes a tap: down and lit, or dark with the third insect awake.
    [[nodiscard]] bool enabled() const { return state_ == State::lit || state_ == State::dark; }
    [[nodiscard]] bool leaving() const { return state_ >= State::leaving; }
    [[nodiscard]] InsectState insectState() const { return insectState_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] int idleLimit() const { return idleLimit_; }
    [[nodiscard]] int frameCount() const { return frameCount_; }
    [[nodiscard]] platform::Group* lamp() const;
    [[nodiscard]] platform::Image* lampOnPicture() const;
    [[nodiscard]] platform::Image* lampOffPicture() const;
    [[nodiscard]] platform::Rect* dark() const;
    [[nodiscard]] const std::vector<Insect>& insects() const { return insects_; }
    [[nodiscard]] double shownY() const { return shownY_; }

  private:
    void begin() override;
    void buildLamp();
    void buildInsects();
    void startSwing();
    void lampDown();
    // A touch on the lamp or an insect, or the toy itself; false when the lamp refused it.
    bool switchLight(bool byTouch);
    void lightOff();
    void react();
    void updateInsects();
    void wake(std::size_t i);
    void lightOnAgain(bool byTouch);
    void flyAway();
    void move(std::size_t i);
    void moved(std::size_t i);
    void flyOut(std::size_t i);
    void vanish();
    void insectGone(std::size_t i, bool fadeBuzz);
    void leave();
    void lampUp();
    void play(const std::string& id, int loops = 0);
    void show(const platform::Ref<platform::Image>& pic, bool on) const;
    [[nodiscard]] std::string clip() const;

    platform::Lifetime life_;
    State state_ = State::idle;
    InsectState insectState_ = InsectState::none;
    int idleLimit_ = 476;
    int idleCount_ = 0;
    int frameCount_ = 0;
    std::optional<int> pushAwayCount_;
    double top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
    double shownY_ = 0, hiddenY_ = 0;

    platform::Ref<platform::Group> lamp_;
    platform::Ref<platform::Image> shadow_;
    platform::Ref<platform::Image> cord_;
    platform::Ref<platform::Image> lampOff_;
    platform::Ref<platform::Image> lampOn_;
    platform::Ref<platform::Rect> dark_;
    std::vector<Insect> insects_;
    struct ExitPoint {
        double x, y;
    };
    std::array<ExitPoint, 4> exits_{};
};

}  // namespace code_interactions::light
