#pragma once

#include <string>
#include <vector>

#include "game/interactions.hpp"
#include "game/toy_host.hpp"

namespace common {
class Animators;
class Listeners;
class Log;
class SlotKeeper;
class Sounds;
class SoundsTable;
class Touch;
struct ScreenMetrics;
struct SoundDef;
}  // namespace common
namespace platform {
class Engine;
class Group;
}  // namespace platform

namespace code_interactions {

// What a toy borrows from the app for the whole of its run.
struct ToyServices {
    platform::Engine& engine;
    common::Touch& touch;
    const common::Listeners& listeners;
    const common::Animators& animators;
    const common::SlotKeeper& slots;
    common::Sounds& sounds;
    const common::ScreenMetrics& screen;
    const common::Log& log;
    bool vegetarian = false;
};

// The base of every toy: the app's services from its making, the play scene as its host from its
// start, and the few helpers every toy needs.
class Toy : public game::InteractionModule {
  public:
    explicit Toy(const ToyServices& services) : s_(services) {}

    // Keeps the host and begins the toy.
    void start(game::ToyHost& host) override;

  protected:
    virtual void begin() = 0;

    [[nodiscard]] game::ToyHost& host() const { return *host_; }
    [[nodiscard]] const game::ToyInfo& info() const { return host_->info(); }
    // Loads the toy's sounds into a layer, which owns them and lets them go when the toy ends.
    void loadSounds(platform::Group& layer, const std::vector<common::SoundDef>& defs, const std::string& dir) const;
    // The sounds loaded into either layer; none before.
    [[nodiscard]] common::SoundsTable* sounds() const;
    // A whole number from `lo` to `hi`, both included, from the engine's seeded stream.
    [[nodiscard]] long pick(long lo, long hi) const;
    // True one time in `n`.
    [[nodiscard]] bool chance(long n) const { return pick(1, n) == 1; }

    const ToyServices s_;

  private:
    game::ToyHost* host_ = nullptr;
};

}  // namespace code_interactions
