/*
 * Keeps at most one clip record and steps it frame by frame. A request through initAnim builds the
 * record, which waits in its opening states until the playback code moves it to endTrans;
 * checkFrame then runs it from start frame to end frame and fires the events on the way. Past the
 * end, complete repeats or drops the record, starts the clip's follow-up, calls the request's
 * callback and falls back to a random idle. Callbacks can replace or end the record, so cur_ may
 * differ after one has run. init must come first, as nothing starts while alive_ is false.
 */
#include "creature/clip_sequencer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "creature/mouth_cues.hpp"
#include "platform/system/random.hpp"

namespace creature {

namespace {

constexpr double centreTolerance = 10;
// These windows are absolute x values with exclusive bounds and do not move with halfW.
constexpr double jumpRightMin = 1020, jumpRightMax = 1320;
constexpr double jumpLeftMin = 170, jumpLeftMax = 470;
constexpr int idle4ShortEnd = 30;

bool holdsShadowEvent(const ClipEvents& events, int frame) {
    auto it = events.find(frame);
    if (it == events.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const ClipEvent& e) { return std::holds_alternative<ShadowRatioEvent>(e); });
}

}  // namespace

// serial_ is not reset, so serials keep rising across calls. A record still held is dropped
// without its completion.
void Animations::init(AnimInitParams params) {
    p_ = std::move(params);
    gameExiting = false;
    alive_ = true;
    cur_.reset();
    overrideDefMouth_ = false;
}

void Animations::destroy() {
    alive_ = false;
    cur_.reset();
    p_ = {};
}

// Without a random source the result is 1, which makes the idle pick idleSmile and lets a jump win
// whenever x lies in its window.
int Animations::drawn(int n) const {
    return p_.random != nullptr ? static_cast<int>(p_.random->between(1, n)) : 1;
}

// Takes the frame range from cur_, so initAnim calls it only after the new record is in place.
ClipMouthParams Animations::mouthParams() const {
    ClipMouthParams m;
    m.voiceType = p_.getVoiceType ? p_.getVoiceType() : "1";
    m.random = p_.random;
    m.defaultCue = p_.defaultCue;
    m.report = p_.report;
    if (cur_) {
        m.startFr = cur_->startFr;
        m.endFr = cur_->endFr;
        m.starting = StartingClip{.startFr = cur_->startFr, .endFr = cur_->endFr, .isIdle = cur_->isIdle};
    }
    return m;
}

