#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code_interactions/food/food_catalogue.hpp"
#include "code_interactions/legacy_toy.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/physics/physics.hpp"

namespace app {
class App;
}
namespace common {
class Animators;
class Listeners;
class SlotKeeper;
class Sounds;
class Touch;
struct ScreenMetrics;
}  // namespace common

namespace code_interactions::food {

// What the toy borrows from the app for one run.
struct FoodServices {
    platform::Engine& engine;
    common::Touch& touch;
    const common::Listeners& listeners;
    const common::Animators& animators;
    const common::SlotKeeper& slots;
    common::Sounds& sounds;
    const common::ScreenMetrics& screen;
    bool vegetarian = false;
};

inline constexpr int floorFoods = 5;
inline constexpr double mouthRegionHalf = 440;
inline constexpr double fallWatchMs = 50;
inline constexpr double releaseBelowY = 800;  // content y a falling food must pass to be played with
inline constexpr double lastSwallowWaitMs = 3500;
inline constexpr double musicVolume = 0.7;
inline constexpr double musicFadeMs = 2000;
inline constexpr int smellPeriod = 70;
inline constexpr int reopenPeriod = 30;
inline constexpr int junkIdleLimit = 110;
inline constexpr int trayIdleLimit = 220;

enum class FoodMode { floor, tray };

// One food or piece of junk: its picture with a body, and what the feeding knows of it.
class Food {
  public:
    const FoodRecord* record = nullptr;
    int number = 0;
    platform::Ref<platform::Image> obj;
    bool eaten = false;
    bool touchable = false;
    bool hasRegion = false;
    int fallChecks = 0;
    std::optional<double> prevCollisionTime;

    [[nodiscard]] bool junk() const { return record->junk; }
    [[nodiscard]] bool held() const;
    [[nodiscard]] bool inMouth() const;
};

// The tray a hand brings from one side of the screen, with its cover.
struct Tray {
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Group> capGroup;
    platform::Ref<platform::Group> capHolder;  // the lifted cap, no longer on the tray
    bool fromLeft = true;
    double outX = 0, inX = 0, medX = 0;
    bool isOpen = false;
    bool away = true;
    bool tappable = false;
    int followCount = 0;
};

// The food toy: foods fall onto the floor, or a hand brings a covered tray; the child drags an
// item to the creature's mouth and the creature eats it, likes it or not, and spits crumbs.
class FoodToy : public game::LegacyToy {
  public:
    explicit FoodToy(FoodServices services);
    ~FoodToy() override;
    FoodToy(const FoodToy&) = delete;
    FoodToy& operator=(const FoodToy&) = delete;

    void start(const game::interParams& params) override;
    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;
    void mouthChanged(platform::Group& mouth) override;

    // A start with its mode, and the tray's item by name, fixed (tests and the driver); none draws them.
    std::optional<FoodMode> forcedMode;
    std::optional<std::string> forcedTrayItem;

    // What tests read.
    [[nodiscard]] FoodMode mode() const { return mode_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Food>>& items() const { return items_; }
    [[nodiscard]] const FoodLists& lists() const { return lists_; }
    [[nodiscard]] bool ended() const { return ended_; }
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] int idleLimit() const { return idleLimit_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] const Tray& tray() const { return tray_; }
    [[nodiscard]] int crumbsThrown() const { return crumbsThrown_; }

  private:
    // Clip and look requests, skipped while the creature snores unless forced.
    void clip(const std::string& name, creature::AnimOptions options, bool force = false);
    void look(creature::FollowRequest request);
    [[nodiscard]] std::string runningClip() const;
    [[nodiscard]] bool clipLetsMouth() const;
    [[nodiscard]] bool mouthOverride() const;
    [[nodiscard]] platform::DisplayObject* mouthGroup() const;
    [[nodiscard]] std::optional<platform::Point> mouthPos() const;
    [[nodiscard]] bool mouthShowsOpen() const;
    void setOverride(bool on);
    [[nodiscard]] bool chance(int n);
    [[nodiscard]] long draw(long m, long n);
    [[nodiscard]] creature::MouthFunction mouthExpr(const std::string& type) const;

    // Items.
    Food& makeItem(const FoodRecord& record, int number, double scale);
    void makeFloorFood(const FoodRecord& record, int number, int count);
    void giveMouthRegion(Food& food, platform::DisplayObject* mouth);
    void watchFall(Food& food);
    void setTouchable(Food& food, bool on);
    bool itemTouch(Food& food, const platform::TouchEvent& event);
    void grabbed(Food& food);
    void enteredMouth(Food& food);
    void leftMouth(Food& food);
    void released(Food& food);
    void eat(Food& food);
    void react(const FoodRecord& eaten, bool liked);
    void reopenCheck();
    void crumbs(const FoodRecord& food, const std::string& purpose);
    void hit(Food& food, const platform::CollisionEvent& event);
    void junkAtMouth(Food& food);
    [[nodiscard]] bool anyHeld() const;
    void addTimer(platform::DisplayObject& owner, double delay, std::function<void()> fn);

    // The tray.
    void startTray();
    void buildTray();
    void trayMove(const std::string& type, std::function<void()> action = {}, bool finish = false);
    void trayEntry();
    bool trayTouch(const platform::TouchEvent& event);
    void uncover();
    void firstReaction();
    void lookSide(bool left, std::optional<bool> stopsAll = {}, creature::MouthFunction mouth = {});
    void trayFrame();

    void endSequence();
    void finish(platform::DisplayObject* timerOwner);

    FoodServices s_;
    game::interParams p_;
    FoodLists lists_;
    FoodMode mode_ = FoodMode::floor;
    bool started_ = false;
    bool ended_ = false;
    bool destroyed_ = false;
    bool busy_ = false;
    bool allEaten_ = false;
    std::string lookSide_;
    int frameCount_ = 0;
    int idleCount_ = 0;
    int idleLimit_ = 340;
    double layerTop_ = 0;
    int crumbsThrown_ = 0;
    std::vector<std::unique_ptr<Food>> items_;
    Tray tray_;
    platform::Lifetime life_;
};

// The filter of props that meet the borders and each other.
platform::CollisionFilter propsFilter();

FoodServices foodServices(app::App& app);
// Adds the food toy to a dispatcher's toys.
void registerFoodToy(game::ToyRegistry& toys, app::App& app);

}  // namespace code_interactions::food
