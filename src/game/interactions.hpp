#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/toy_host.hpp"
#include "platform/core/lifetime.hpp"

namespace platform {
class Engine;
}
namespace creature {
class Animations;
}

namespace common {
class Animators;
class Cleanup;
class Log;
class Sounds;
}  // namespace common

namespace game {

// The toys in pick order, with their weights in the weighted draw.
inline constexpr std::array<const char*, 9> interNames{"dance",  "food",    "skate", "chicken", "medallion",
                                                       "spider", "flowers", "light", "elephant"};
inline constexpr std::array<int, 9> interWeights{2, 3, 2, 1, 1, 1, 1, 1, 1};
inline constexpr int coolDownLimit = 4;
inline constexpr int startDelayMin = 150;
inline constexpr int startDelayMax = 320;
inline constexpr const char* interPrefix = "code_interactions.i_";

// What the play scene hands the dispatcher for one visit.
struct interInitParams {
    bool enableInteractions = true;
    // The scene as the toys see it: the dispatcher starts them on it and restores it after them.
    ToyHost* host = nullptr;
    // The sequencer, whose running clip loses what a toy hung on it when the toy ends.
    creature::Animations* animations = nullptr;
    double feetDistFromBot = 190;
    double defaultBottomBarH = 130;
    bool isInTestMode = false;
    // A build setting that replaces every toy asked for.
    std::optional<std::string> forceInteraction;
};

// What every toy offers. A toy draws only into the two layers its host gives it, keeps its sounds
// and timers on them, and ends itself by calling its own `destroy`, whose last step is the host's
// `interEnded`.
class InteractionModule {
  public:
    virtual ~InteractionModule() = default;
    virtual void start(ToyHost& host) = 0;
    [[nodiscard]] virtual bool hasCheckFrame() const { return false; }
    virtual void checkFrame() {}
    virtual void destroy() = 0;
    // A touch or a drag of the creature while the toy runs: true when the toy took it.
    [[nodiscard]] virtual bool hasInterCharTouch() const { return false; }
    virtual bool interCharTouch() { return false; }
    [[nodiscard]] virtual bool hasInterCharDrag() const { return false; }
    virtual bool interCharDrag(const std::string& /*defaultAnim*/) { return false; }
    virtual void mouthChanged(platform::Group& /*mouth*/) {}
};

// The toys that can be started, by id.
using ToyRegistry = std::map<std::string, std::function<std::unique_ptr<InteractionModule>()>>;

// The running toy.
struct curInter {
    InteractionModule* module = nullptr;
    std::string id;
    std::string prefix = interPrefix;
    [[nodiscard]] bool hasCheckFrame() const { return module != nullptr && module->hasCheckFrame(); }
    [[nodiscard]] bool hasInterCharTouch() const { return module != nullptr && module->hasInterCharTouch(); }
    [[nodiscard]] bool hasInterCharDrag() const { return module != nullptr && module->hasInterCharDrag(); }
};

struct InteractionServices {
    platform::Engine& engine;
    const common::Animators& animators;
    const common::Cleanup& cleanup;
    common::Sounds& sounds;
    const common::Log& log;
};

// The toy dispatcher of the play scene: once the DNA editor allows toys it counts frames to the
// next toy, draws one by weight among those not cooling down, starts it, runs its frame step and
// cleans up after it. At most one toy runs at a time.
class Interactions {
  public:
    Interactions(InteractionServices services, ToyRegistry registry);
    ~Interactions();
    Interactions(const Interactions&) = delete;
    Interactions& operator=(const Interactions&) = delete;

    void init(interInitParams params);
    // Adds a toy that can be started by its id (one of `interNames`).
    void registerToy(const std::string& id, std::function<std::unique_ptr<InteractionModule>()> make) {
        registry_[id] = std::move(make);
    }
    [[nodiscard]] const std::optional<curInter>& getCurInter() const { return cur_; }
    [[nodiscard]] std::optional<std::string> getCurInterId() const;
    void hideInterForExit();
    void start(const std::string& asked);
    void checkFrame();
    void intersCanStart();
    // The clean-up after a toy; only while one is recorded.
    void interEnded();
    void destroy();
    // What the running toy was told as it started.
    [[nodiscard]] const ToyInfo& toyInfo() const { return info_; }
    void setLastDanceId(const std::string& id) { lastDanceId_ = id; }

    bool gameExiting = false;

    // What tests read.
    [[nodiscard]] const std::array<int, interNames.size()>& coolDowns() const { return counters_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] std::optional<int> startTarget() const { return target_; }
    [[nodiscard]] const std::optional<std::string>& lastDanceId() const { return lastDanceId_; }
    // The weighted draw with its cool-downs; returns the id it would start.
    std::string pick();

  private:
    void reset();
    void newCountdown();

    InteractionServices s_;
    ToyRegistry registry_;
    interInitParams p_;
    ToyInfo info_;
    std::array<int, interNames.size()> counters_{};
    int idleCount_ = 0;
    std::optional<int> target_;
    std::optional<curInter> cur_;
    std::unique_ptr<InteractionModule> module_;
    // A toy that has ended from inside one of its own calls is freed on the next frame.
    std::vector<std::unique_ptr<InteractionModule>> retired_;
    std::optional<std::string> lastDanceId_;
    platform::Lifetime life_;
};

}  // namespace game
