/*
 * Adapts a ToyHost to toys that expect a record of callbacks. The single method copies the plain
 * settings out of the host's info and wraps host calls in lambdas, then hands the record to the
 * toy's own start. Requests from the toy thus travel through a lambda to the host, or to the play
 * scene behind it where the host interface is not enough. The lambdas hold the host by reference,
 * so a toy must not call them once the host is gone.
 */
#include "code_interactions/legacy_toy.hpp"

#include "characters/mouth/mouth_catalogue.hpp"
#include "game/play_scene.hpp"

namespace game {

void LegacyToy::start(ToyHost& host) {
    // Null when the host is not a PlayScene. The toy still starts then, but getAnimations gives
    // null and animateMouth does nothing.
    auto* scene = dynamic_cast<PlayScene*>(&host);
    const ToyInfo& info = host.info();
    interParams p{
        .id = info.id,
        .dir = info.dir,
        .soundDir = info.soundDir,
        .getCurAnim = [&host]() -> std::optional<creature::RunningClip> {
            // The fields are copied into a RunningClip, so the toy keeps no pointer into the
            // host's current clip; no clip gives nullopt.
            const creature::CurAnim* cur = host.getCurAnim();
            if (cur == nullptr) return std::nullopt;
            return creature::RunningClip{
                .id = cur->id, .soft = cur->soft, .flexEyes = cur->flexEyes, .state = cur->state};
        },
        .overrideDefMouth = [&host](bool on) { host.overrideDefMouth(on); },
        .getOverrideDefMouth = [&host] { return host.getOverrideDefMouth(); },
        .getVoiceType = [&host] { return host.getVoiceType(); },
        .getCurPart = [&host](const creature::CurPartQuery& q) { return host.getCurPart(q); },
        .getCurPartPos = [&host](const creature::CurPartQuery& q,
                                 bool bounds) { return host.getCurPartPos(q, bounds); },
        .shadowFollow = [](const ShadowFollowParams& sp) { shadowFollow(sp); },
        .interEnded = [&host] { host.interEnded(); },
        .front = platform::Ref<platform::Group>(host.front()),
        .back = platform::Ref<platform::Group>(host.back()),
        .moveBotBorder = [&host](std::optional<double> offset, bool showBar) { host.moveBotBorder(offset, showBar); },
        .getFollowObj = [&host] { return host.getFollowObj(); },
        .setFollowData = [&host](std::optional<creature::FollowRequest> r) { host.setFollowData(std::move(r)); },
        .resetCountAt = info.resetCountAt,
        .idleFramesLong = info.idleFramesLong,
        .idleFramesShort = info.idleFramesShort,
        .getChar = [&host] { return host.getChar(); },
        .feetDistFromBot = info.feetDistFromBot,
        .changeBackColor = [&host](std::optional<std::string> c) { host.changeBackColor(c); },
        .toggleShadowVisible = [&host](bool f) { host.toggleShadowVisible(f); },
        .toggleCharVisible = [&host](bool f) { host.toggleCharVisible(f); },
        .setOtherMusicPlays = [&host](bool f) { host.setOtherMusicPlays(f); },
        .playVoiceSound = [&host](const std::string& n) { host.playVoiceSound(n); },
        .isInTestMode = info.isInTestMode,
        .getInteractionDir = [](const std::string& toy) { return getInteractionDir(toy); },
        .defaultBottomBarH = info.defaultBottomBarH,
        .getAnimations = [scene] { return scene != nullptr ? scene->animations() : nullptr; },
        .animateMouth =
            [scene](const characters::MouthCue& cue) {
                // Checked at each call rather than once at start, so a cue sent while there is no
                // rig or no mouth module is simply dropped.
                if (scene != nullptr && scene->rig() != nullptr && scene->rig()->partModules().mouth)
                    scene->rig()->partModules().mouth->animateMouth(cue);
            },
        .prepareClips = [&host](const std::vector<std::string>& names) { host.prepareClips(names); },
        .growEyes = [&host] { host.growEyes(); },
    };
    // For other toys lastDanceId stays nullopt and setLastDanceId stays an empty function, which
    // throws std::bad_function_call if called.
    if (info.id == "dance") {
        p.lastDanceId = info.lastDanceId;
        p.setLastDanceId = [&host](const std::string& dance) { host.setLastDanceId(dance); };
    }
    // The argument type selects the toy's own overload. The record is a local, so a toy that needs
    // it later must copy it, not keep the reference.
    start(p);
}

}  // namespace game
