#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/creature_store.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/texture.hpp"

namespace platform {
class Engine;
}

namespace common {
class Animators;
class Cleanup;
class Listeners;
class SlotKeeper;
class Sounds;
class Touch;
struct ScreenMetrics;
}  // namespace common

namespace game {

inline const std::string cameraDir = "game/camera/";

// What the play scene hands the camera for one visit.
struct snapshotInitParams {
    std::function<std::vector<creature::BodyPart>()> getValidParts;
    std::function<creature::PerPart<creature::dna::DnaCode>()> getDnaCodes;
    bool savePhotoSetting = true;
    std::function<void(bool mode)> toggleDnaVisible;
    std::function<platform::Group*()> getSnapshotGr;
    std::function<void(bool mode)> showHideForSnapshot;
    std::function<void()> stopTouchesDuringSnapshot;
    // Whether the play scene is still there to take a photo in.
    std::function<bool()> sceneExists;
};

struct SnapshotServices {
    platform::Engine& engine;
    const common::SlotKeeper& slots;
    const common::Animators& animators;
    const common::Listeners& listeners;
    const common::Touch& touch;
    const common::Cleanup& cleanup;
    common::Sounds& sounds;
    const common::ScreenMetrics& screen;
};

// The camera of the play scene: an icon that takes a photo of the scene without its controls,
// flashes, and drops a polaroid card with the photo, the creature's DNA stamp and its buttons.
class Snapshot {
  public:
    explicit Snapshot(SnapshotServices services) : s_(services) {}
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Builds the camera icon, on the stage's root until the scene places it.
    platform::Image* init(snapshotInitParams params);
    [[nodiscard]] bool isActive() const { return active_; }
    void removePolaroid(bool keepDnaHidden = false);
    void forceRelease();
    void tap();
    void destroy();

    // What tests and the driver read.
    [[nodiscard]] platform::Group* polaroid() const { return card_.get(); }
    [[nodiscard]] platform::Image* icon() const { return icon_.get(); }
    [[nodiscard]] platform::Group* stamp() const { return stamp_.get(); }
    [[nodiscard]] double photoHeight() const { return photoH_; }

  private:
    void buildPolaroid();
    void cancelTap();
    void saveTap();
    platform::Image* button(const std::string& file, double x, double y, std::function<void()> action);
    void play(const std::string& id);

    SnapshotServices s_;
    snapshotInitParams p_;
    bool active_ = false;
    platform::Ref<platform::Image> icon_;
    platform::Ref<platform::Group> card_, stamp_;
    platform::Ref<platform::Image> cancel_, save_;
    platform::TextureRef tempCapture_;
    double photoH_ = 0;
    std::unique_ptr<platform::Lifetime> life_ = std::make_unique<platform::Lifetime>();
};

}  // namespace game
