#include "creature/clip_playback.hpp"

#include "creature/clip_sequencer.hpp"

namespace creature {

void ClipPlayback::checkFrame() {
    player_.moveShadow();
    CurAnim* rec = seq_.checkFrame();
    if (rec == nullptr) return;
    if (rec->state == ClipState::startTrans && rec->skipTransition) {
        rec->state = ClipState::endTrans;
        return;
    }
    const PoseFrame frame{.frame = rec->frame, .charOffsetX = rec->charOffsetX};
    if (rec->state == ClipState::startTrans) {
        const int serial = rec->serial;
        // The opening ends with the root's turn; a record replaced meanwhile has its own.
        player_.startTransition(rec->clip, frame, animators_, rec->transDur, [this, serial] {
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
            if (auto it = rec->clip.sounds.find(rec->frame); it != rec->clip.sounds.end()) sound = &it->second;
        out_.checkAnimSounds(sound);
    }
    PoseFrame run = frame;
    run.lookup = rec->frame == rec->startFr && rec->startFr != 1 && rec->skipTransition;
    player_.applyFrame(rec->clip, run);
}

}  // namespace creature
