#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "code_interactions/toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/sprite.hpp"

namespace platform {
class Group;
class Image;
}  // namespace platform

namespace code_interactions::chicken {

inline constexpr int eggPieceCount = 8;
inline constexpr double pieceOffset = -153.5;
inline constexpr double walkSpeed = 18;  // units per 100 ms
inline constexpr double runSpeed = 160;  // units per 100 ms
inline constexpr double musicFadeMs = 3400;
inline constexpr int fadeStartFrame = 120;
inline constexpr int endFrame = fadeStartFrame + 119;  // the fade's length in frames
inline constexpr double headMargin = 30;
inline constexpr double headLineAbove = 100;
inline constexpr double lookAheadX = 150;
inline constexpr double liftOnTap = 10;
inline constexpr double runSoundDelayMs = 600;
inline constexpr double floorAboveBottom = 20;

// Where each shell piece sits in the egg, its centre relative to the egg's centre.
struct PiecePlace {
    double x, y;
};
inline constexpr std::array<PiecePlace, eggPieceCount> piecePositions{{{78.35, 111.6},
                                                                       {153.1, 50},
                                                                       {221.8, 82.05},
                                                                       {224.35, 149.1},
                                                                       {219.85, 231.1},
                                                                       {133.45, 159.9},
                                                                       {140.9, 248.15},
                                                                       {70, 217}}};
[[nodiscard]] constexpr PiecePlace piecePlace(int num) {
    const PiecePlace p = piecePositions[static_cast<std::size_t>(num - 1)];
    return {p.x + pieceOffset, p.y + pieceOffset};
}

// The outlines, flat x, y lists: the whole egg about its centre, and each piece about its own.
const std::vector<std::vector<double>>& wholeEggShapes();
const std::vector<std::vector<double>>& pieceShapes(int num);

// The chicken toy: a hen walks across the bottom of the screen, stopping now and then in the
// middle to stand tall and look around, while the creature watches it. Tapped, it jumps and
// runs off, and an egg drops on the creature's head, bursts into shell and yolk, and the creature
// reacts; an egg that misses the head breaks on the floor. Left alone, the hen walks off and the
// toy ends.
class ChickenToy : public Toy {
  public:
    // Where the toy is in its story. The hen's own steps (walking, standing up, looking about,
    // running) are its sprite's sequences.
    enum class State {
        idle,           // not started
        walking,        // the hen walks across; a tap sets it running
        running,        // tapped: it jumps and runs off, and lets the egg go a moment after
        falling,        // the egg falls to the line above the head
        missed,         // past that line beside the head: it falls on to the floor
        brokenOnHead,   // burst on the head: the creature reacts; the toy ends a while after
        brokenOnFloor,  // burst on the floor; the toy ends a while after
        walkedOff,      // untouched, the hen has left the screen: the tune fades and the toy ends
        done,           // destroyed
    };

    explicit ChickenToy(const ToyServices& services) : Toy(services) {}
    ~ChickenToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // Fixed draws, for tests: the side the hen comes from, and the creature's reaction.
    std::optional<bool> forcedFromRight;
    std::optional<std::string> forcedReaction;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] bool tapped() const;
    [[nodiscard]] bool walkedOff() const { return state_ == State::walkedOff; }
    [[nodiscard]] bool eggBroken() const { return state_ == State::brokenOnHead || state_ == State::brokenOnFloor; }
    [[nodiscard]] bool musicFading() const;
    [[nodiscard]] platform::Sprite* chicken() const { return chicken_.get(); }
    [[nodiscard]] platform::Group* egg() const { return egg_.get(); }
    [[nodiscard]] const std::string& sequence() const { return sequence_; }
    [[nodiscard]] bool fromRight() const { return fromRight_; }
    [[nodiscard]] int stops() const { return stops_; }
    [[nodiscard]] int endCounter() const { return endCounter_; }
    [[nodiscard]] double startX() const { return startX_; }
    [[nodiscard]] double targetX() const { return targetX_; }
    [[nodiscard]] const std::string& reaction() const { return reaction_; }
    [[nodiscard]] int dropsMade() const { return dropsMade_; }
    [[nodiscard]] platform::Group* splash() const { return splash_.get(); }
    [[nodiscard]] platform::Group* pieces() const { return pieces_.get(); }

  private:
    void begin() override;
    void buildEgg();
    void startSequence(const std::string& name, bool stopAll = false);
    void lookAtChicken();
    void spriteEvent(const platform::SpriteEvent& e);
    void chickenLeft();
    bool chickenTouch(const platform::TouchEvent& e);
    void dropEgg();
    void letEggGo();
    void eggStep();
    void countToEnd();
    void breakEgg(bool onHead);
    void react();
    void burstShell();
    void yolkSplash(double x, double y);
    void lightYolk();
    void followYolk();
    void fadeAway(platform::DisplayObject& obj, double dur, double del, bool piece);
    void fadeMusic();
    void playSound(const std::string& id);
    [[nodiscard]] double halfSide() const;

    State state_ = State::idle;
    platform::Lifetime life_;
    bool fromRight_ = true;
    double top_ = 0;
    double startX_ = 0;
    double targetX_ = 0;
    int walkLoops_ = 0;
    int walkLimit_ = 0;
    int stops_ = 0;
    int endCounter_ = 0;
    int dropsMade_ = 0;
    int piecesLeft_ = 0;
    int dropsLeft_ = 0;
    std::string sequence_;
    std::string reaction_;

    platform::Ref<platform::Sprite> chicken_;
    platform::Ref<platform::Group> egg_;
    platform::Ref<platform::Image> wholeEgg_;
    platform::Ref<platform::Group> pieces_;
    platform::Ref<platform::Group> splash_;
    struct YolkLight {
        platform::Ref<platform::Circle> drop, pale, gloss;
    };
    std::vector<YolkLight> yolkLights_;
};

}  // namespace code_interactions::chicken