CurAnim* Animations::initAnim(std::string_view name, AnimOptions o) {
    if (name.empty() || !alive_ || gameExiting || !p_.loadClip) return cur_.get();
    std::string id(name);
    ClipHandle clip = p_.loadClip(id);
    // The record and the shadow callback carry the fallback's id, while the request's options
    // still apply to it.
    if (!clip) {
        id = fallbackClip;
        if (p_.report) p_.report("WARNING: animations/initAnim: no clip " + std::string(name) + ", " + id + " plays");
        if (p_.unknownClip) p_.unknownClip(name);
        clip = p_.loadClip(id);
        if (!clip) return cur_.get();
    }
    const ClipProperties& props = clip->properties;
    const bool stopsAll = o.stopsAll.value_or(props.stopsAll.value_or(false));
    // A replaced record is destroyed without its completion, so neither its callback nor its
    // follow-up runs.
    if (!cur_ || cur_->soft || stopsAll) {
        auto rec = std::make_unique<CurAnim>();
        rec->serial = ++serial_;
        rec->id = id;
        rec->soft = o.soft.value_or(props.soft.value_or(false));
        rec->stopsAll = stopsAll;
        rec->startFr = std::max(1, o.startFr.value_or(props.startFr.value_or(1)));
        const std::optional<int> fixedEnd = o.endFr ? o.endFr : props.endFr;
        rec->flexEyes = o.flexEyes.value_or(props.flexEyes.value_or(false));
        rec->skipTransition = o.skipTransition.value_or(props.skipTransition.value_or(false));
        rec->loops = o.loops ? o.loops : props.loops;
        rec->skipSounds = o.skipSounds.value_or(props.skipSounds.value_or(false));
        rec->isIdle = o.isIdle.value_or(props.isIdle.value_or(false));
        rec->reloadMouthAnimOnLoop = o.reloadMouthAnimOnLoop.value_or(props.reloadMouthAnimOnLoop.value_or(false));
        rec->flexMouth = o.flexMouth.value_or(props.flexMouth.value_or(true));
        rec->transDur = o.transDur.value_or(150);
        rec->charOffsetX = o.charOffsetX.value_or(props.charOffsetX.value_or(0));
        MouthFunction mouth = o.mouth ? o.mouth : clip->mouth;
        rec->animOnCompleteCust = std::move(o.animOnCompleteCust);
        rec->onCompleteIsFromInter = o.onCompleteIsFromInter;
        rec->skipOnCompleteDefault = o.skipOnCompleteDefault;
        // A clip that insists on its own mouth ends an override left by openMouth, also for the
        // clips after it.
        if (!rec->flexMouth) overrideDefMouth_ = false;
        rec->endFr = fixedEnd.value_or(std::max(1, clipLength(*clip)));
        // The nearest root key replaces any startFr. With x 1150 and keys 1300 at frame 1 and 1100
        // at frame 20, the distances are 150 and 50, so frame 20 wins; on a tie the key met first
        // stays.
        if (o.startAtClosestX && clip->tracks.root) {
            const double x = p_.getCharX ? p_.getCharX().value_or(0) : 0;
            double best = std::numeric_limits<double>::infinity();
            for (const auto& [frame, key] : *clip->tracks.root) {
                if (!key.x) continue;
                const double d = std::abs(*key.x - x);
                if (d < best) best = d, rec->startFr = frame;
            }
        }
        // With start 45 and end 30 the clip starts at 30 and plays that one frame. complete relies
        // on start never passing end.
        rec->startFr = std::min(rec->startFr, rec->endFr);
        rec->clip = std::move(clip);
        cur_ = std::move(rec);  // the mouth function below sees the new record
        CurAnim& r = *cur_;
        if (mouth) {
            // Kept only for clips that redo their cues on each repeat; the others reuse the cues
            // built here.
            if (r.reloadMouthAnimOnLoop) r.mouthFunc = mouth;
            r.mouth = mouth(mouthParams());
        } else {
            r.mouth = clipMouth(*r.clip, mouthParams());
        }
        // The shadow goes back to ratio 1 unless the start frame has its own shadow event, which
        // sets it once the clip runs.
        if (!holdsShadowEvent(r.clip->properties.events, r.startFr) && p_.calcShadowScRatioFromAnim)
            p_.calcShadowScRatioFromAnim(r.id, ShadowRatioEvent{.forceValue = 1.0});
    }
    return checkFrame();
}

// startTrans and waitForTrans hold the frame still; whoever plays the opening has to set endTrans,
// or the clip never runs.
CurAnim* Animations::checkFrame() {
    if (!alive_ || !cur_) return cur_.get();
    CurAnim& r = *cur_;
    switch (r.state) {
        case ClipState::startTrans:
            r.frame = r.startFr;
            return cur_.get();
        case ClipState::waitForTrans:
            return cur_.get();
        case ClipState::endTrans:
            // One before the start, so that the increment below lands on startFr and its events
            // fire too.
            r.frame = r.startFr - 1;
            r.state = ClipState::run;
            break;
        case ClipState::run:
            break;
    }
    ++r.frame;
    // The end frame itself is played; completion comes one call later. By then cur_ may be another
    // record or none.
    if (r.frame > r.endFr) {
        complete();
        return cur_.get();
    }
    fireEvents();
    return cur_.get();
}

void Animations::fireEvents() {
    CurAnim* r = cur_.get();
    const int frame = r->frame;
    const ClipHandle clip = r->clip;  // a handler may end the record
    if (auto it = clip->properties.events.find(frame); it != clip->properties.events.end()) {
        const std::vector<ClipEvent>& events = it->second;
        for (const ClipEvent& e : events) {
            if (const auto* s = std::get_if<ShadowRatioEvent>(&e)) {
                if (p_.calcShadowScRatioFromAnim) p_.calcShadowScRatioFromAnim(r->id, *s);
            } else if (const auto* g = std::get_if<GrowEyesEvent>(&e)) {
                if (p_.growEyes) p_.growEyes(*g);
            } else if (std::holds_alternative<BecomeSoftEvent>(e)) {
                if (cur_.get() == r) r->soft = true;
            }
        }
    }
    // The custom events belong to the record, so they must not be touched once a handler has
    // replaced it.
    if (cur_.get() != r) return;
    if (auto it = r->customEvents.find(frame); it != r->customEvents.end()) {
        // Copied because an action may end the record or add to this list. The list is not erased,
        // so the actions fire again on each repeat.
        const auto actions = it->second;
        for (const auto& a : actions)
            if (a) a();
    }
}

