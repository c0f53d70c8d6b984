#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "code_interactions/legacy_toy.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"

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
class FlowersToy : public game::LegacyToy {
  public:
    explicit FlowersToy(app::App& app) : app_(app) {}
    ~FlowersToy() override;

    void start(const game::interParams& params) override;
    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;

    // What tests read.
    [[nodiscard]] platform::Group* hand() const;
    [[nodiscard]] platform::Sprite* bouquet() const;
    [[nodiscard]] const std::array<Flower, 5>& flowers() const { return flowers_; }
    [[nodiscard]] const std::vector<platform::Ref<platform::Group>>& petals() const { return petals_; }
    [[nodiscard]] bool tappable() const { return tappable_; }
    [[nodiscard]] bool tapped() const { return tapped_; }
    [[nodiscard]] bool following() const { return following_; }
    [[nodiscard]] bool blown() const { return blown_; }
    // A swing or the rock after the blow turns the hand.
    [[nodiscard]] bool turning() const;
    [[nodiscard]] bool leaving() const { return leaving_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] int idleLimit() const { return p_.idleFramesLong; }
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
    void buildHand();
    void buildFlower(platform::Group* hand, std::size_t index, double x, double y,
                     const std::array<double, 3>& petalColor);
    void entry();
    bool handTouch(const platform::TouchEvent& e);
    void offer();
    void atNose();
    void sneeze();
    void droop();
    void blowPetals();
    void releasePetals();
    void releasePetal(std::size_t i);
    void leave(double delay);
    void follow();
    void swing();
    // Watches that the clip the story waits for is still the one running; another clip in its
    // place would strand the story, so the hand then leaves as at the idle limit.
    void watchClip(const char* id);
    void checkWatchedClip();
    void play(const std::string& id);
    [[nodiscard]] common::SoundsTable* sounds() const;
    [[nodiscard]] creature::Animations* anim() const;
    void lookAtHand(bool withPauses);
    long pick(long lo, long hi);

    app::App& app_;
    game::interParams p_;
    platform::Lifetime life_;
    bool started_ = false;
    bool destroyed_ = false;
    bool leaving_ = false;
    bool following_ = true;
    bool tappable_ = false;
    bool tapped_ = false;
    bool blown_ = false;
    bool idleRuns_ = true;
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
