#include "creature/clip_playback.hpp"

#include <algorithm>

#include "creature/clip_sequencer.hpp"
#include "creature/rig/character.hpp"

namespace creature {

std::optional<double> heldRotation(const CurAnim* rec, std::string_view part, int slot, std::string_view track) {
    // A clip holds a pose once it runs or is tweening into its first one; before that it holds none.
    if (rec == nullptr || slot < 1 || (rec->state != ClipState::waitForTrans && rec->state != ClipState::run))
        return std::nullopt;
    const ClipTracks& t = rec->clip->tracks;
    const std::optional<Track>* found = nullptr;
    const auto s = static_cast<std::size_t>(slot - 1);
    auto limbTrack = [&](const std::array<LimbTracks, 4>& limbs, bool armFallback) -> const std::optional<Track>* {
        if (s >= limbs.size()) return nullptr;
        auto pick = [&](const LimbTracks& l) -> const std::optional<Track>* {
            if (track == "whole") return &l.whole;
            if (track == "botGr") return &l.botGr;
            if (track == "handGr" || track == "foot") return &l.end;
            return nullptr;
        };
        const std::optional<Track>* own = pick(limbs[s]);
        if (armFallback && own != nullptr && !*own) return pick(limbs[0]);
        return own;
    };
    if (part == "arms")
        found = limbTrack(t.arms, true);
    else if (part == "legs")
        found = limbTrack(t.legs, false);
    else if (part == "ears" && s < t.ears.size())
        found = &t.ears[s];
    if (found == nullptr || !*found) return std::nullopt;
    const ClipKey* key = keyAtOrBefore(**found, std::max(rec->frame, 1));
    if (key == nullptr || !key->rot) return std::nullopt;
    return PosePlayer::clampRot(*key->rot, std::nullopt);
}

void ClipPlayback::checkFrame() {
    player_.moveShadow();
    applyClip();
    // Eye following takes its step after the clip, every frame.
    if (rig_.followState())
        rig_.followFrame();
    else
        rig_.clearFollowJustEnded();
    rig_.clearEyesRebuilt();
}

void ClipPlayback::applyClip() {
    CurAnim* rec = seq_.checkFrame();
    if (rec == nullptr) return;
    // A new record: whatever it replaced leaves no tween behind.
    if (rec->state == ClipState::startTrans) player_.cancelOpening();
    if (rec->state == ClipState::startTrans && rec->skipTransition) {
        rec->state = ClipState::endTrans;
        return;
    }
    PoseFrame frame{.frame = rec->frame, .charOffsetX = rec->charOffsetX};
    // A clip that lets the eyes follow gives up the irises, the lids and the head to a follow that
    // is looking; during a pause they are the clip's again.
    if (const auto& follow = rig_.followState(); follow && rec->flexEyes) {
        const bool paused = follow->paused && follow->pauseDur != 0;
        frame.irisOn = paused;
        frame.lidsOn = paused || follow->request.skipLids;
        frame.headOn = paused || follow->request.skipHead;
        frame.eyeLookup = follow->justPaused;
    }
    frame.eyeLookup = frame.eyeLookup || rig_.followJustEnded() || rig_.eyesRebuilt();
    if (rec->state == ClipState::startTrans) {
        const int serial = rec->serial;
        // The opening ends with the root's turn; a record replaced meanwhile has its own.
        player_.startTransition(*rec->clip, frame, animators_, rec->transDur, [this, serial] {
            CurAnim* now = seq_.getCurAnim();
            if (now != nullptr && now->serial == serial && now->state == ClipState::waitForTrans)
                now->state = ClipState::endTrans;
        });
        rec->state = ClipState::waitForTrans;
        return;
    }
    if (rec->state != ClipState::run) return;
    const bool mouthFree = !seq_.getOverrideDefMouth() || !rec->flexMouth;
    if (mouthFree && out_.animateMouth && (!out_.hasMouth || out_.hasMouth()))
        if (auto it = rec->mouth.find(rec->frame); it != rec->mouth.end()) out_.animateMouth(it->second);
    if (out_.checkAnimSounds) {
        const BodySound* sound = nullptr;
        if (!rec->skipSounds)
            if (auto it = rec->clip->sounds.find(rec->frame); it != rec->clip->sounds.end()) sound = &it->second;
        out_.checkAnimSounds(sound);
    }
    PoseFrame run = frame;
    run.lookup = rec->frame == rec->startFr && rec->startFr != 1 && rec->skipTransition;
    player_.applyFrame(*rec->clip, run);
}

}  // namespace creature