void Animations::complete() {
    if (p_.stopVoice) p_.stopVoice();
    CurAnim& r = *cur_;
    // These copies are taken before the reset below destroys the record they come from.
    const ClipFollowUp followUp = r.clip->properties.animOnComplete;
    const bool skipDefault = r.skipOnCompleteDefault;
    const CompletionFn cust = r.animOnCompleteCust;
    // playedTimes starts at 1, so loops 3 gives three passes: 1 and 2 repeat, 3 ends. No value
    // means one pass, and 0 or less repeats without end.
    if (!r.loops || (*r.loops >= 1 && r.playedTimes >= *r.loops)) {
        cur_.reset();
    } else {
        ++r.playedTimes;
        r.frame = r.startFr - 1;
        r.state = ClipState::run;
        if (r.reloadMouthAnimOnLoop && r.mouthFunc) r.mouth = r.mouthFunc(mouthParams());
        // Plays the start frame in this same call, so a repeat loses no step and has no opening
        // tween.
        checkFrame();
    }
    const ClipCompletion done{.charX = p_.getCharX ? p_.getCharX() : std::nullopt};
    // The follow-up goes before the callback, so a clip requested by the callback must get past
    // the one just started. Both run after each pass, repeats included.
    if (!skipDefault) {
        if (followUp.kind == ClipFollowUp::Kind::returnToCenter)
            charReturnToCenter();
        else if (followUp.kind == ClipFollowUp::Kind::playClip)
            initAnim(followUp.clip);
    }
    if (cust) cust(done);
    if (!cur_) doRandomIdleAnim();
}

void Animations::addCustomEvent(std::optional<int> frame, std::function<void()> action) {
    if (!alive_ || !cur_) return;
    if (!frame || !action) {
        if (p_.report) p_.report("In animations/addCustomEvent: frame and/or action is invalid!");
        return;
    }
    // A frame already gone past fires only if the clip repeats.
    cur_->customEvents[*frame].push_back(std::move(action));
}

void Animations::openMouth() {
    overrideDefMouth_ = true;
    const MouthCues cues = openMouthCue({.voiceType = p_.getVoiceType ? p_.getVoiceType() : "1", .random = p_.random});
    // Only the first cue is used; an expression or sequence it lacks is filled in below.
    const MouthCue open = cues.empty() ? MouthCue{} : cues.begin()->second;
    if (p_.animateMouth)
        p_.animateMouth(
            {.expr = open.expr.value_or("chew"), .seq = open.seq.value_or("openMouth_seq"), .voice = open.voice});
}

void Animations::closeMouth() {
    overrideDefMouth_ = false;
    if (p_.animateMouth) p_.animateMouth({.expr = "chew", .seq = "closeMouth_seq"});
}

void Animations::doRandomIdleAnim() {
    std::string_view pick = idleClipPool[static_cast<std::size_t>(drawn(static_cast<int>(idleClipPool.size())) - 1)];
    if (pick == "pullUp" && p_.getCurInterId && p_.getCurInterId() == "light") pick = "idle1";
    AnimOptions o;
    o.isIdle = true;
    // Draws 2 and 3 cut the clip at frame 30, so about one in three plays in full.
    if (pick == "idle4" && drawn(3) > 1) o.endFr = idle4ShortEnd;
    if (pick == "pullUp" || pick == "pushDown") o.skipSounds = true;
    initAnim(pick, std::move(o));
}

void Animations::charReturnToCenter() {
    // An unknown position counts as centred, so no clip starts.
    const double x = p_.getCharX ? p_.getCharX().value_or(p_.halfW) : p_.halfW;
    if (std::abs(x - p_.halfW) <= centreTolerance) return;
    const bool jump = drawn(2) == 1;
    if (x > p_.halfW) {
        // With halfW 768, x 1100 jumps on a draw of 1 and walks otherwise, while x 1400 always
        // walks, from the frame whose root x is nearest.
        if (jump && x > jumpRightMin && x < jumpRightMax)
            initAnim("jumpBackLeft");
        else
            initAnim("walkToCenterFromRight", {.startAtClosestX = true});
    } else {
        if (jump && x > jumpLeftMin && x < jumpLeftMax)
            initAnim("jumpBackRight");
        else
            initAnim("walkToCenterFromLeft", {.startAtClosestX = true});
    }
}

}  // namespace creature
