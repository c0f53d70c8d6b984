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
class DisplayObject;
class Group;
class Image;
class Sprite;
class Stage;
}  // namespace platform

namespace code_interactions::flowers {

// The bouquet without its flower heads: "rest" shows the first frame; "blowAway" and "droop" each
// pass once. At full content size under either image size.
platform::Sprite* createSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir);

// A flower head: its petals in their small groups and the centre on top.
struct Flower {
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Image> giri;
};

// The flowers toy: a hand brings a bouquet to the creature's chest and waits; a tap offers it
// under the creature's nose, the creature smells it and sneezes, the petals blow away to the left,
// the bouquet droops and the hand takes it away. Left alone, the hand leaves after a while.
class FlowersToy : public Toy {
  public:
    enum class State { idle, entering, waiting, offering, smelling, sneezing, leaving, gone };

    explicit FlowersToy(const ToyServices& services) : Toy(services) {}
    ~FlowersToy() override;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] platform::Group* hand() const;
    [[nodiscard]] platform::Sprite* bouquet() const;
    [[nodiscard]] const std::array<Flower, 5>& flowers() const { return flowers_; }
    [[nodiscard]] const std::vector<platform::Ref<platform::Group>>& petals() const { return petals_; }
    [[nodiscard]] bool tappable() const { return state_ == State::waiting; }
    // Once the petals have blown the hand no longer follows the creature's height nor swings.
    [[nodiscard]] bool following() const { return !blown_; }
    [[nodiscard]] bool blown() const { return blown_; }
    // A swing or the rock after the blow turns the hand.
    [[nodiscard]] bool turning() const;
    [[nodiscard]] bool leaving() const { return state_ >= State::leaving; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] int idleLimit() const { return info().idleFramesLong; }
    [[nodiscard]] double outX() const;
    [[nodiscard]] double waitX() const;
    [[nodiscard]] double noseX() const;
    [[nodiscard]] double handHeight() const;
    static constexpr int flowerCount = 5;
    static constexpr int petalsPerFlower = 8;
    static constexpr double handBelowMouth = 520;
    static constexpr int followEvery = 16;
    static constexpr double followThreshold = 100;
    static constexpr double followSpeed = 60;
    static constexpr double entryMs = 440;
    static constexpr double entryBackMs = 220;
    static constexpr double shortMove = 40;
    static constexpr double offerBackMs = 200;
    static constexpr double offerMs = 350;
    static constexpr double musicFadeMs = 4200;
    static constexpr double droopToLeaveMs = 800;
    static constexpr double leaveLegMs = 300;
    static constexpr int smellStopsFollowFrame = 17;
    static constexpr int sneezeBlowFrame = 39;
    static constexpr int laughStopsFollowFrame = 60;
    static constexpr double bouquetInGroupX = 638;
    static constexpr double bouquetInGroupY = -120;

  private:
    void begin() override;
    void buildHand();
    void buildFlower(platform::Group* hand, std::size_t index, double x, double y,
                     const std::array<double, 3>& petalColor);
    void entry();
    void entryBack();
    void entered();
    bool handTouch(const platform::TouchEvent& e);
    void offer();
    void toNose();
    void atNose();
    void sneeze();
    void blowPetals();
    void headDropped(std::size_t i, bool last);
    void releasePetal(std::size_t i);
    void driftPetal(const platform::Ref<platform::Group>& petal, double delay, bool again);
    void droop();
    void leave(double delay);
    void leaveOut();
    void handOut();
    void follow();
    void swing();
    // Watches that the clip the story waits for is still the one running; another clip in its
    // place would strand the story, so the hand then leaves as at the idle limit.
    void watchClip(const char* id);
    void checkWatchedClip();
    void play(const std::string& id);
    void lookAtHand(bool withPauses);

    platform::Lifetime life_;
    State state_ = State::idle;
    bool blown_ = false;  // the petals have blown away
    int frameCount_ = 0;
    int idleCount_ = 0;
    int followCount_ = 0;
    std::optional<int> watchedSerial_;
    std::string watchedClip_;

    platform::Ref<platform::Group> hand_;
    platform::Ref<platform::Sprite> bouquet_;
    std::array<Flower, 5> flowers_{};
    std::vector<platform::Ref<platform::Group>> petals_;
    std::size_t firstFlowerIndex_ = 0;  // where the flowers begin among the hand's children
};

}  // namespace code_interactions::flowers
