/*
 * Forwards each ToyHost call to another host held by reference, keeping no other state, so a
 * derived class replaces single answers and inherits the rest. Forwarding is one way: when the
 * real host calls one of its own methods, it gets its own version, not the override in the derived
 * class. An override that still wants the real effect has to call the ProxyHost version itself.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/toy_host.hpp"

namespace toytest {

// A toy's host that passes every request on to a real one (the play scene); a test overrides what
// it bends.
class ProxyHost : public game::ToyHost {
  public:
    explicit ProxyHost(game::ToyHost& real) : real_(real) {}

    // Hands out a reference, so an override needs an object that outlives the call, such as a
    // member of the derived host.
    [[nodiscard]] const game::ToyInfo& info() const override { return real_.info(); }
    [[nodiscard]] const creature::CurAnim* getCurAnim() const override { return real_.getCurAnim(); }
    const creature::CurAnim* initAnim(std::string_view name, creature::AnimOptions options) override {
        return real_.initAnim(name, std::move(options));
    }
    // An empty frame is passed on as it is. The action is moved out, so an override that wraps it
    // must do so before forwarding.
    void addCustomEvent(std::optional<int> frame, std::function<void()> action) override {
        real_.addCustomEvent(frame, std::move(action));
    }
    void prepareClips(const std::vector<std::string>& names) override { real_.prepareClips(names); }
    void growEyes() override { real_.growEyes(); }
    void overrideDefMouth(bool on) override { real_.overrideDefMouth(on); }
    [[nodiscard]] bool getOverrideDefMouth() const override { return real_.getOverrideDefMouth(); }
    void openMouth() override { real_.openMouth(); }
    void closeMouth() override { real_.closeMouth(); }
    [[nodiscard]] std::string getVoiceType() const override { return real_.getVoiceType(); }
    void setOtherMusicPlays(bool on) override { real_.setOtherMusicPlays(on); }
    void playVoiceSound(const std::string& name) override { real_.playVoiceSound(name); }
    [[nodiscard]] characters::PartSlot getCurPart(const creature::CurPartQuery& query) const override {
        return real_.getCurPart(query);
    }
    // Asks the real host directly: overriding getCurPart alone leaves the positions reported here
    // unchanged.
    [[nodiscard]] creature::PartPos getCurPartPos(const creature::CurPartQuery& query, bool bounds) const override {
        return real_.getCurPartPos(query, bounds);
    }
    [[nodiscard]] platform::DisplayObject* getFollowObj() const override { return real_.getFollowObj(); }
    void setFollowData(std::optional<creature::FollowRequest> request) override {
        real_.setFollowData(std::move(request));
    }
    [[nodiscard]] platform::Group* getChar() const override { return real_.getChar(); }
    void toggleCharVisible(bool visible) override { real_.toggleCharVisible(visible); }
    [[nodiscard]] platform::Group* back() const override { return real_.back(); }
    [[nodiscard]] platform::Group* front() const override { return real_.front(); }
    void moveBotBorder(std::optional<double> offset, bool showBar) override { real_.moveBotBorder(offset, showBar); }
    void changeBackColor(const std::optional<std::string>& color) override { real_.changeBackColor(color); }
    void toggleShadowVisible(bool visible) override { real_.toggleShadowVisible(visible); }
    void setLastDanceId(const std::string& id) override { real_.setLastDanceId(id); }
    // An override that doesn't forward this keeps the end from the real host, as when a test only
    // records it in a flag.
    void interEnded() override { real_.interEnded(); }

  private:
    // Not owned: the real host must outlive this object.
    game::ToyHost& real_;
};

}  // namespace toytest
