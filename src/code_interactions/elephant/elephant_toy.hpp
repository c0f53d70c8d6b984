#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "code_interactions/toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"

namespace platform {
class Group;
class Image;
class Sprite;
struct SpriteEvent;
}  // namespace platform

namespace code_interactions::elephant {

// One frame of the elephant's run: where it stands and how its two pairs of legs are turned.
struct ElephantRow {
    double x = 0;
    double rotF = 0;  // the front legs, degrees
    double rotB = 0;  // the back legs
};

// The run, frame by frame from the tap, for the elephant and for the hen; a frame without a row
// leaves the animal as it was. It matches the creature's clip "elephantRun".
struct RunTables {
    std::map<int, ElephantRow> elephant;
    std::map<int, double> chicken;
    [[nodiscard]] int lastFrame() const;
};
RunTables runTables();

// The elephant toy: a huge elephant pushes in from the right until its trunk hangs over the scene.
// Tapped, it trumpets and charges, chasing the creature off and back across the scene, past a hen
// that runs for its life, and crashes twice; left alone, it backs out again.
class ElephantToy : public Toy {
  public:
    // Where the toy is in its story: pushing in, waiting for a tap, charging, going away, gone.
    enum class State { entering, waiting, running, leaving, ended };

    explicit ElephantToy(const ToyServices& services) : Toy(services) {}
    ~ElephantToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] int waitCount() const { return waitCount_; }
    [[nodiscard]] std::optional<int> runCount() const { return runCount_; }
    [[nodiscard]] int looks() const { return looks_; }
    [[nodiscard]] platform::Group* puppet() const;
    [[nodiscard]] platform::Group* chicken() const;
    [[nodiscard]] platform::Sprite* trunk() const;
    [[nodiscard]] platform::Sprite* chickenSprite() const;
    [[nodiscard]] platform::Image* body() const;
    [[nodiscard]] bool happyFace() const;

    static constexpr double scaleFix = 5.0 / 3.0;
    static constexpr double offRight = 1500;  // the entrance starts this far right of row 1
    static constexpr double enterDelayMs = 20;
    static constexpr double moveMs = 700;
    static constexpr double destroyAfterMs = 2000;
    static constexpr double musicFadeMs = 2000;
    static constexpr int leaveAfterClip = 30;

  private:
    void begin() override;
    void buildPuppet();
    void buildChicken();
    void entered();
    void look(bool first);
    void tap();
    void hangRunEvents(const platform::LifeToken& alive);
    void runFrame();
    void onSprite(const platform::SpriteEvent& e, bool isTrunk);
    void setFace(bool happy);
    void squeeze();
    void unsqueeze();
    void settle();
    void turn();
    void leave(bool afterRun);
    void play(const std::string& id);
    platform::Lifetime life_;
    RunTables tables_;
    State state_ = State::entering;
    int waitCount_ = 0;
    int looks_ = 0;
    std::optional<int> runCount_;
    int clipEnd_ = 0;
    bool trunkListens_ = false;
    bool chickenListens_ = false;

    platform::Ref<platform::Group> puppet_;
    platform::Ref<platform::Group> trunkGroup_;
    platform::Ref<platform::Sprite> trunk_;
    platform::Ref<platform::Image> body_;
    platform::Ref<platform::Image> angryEyes_;
    platform::Ref<platform::Image> cuteEyes_;
    platform::Ref<platform::Image> smile_;
    std::array<platform::Ref<platform::Image>, 2> farLegs_;
    std::array<platform::Ref<platform::Image>, 2> frontLegs_;
    platform::Ref<platform::Group> chicken_;
    platform::Ref<platform::Sprite> chickenSprite_;
};

}  // namespace code_interactions::elephant
