#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"

namespace platform {
class Engine;
}

namespace common {
class Animators;
class Sounds;
class SlotKeeper;
class SoundsTable;
}  // namespace common

namespace game {

inline constexpr int voiceReserveChannel = 3;

// The containers that receive the scene's sound sets; each set is released with its container.
struct soundsCustomInitParams {
    platform::Ref<platform::DisplayObject> musicCont;
    platform::Ref<platform::DisplayObject> mutationSoundsCont;
    platform::Ref<platform::DisplayObject> voiceCont;
    platform::Ref<platform::DisplayObject> bodySoundsCont;
};

// The body sounds of one clip frame: one id, or a list to draw one from (all of them with `all`).
struct AnimSounds {
    std::vector<std::string> ids;
    bool all = false;
};

struct SoundsCustomServices {
    common::Sounds& sounds;
    const common::Animators& animators;
    platform::Engine& engine;
};

// The play scene's own sounds: the creature's voice in three types, the sounds of a mutating part
// and the body sounds its clips ask for.
class SoundsCustom {
  public:
    explicit SoundsCustom(SoundsCustomServices services) : s_(services) {}

    void init(const soundsCustomInitParams& params);
    // "1", "2" or "3"; anything else is "1".
    void setVoiceType(const std::optional<std::string>& type);
    void setVoiceType(int type) { setVoiceType(std::to_string(type)); }
    [[nodiscard]] const std::string& getVoiceType() const { return voiceType_; }
    void setOtherMusicPlays(bool /*flag*/) {}
    void startBackMusic() {}
    void stopVoice(bool fade);
    void checkAnimSounds(const std::optional<AnimSounds>& sounds);
    void playVoiceSound(const std::optional<std::string>& name);
    void playMutationSound(const std::string& part);
    void destroy();

    // The sound lists each container gets, in load order.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> voiceFiles(const std::string& type);
    [[nodiscard]] static std::vector<std::string> mutationIds();

  private:
    void scheduleMutation(const std::string& part, double delay, bool first);
    common::SoundsTable* tableOf(const platform::Ref<platform::DisplayObject>& cont) const;
    void play(const platform::Ref<platform::DisplayObject>& cont, const std::string& id);

    SoundsCustomServices s_;
    std::string voiceType_ = "1";
    soundsCustomInitParams p_;
    bool initialised_ = false;
};

}  // namespace game
