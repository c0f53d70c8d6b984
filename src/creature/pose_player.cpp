/*
 * Turns the keys of a clip into positions, rotations and eye masks on the creature's rig.
 * applyFrame sets a pose at once and startTransition tweens towards one; both go through apply,
 * which tells them apart by whether the Tween has animators. The opening's tweens are noted in
 * opening_, so that cancelOpening can stop just those. moveShadow reads the pose the root and body
 * have at that moment, so it belongs after the frame that sets them. calcShadowScRatioFromAnim
 * leaves a ratio on the rig that moveShadow multiplies in.
 */
#include "creature/pose_player.hpp"

#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/geometry.hpp"
#include "common/transition_slots.hpp"
#include "creature/rig/character.hpp"
#include "creature/rig/rig_pieces.hpp"

namespace creature {

namespace {

using platform::DisplayObject;

// The clips' eye space.
constexpr double lidTopOpenY = -57, lidTopShutY = -19;
// The top lid's pair with the sign changed, which is why applyEyes maps it onto -shutY and -openY.
constexpr double lidBotShutY = 19, lidBotOpenY = 57;
// Iris keys run from minus to plus these values; applyEyes scales them to the creature's own
// limits.
constexpr double irisHalfX = 17.15, irisHalfY = 15.35;
constexpr double wingInLimit = 5;
constexpr double shadowLeanLimit = 15, shadowLeanFactor = 3;

const ClipKey* keyFor(const std::optional<Track>& track, const PoseFrame& f) {
    // A null result tells the caller to leave the node as it is. Without lookup only a key on the
    // exact frame counts, so between keys a node keeps what it was last given. The pointer refers
    // into the track and must not outlive the clip.
    if (!track) return nullptr;
    auto it = track->find(f.frame);
    if (it != track->end()) return &it->second;
    return f.lookup ? keyAtOrBefore(*track, f.frame) : nullptr;
}

std::optional<double> maxRotOf(const DisplayObject* obj) {
    if (obj == nullptr) return std::nullopt;
    // Limbs and their segments carry their limit in PieceInfo; the body, neck and head groups
    // carry theirs in PoseLimits, read by limitsRot. An empty result means no limit, not a limit
    // of 0.
    if (const auto* info = obj->findAttached<PieceInfo>()) return info->maxRot;
    return std::nullopt;
}

std::optional<double> limitsRot(const DisplayObject* obj) {
    if (obj == nullptr) return std::nullopt;
    if (const auto* l = obj->findAttached<PoseLimits>()) return l->maxRot;
    return std::nullopt;
}

const characters::LegTuning* legTuning(const character& rig) {
    const auto& legs = rig.curParts().legs;
    if (!legs) return nullptr;
    // Only the first leg slot is asked, and its tuning stands for the whole creature. Callers must
    // cope with null and fall back to the plain key values. The pointer refers to data attached to
    // that leg, so fetch it anew after the legs change.
    const DisplayObject* leg1 = legs->slots[0].obj.get();
    if (leg1 == nullptr) return nullptr;
    const auto* parts = leg1->findAttached<LimbParts>();
    return parts != nullptr && parts->tuning ? &*parts->tuning : nullptr;
}

}  // namespace

double PosePlayer::clampRot(double rot, std::optional<double> maxRot) {
    // fmod leaves a value between -360 and 360, so one correction brings it into -180 to 180. For
    // example 270 becomes -90, and with a maxRot of 45 it ends at -45. Wrapping has to come before
    // the limit, or 270 would end at +45. maxRot must not be negative.
    double r = std::fmod(rot, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    if (maxRot) r = std::clamp(r, -*maxRot, *maxRot);
    return r;
}

void PosePlayer::applyFrame(const AnimClip& clip, const PoseFrame& f) {
    apply(clip, f, {});
}

void PosePlayer::startTransition(const AnimClip& clip, PoseFrame f, const common::Animators& animators, double durMs,
                                 std::function<void()> rootTurned) {
    // The opening may begin on a frame that has no key of its own; with lookup on, keyFor can
    // still find one. f is a copy, so the caller's frame is unchanged.
    f.lookup = true;
    apply(clip, f, {.animators = &animators, .durMs = durMs, .rootTurned = std::move(rootTurned)});
}

void PosePlayer::remember(DisplayObject& obj, common::Slot slot) {
    // Call this right after starting a tween: it reads the handle back from the object's slot. A
    // slot that is empty or holds another kind of entry adds nothing to opening_.
    const auto* table = obj.findAttached<common::TransitionSlots>();
    if (table == nullptr) return;
    const auto it = table->slots.find(slot);
    if (it == table->slots.end()) return;
    if (const auto* handle = std::get_if<platform::TransitionHandle>(&it->second))
        opening_.push_back({&obj, slot, *handle});
}

void PosePlayer::cancelOpening() {
    for (const OpeningTween& t : opening_) {
        DisplayObject* obj = t.obj.get();
        // Entries stay in the list after their tween has ended, so finished ones are passed over
        // here.
        if (obj == nullptr || !t.handle.running()) continue;
        // Only while the slot holds this tween: another animation may have taken it since.
        const auto* table = obj->findAttached<common::TransitionSlots>();
        if (table == nullptr) continue;
        const auto it = table->slots.find(t.slot);
        if (it == table->slots.end()) continue;
        if (const auto* held = std::get_if<platform::TransitionHandle>(&it->second);
            held != nullptr && *held == t.handle)
            slots_.cancelTrans(obj, t.slot);
    }
    opening_.clear();
}

void PosePlayer::apply(const AnimClip& clip, const PoseFrame& f, const Tween& tween) {
    const ClipTracks& t = clip.tracks;
    const bool opening = tween.animators != nullptr;
    // A turn: set at once, or tweened from the node's angle re-expressed in the turn of the target.
    auto turn = [&](DisplayObject* obj, double r, bool shortWay, std::function<void()> done = {}) {
        // Setting at once also ends any use of `done`: the callback runs only with a tween.
        if (!opening) {
            obj->setRotation(r);
            return;
        }
        if (shortWay) obj->setRotation(common::relativeRot(obj->rotation(), r));
        tween.animators->rotateObj(
            {.obj = obj, .v1 = r, .dur = tween.durMs, .func = std::move(done), .transIndex = common::Slot::rotation});
        remember(*obj, common::Slot::rotation);
    };
    auto move = [&](DisplayObject* obj, std::optional<double> x, std::optional<double> y) {
        if (!opening) {
            if (x) obj->setX(*x);
            if (y) obj->setY(*y);
            return;
        }
        // The tween takes both coordinates, so one the key leaves out is filled with the current
        // value and stays put.
        tween.animators->moveXY({.obj = obj,
                                 .x = x.value_or(obj->x()),
                                 .y = y.value_or(obj->y()),
                                 .dur = tween.durMs,
                                 .transIndex = common::Slot::move});
        remember(*obj, common::Slot::move);
    };
    const characters::LegTuning* tuning = legTuning(rig_);

    if (platform::Group* root = rig_.getChar(); root != nullptr) {
        if (const ClipKey* k = keyFor(t.root, f)) {
            std::optional<double> x, y;
            if (k->x) x = *k->x + f.charOffsetX;
            if (k->y) y = tuning != nullptr ? tuning->creatureY(clip.name, *k->y) : *k->y;
            move(root, x, y);
            // rootTurned rides on the root's rotation tween. When the key has no rotation, the
            // root is turned to the angle it already has, just so that there is a tween to carry
            // the callback.
            if (k->rot)
                turn(root, *k->rot, false, tween.rootTurned);
            else if (opening && tween.rootTurned)
                turn(root, root->rotation(), false, tween.rootTurned);
        }
    }
    if (platform::Group* body = rig_.bodyGr(); body != nullptr) {
        if (const ClipKey* k = keyFor(t.bodyGr, f)) {
            std::optional<double> bx, by;
            if (k->x) bx = *k->x;
            if (k->y) {
                // Only a positive y is adapted. A tiny creature converts it through its tuning;
                // otherwise maxY caps it, so 30 with a maxY of 20 becomes 20, while -30 passes
                // unchanged.
                double y = *k->y;
                if (y > 0 && tuning != nullptr && tuning->isTiny) {
                    y = tuning->bodyGroupY(y);
                } else if (y > 0) {
                    if (const auto* l = body->findAttached<PoseLimits>(); l != nullptr && l->maxY)
                        y = std::min(*l->maxY, y);
                }
                by = y;
            }
            move(body, bx, by);
            if (k->rot) turn(body, clampRot(*k->rot, limitsRot(body)), false);
        }
    }
    if (platform::Group* neck = rig_.headNeckGr(); neck != nullptr)
        if (const ClipKey* k = keyFor(t.headNeckGr, f); k != nullptr && k->rot)
            turn(neck, clampRot(*k->rot, limitsRot(neck)), false);
    // headOn holds back the head alone; the neck above is posed either way.
    if (platform::Group* head = rig_.headGr(); head != nullptr && f.headOn)
        if (const ClipKey* k = keyFor(t.headGr, f); k != nullptr && k->rot)
            turn(head, clampRot(*k->rot, limitsRot(head)), false);

    // Limbs: the limb itself, then its lower segment and its hand or foot.
    auto limbs = [&](const std::optional<characters::LimbsEntry>& entry, const std::array<LimbTracks, 4>& tracks,
                     bool arms) {
        if (!entry) return;
        for (std::size_t s = 0; s < 4; ++s) {
            DisplayObject* limb = entry->slots[s].obj.get();
            if (limb == nullptr) continue;
            const LimbTracks& lt = tracks[s];
            // An arm slot without a track of its own takes arm 1's.
            auto track = [&](std::optional<Track> LimbTracks::*m) -> const std::optional<Track>& {
                // The fallback works per track, so an arm with its own `whole` but no `end` takes
                // only `end` from arm 1. A leg without a track is left alone.
                if (arms && !(lt.*m)) return tracks[0].*m;
                return lt.*m;
            };
            const auto* info = limb->findAttached<PieceInfo>();
            if (const ClipKey* k = keyFor(track(&LimbTracks::whole), f); k != nullptr && k->rot) {
                // The wing limit below comes on top of the piece's own. It binds one direction per
                // slot: -12 becomes -5 in slot 0 and 12 becomes 5 in slot 1, while the opposite
                // direction is held by maxRot alone.
                double r = clampRot(*k->rot, maxRotOf(limb));
                // The wings' limit holds while running, not during the opening.
                if (arms && info != nullptr && info->isWing && !opening)
                    r = (s % 2 == 1) ? std::min(r, wingInLimit) : std::max(r, -wingInLimit);
                turn(limb, r, true);
            }
            const auto* parts = limb->findAttached<LimbParts>();
            if (parts == nullptr) continue;
            if (DisplayObject* bot = parts->botGr.get())
                if (const ClipKey* k = keyFor(track(&LimbTracks::botGr), f); k != nullptr && k->rot) {
                    // The group's own limit comes first, then that of the piece inside it.
                    std::optional<double> limit = maxRotOf(bot);
                    if (!limit) limit = maxRotOf(parts->bot.get());
                    turn(bot, clampRot(*k->rot, limit), true);
                }
            // The `end` track drives the hand of an arm and the foot of a leg.
            DisplayObject* end = arms ? static_cast<DisplayObject*>(parts->handGr.get()) : parts->foot.get();
            if (end != nullptr)
                if (const ClipKey* k = keyFor(track(&LimbTracks::end), f); k != nullptr && k->rot)
                    turn(end, clampRot(*k->rot, maxRotOf(end)), true);
        }
    };
    limbs(rig_.curParts().arms, t.arms, true);
    limbs(rig_.curParts().legs, t.legs, false);

    // Ears take the key's angle as it is, without clampRot, and neither ear borrows the other's
    // track.
    if (const auto& ears = rig_.curParts().ears)
        for (std::size_t s = 0; s < 2; ++s)
            if (DisplayObject* ear = ears->slots[s].obj.get())
                if (const ClipKey* k = keyFor(t.ears[s], f); k != nullptr && k->rot) turn(ear, *k->rot, true);

    // The eyes have no opening: they start with the first running frame.
    if (!opening) applyEyes(clip, f);
}

void PosePlayer::applyEyes(const AnimClip& clip, const PoseFrame& f) {
    const auto& eyes = rig_.curParts().eyes;
    if (!eyes || (!f.irisOn && !f.lidsOn)) return;
    const double openY = eyes->maskOpenY.value_or(0), shutY = eyes->maskCloseY.value_or(0);
    for (const auto& slot : eyes->slots) {
        DisplayObject* eye = slot.obj.get();
        if (eye == nullptr) continue;
        const auto* parts = eye->findAttached<EyeParts>();
        if (parts == nullptr) continue;
        // Clamped so that dir - 1 is a valid index into the three sets of eye tracks, whatever
        // dirType holds. Tracks the eye's own set lacks come from the first set.
        const int dir = std::clamp(parts->dirType, 1, 3);
        const EyeTracks& own = clip.tracks.eyes[static_cast<std::size_t>(dir - 1)];
        const EyeTracks& first = clip.tracks.eyes[0];
        auto track = [&](std::optional<Track> EyeTracks::*m) -> const std::optional<Track>& {
            return (own.*m) ? own.*m : first.*m;
        };
        PoseFrame ef = f;
        // The eyes can look back for a key while the rest of the body waits for an exact one.
        ef.lookup = f.lookup || f.eyeLookup;
        auto lid = [&](DisplayObject* layer, const ClipKey* k, bool top) {
            if (layer == nullptr || k == nullptr) return;
            platform::Mask* mask = layer->maskOrNull();
            if (mask == nullptr) return;
            // The top lid maps -57 to -19 onto openY to shutY, the bottom lid 19 to 57 onto -shutY
            // to -openY. The bottom pair starts with the shut end because that is its smaller
            // value.
            if (k->y)
                mask->y = top ? common::twoDistMatch(*k->y, lidTopOpenY, lidTopShutY, openY, shutY)
                              : common::twoDistMatch(*k->y, lidBotShutY, lidBotOpenY, -shutY, -openY);
            // Unlike y, the sideways shift and the tilt are used unscaled.
            if (k->x) mask->x = *k->x;
            if (k->rot) mask->rotation = *k->rot;
        };
        if (f.lidsOn) {
            lid(parts->lidT.get(), keyFor(track(&EyeTracks::lidT), ef), true);
            lid(parts->lidB.get(), keyFor(track(&EyeTracks::lidB), ef), false);
        }
        // A key has to carry x to move the iris at all; its y counts only along with x.
        if (f.irisOn)
            if (DisplayObject* iris = parts->iris.get())
                if (const ClipKey* k = keyFor(track(&EyeTracks::iris), ef); k != nullptr && k->x) {
                    iris->setX(common::twoDistMatch(*k->x, -irisHalfX, irisHalfX, eyes->irisMinX.value_or(0),
                                                    eyes->irisMaxX.value_or(0)));
                    if (k->y)
                        iris->setY(common::twoDistMatch(*k->y, -irisHalfY, irisHalfY, eyes->irisMinY.value_or(0),
                                                        eyes->irisMaxY.value_or(0)));
                }
    }
}

// The pose moves, widens and fades the shadow's group. The image inside keeps its own width, which
// follows the torso and the creature's size, and its own bounce; the two scales multiply.
void PosePlayer::moveShadow() {
    const CharShadow& shadow = rig_.shadow();
    platform::Group* root = rig_.getChar();
    platform::Group* group = shadow.group.get();
    const DisplayObject* image = shadow.image.get();
    if (root == nullptr || group == nullptr) return;
    const double bodyRot = rig_.bodyGr() != nullptr ? rig_.bodyGr()->rotation() : 0;
    // The angle is wrapped before it is limited: a body at 350 leans -10 and shifts the shadow by
    // -30, where the raw 350 would be cut to +15 and shift it the wrong way.
    const double lean = std::clamp(clampRot(bodyRot, std::nullopt), -shadowLeanLimit, shadowLeanLimit);
    group->setX(root->x() + lean * shadowLeanFactor);
    // Only a root above its zero line counts as lifted; a positive y leaves size and alpha as at
    // 0.
    const double lift = std::min(root->y(), 0.0);
    double sc = common::twoDistMatch(std::abs(clampRot(root->rotation(), std::nullopt)), 0, 15, 0.88, 1.3);
    sc *= common::twoDistMatch(lift, -200, 0, 0.6, 1);
    sc *= rig_.animShadowRatio();
    const double w = image != nullptr ? image->width() * std::abs(image->xScale()) : 0;
    // Caps the width the image would reach with the group's scale: at w 200 and sc 1.3 the result
    // is 260, so a maxW of 240 brings sc down to 1.2. A width of 0 skips the cap and the division.
    if (w > 0 && w * sc > shadow.maxW) sc = shadow.maxW / w;
    group->setXScale(sc);
    group->setAlpha(common::twoDistMatch(lift, -200, 0, 0.2, 1));
}

void PosePlayer::calcShadowScRatioFromAnim(std::string_view clipName, const ShadowRatioEvent& e) {
    const double minVal = e.minVal.value_or(1);
    double maxVal = e.maxVal.value_or(1);
    // These clips replace the event's own maximum.
    if (clipName == "sleep" || clipName == "snore" || clipName == "wakeUp") maxVal = 1.5;
    const characters::LegTuning* tuning = legTuning(rig_);
    // Without a tuning the maximum is raised to at least minVal, so the range cannot run
    // backwards.
    maxVal = tuning != nullptr ? tuning->shadowLargest(clipName, maxVal, minVal) : std::max(minVal, maxVal);
    // The first match wins: forceValue, then force, then the place of curFr between minFr and
    // maxFr. An event with none of these, or with one of the three frames absent, yields minVal.
    double value = minVal;
    if (e.forceValue)
        value = *e.forceValue;
    else if (e.force == "max")
        value = maxVal;
    else if (e.force == "min")
        value = minVal;
    else if (e.curFr && e.minFr && e.maxFr) {
        value = common::twoDistMatch(*e.curFr, *e.minFr, *e.maxFr, minVal, maxVal);
        // Mirrors the value within the range: with 1 and 1.5 as the ends, 1.1 becomes 1.4.
        if (e.invert) value = minVal + maxVal - value;
    }
    // Zero or a negative value is dropped, and the rig keeps the ratio it had.
    if (value > 0) rig_.setAnimShadowRatio(value);
}

}  // namespace creature
