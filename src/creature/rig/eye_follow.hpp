#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "creature/rig/rig_kit.hpp"

namespace creature {

// A request to watch something: one object, or one drawn from a list at every look.
struct FollowRequest {
    platform::Ref<platform::DisplayObject> obj;
    std::optional<std::vector<platform::Ref<platform::DisplayObject>>> objTable;
    std::function<bool(platform::DisplayObject&)> validateObj;
    std::optional<platform::Ref<platform::DisplayObject>> checkId;
    bool whenFree = false;
    std::optional<double> lookDur;  // frames; present: the follow looks and pauses in turn
    std::optional<double> pauseDur;
    std::optional<int> lookTimes;
    bool skipHead = false;
    bool skipLids = false;
};

// The follow that runs: the request, its chosen target and where it stands in its cycle.
struct FollowState {
    FollowRequest request;
    platform::Ref<platform::DisplayObject> obj;
    int lookCount = 1;
    bool paused = false;
    bool justPaused = false;
    int frame = 0;
    int lookDur = 0, pauseDur = 0;
    double lookDurOrig = 0, pauseDurOrig = 0;
    [[nodiscard]] bool timed() const { return request.lookDur.has_value(); }
};

// The eyes watching something: the irises and lids turn to it, the head a little.
class EyeFollow {
  public:
    explicit EyeFollow(RigKit& kit) : kit_(kit) {}

    void set(std::optional<FollowRequest> request);
    [[nodiscard]] platform::DisplayObject* target() const;
    // One step of the follow, once per applied clip frame.
    void frame();
    void reset();
    [[nodiscard]] const std::optional<FollowState>& state() const { return follow_; }
    [[nodiscard]] bool justEnded() const { return justEnded_; }
    void clearJustEnded() { justEnded_ = false; }

  private:
    platform::DisplayObject* pick(const FollowRequest& r);
    void stop();
    void randomizeDurs();
    void eyesFollow(platform::DisplayObject* target, bool skipLids, bool skipHead);
    void eyeFollow(int slot, platform::DisplayObject* target, bool skipLids, bool skipHead);

    RigKit& kit_;
    std::optional<FollowState> follow_;
    bool justEnded_ = false;
};

}  // namespace creature
