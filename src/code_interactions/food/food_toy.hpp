#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code_interactions/food/food_catalogue.hpp"
#include "code_interactions/toy.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/physics/physics.hpp"

namespace code_interactions::food {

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

// The tray a hand brings from one side of the screen, with its cover: it comes in to be offered,
// is tapped and moves further in while it opens, stays open with its item, and leaves.
struct Tray {
    enum class State { coming, offered, opening, open, leaving };

    platform::Ref<platform::Group> group;
    platform::Ref<platform::Group> capGroup;
    platform::Ref<platform::Group> capHolder;  // the lifted cap, no longer on the tray
    bool fromLeft = true;
    double outX = 0, inX = 0, medX = 0;
    State state = State::coming;
    int followCount = 0;

    [[nodiscard]] bool away() const { return state == State::coming || state == State::leaving; }
    // Tapped: opening, open, or leaving once taken from (unopened it leaves only as the toy ends).
    [[nodiscard]] bool isOpen() const { return state != State::coming && state != State::offered; }
};

// The food toy: foods fall onto the floor, or a hand brings a covered tray; the child drags an
// item to the creature's mouth and the creature eats it, likes it or not, and spits crumbs. Once
// every item is eaten it waits for the last swallow; eaten or left alone, the rest fades out, the
// music fades, and the toy ends.
class FoodToy : public Toy {
  public:
    enum class State { idle, feeding, lastSwallow, fadingOut, musicFade, gone };

    explicit FoodToy(const ToyServices& services) : Toy(services) {}
    ~FoodToy() override;
    FoodToy(const FoodToy&) = delete;
    FoodToy& operator=(const FoodToy&) = delete;

    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override;
    void destroy() override;
    void mouthChanged(platform::Group& mouth) override;

    // A start with its mode, and the tray's item by name, fixed (tests and the driver); none draws them.
    std::optional<FoodMode> forcedMode;
    std::optional<std::string> forcedTrayItem;

    // What tests read.
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] FoodMode mode() const { return mode_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Food>>& items() const { return items_; }
    [[nodiscard]] const FoodLists& lists() const { return lists_; }
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] int idleLimit() const { return idleLimit_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] const Tray& tray() const { return tray_; }
    [[nodiscard]] int crumbsThrown() const { return crumbsThrown_; }

  private:
    void begin() override;
    // Fading out, fading the music or gone.
    [[nodiscard]] bool ended() const { return state_ >= State::fadingOut; }

    // Clip and look requests, skipped while the creature snores unless forced.
    void clip(const std::string& name, creature::AnimOptions options, bool force = false);
    void look(creature::FollowRequest request);
    [[nodiscard]] std::string runningClip() const;
    [[nodiscard]] bool clipLetsMouth() const;
    [[nodiscard]] platform::DisplayObject* mouthGroup() const;
    [[nodiscard]] std::optional<platform::Point> mouthPos() const;
    [[nodiscard]] bool mouthShowsOpen() const;
    [[nodiscard]] creature::MouthFunction mouthExpr(const std::string& type) const;

    // Items, in the order of their story.
    void startFloor();
    Food& makeItem(const FoodRecord& record, int number, double scale);
    void makeFloorFood(const FoodRecord& record, int number, int count);
    void giveMouthRegion(Food& food, platform::DisplayObject* mouth);
    void watchFall(Food& food);
    void landed(Food& food);
    void setTouchable(Food& food, bool on);
    bool itemTouch(Food& food, const platform::TouchEvent& event);
    void grabbed(Food& food);
    void enteredMouth(Food& food);
    void junkAtMouth(Food& food);
    void leftMouth(Food& food);
    void released(Food& food);
    void eat(Food& food);
    void swallowed(Food& food);
    void react(const FoodRecord& eaten, bool liked);
    void reopenCheck();
    void crumbs(const FoodRecord& food, const std::string& purpose);
    void crumbOut(const platform::Ref<platform::Image>& crumb, platform::Point offset, platform::Point force);
    void crumbGone(const platform::Ref<platform::Image>& crumb, double wait);
    void hit(Food& food, const platform::CollisionEvent& event);
    [[nodiscard]] bool anyHeld() const;
    void addTimer(platform::DisplayObject& owner, double delay, std::function<void()> fn);

    // The tray, in the order of its story.
    void startTray();
    void buildTray();
    void moveTray(double x, std::function<void()> then);
    void trayOffered();
    bool trayTouch(const platform::TouchEvent& event);
    void trayIn();
    void uncover();
    void firstReaction();
    void sendTrayAway(bool thenFinish);
    void lookSide(bool left, std::optional<bool> stopsAll = {}, creature::MouthFunction mouth = {});
    void smellFrame();
    void trayFrame();
    void trayFollow();

    void endSequence();
    void fadedOut();
    void finish(platform::DisplayObject* timerOwner);

    State state_ = State::idle;
    FoodLists lists_;
    FoodMode mode_ = FoodMode::floor;
    bool busy_ = false;  // an item is held or the tray moves: the idle count waits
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

}  // namespace code_interactions::food
