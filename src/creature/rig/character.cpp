#include "creature/rig/character.hpp"

#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Ease;
using platform::Group;

namespace {

constexpr std::array<std::string_view, 6> kParts{"torso", "head", "eyes", "mouth", "legs", "arms"};

std::optional<int> partIndex(std::string_view part) {
    for (std::size_t i = 0; i < kParts.size(); ++i)
        if (kParts[i] == part) return static_cast<int>(i);
    return std::nullopt;
}

struct Reaction {
    std::vector<std::string_view> entries;
    int delayFrom, delayTo;
};

// The clips a switch may bring, by part; repeated entries weigh more, "" brings none.
Reaction reactionOf(std::string_view part, bool firstMouth) {
    if (part == "head") return {{"smileLaugh", "moveHeadLeft", "moveHeadRight", "", "", ""}, 300, 700};
    if (part == "torso")
        return {
            {"switchTorso1", "switchTorso1", "switchTorso2", "switchTorso2", "idle3", "pullUp", "pushDown"}, 50, 50};
    if (part == "legs")
        return {{"switchLeg1", "switchLeg1", "switchLeg1", "switchLeg1", "switchLeg2", "switchLeg2", "switchLeg2",
                 "switchLeg2", "idle4", "idle4", "idle4", "idle3", "idle3", "smileLaugh", "pullUp", "pushDown",
                 "moveLeftSoft", "moveRightSoft"},
                600,
                600};
    if (part == "arms") return {{"switchArm1", "switchArm2", "switchArm3", "switchArm4", "switchArm5"}, 400, 400};
    if (part == "eyes") return {{"smileLaugh", "idleSmile", "idle5", "", "", ""}, 50, 50};
    Reaction mouth{{"smileLaugh", "sillyTongue", "sillyTongue", "sneeze", "chew", "chew", "idle5", "idle1", "idle2",
                    "idle2", "idleSmile", "idleSmile"},
                   1,
                   1};
    if (!firstMouth) mouth.entries.insert(mouth.entries.end(), {"", ""});
    return mouth;
}

}  // namespace

character::character(RigServices services) : s_(services), tinter_(s_.slots, s_.animators, s_.log) {}

character::~character() {
    destroy();
}

CharState& character::charState() const {
    return char_->attached<CharState>();
}

int character::randInt(int from, int to) const {
    return static_cast<int>(s_.engine.random().between(from, to));
}

std::optional<std::string_view> character::curGlobalPart() const {
    if (!curGlobalPart_) return std::nullopt;
    return kParts[static_cast<std::size_t>(*curGlobalPart_)];
}

void character::init(charInitParams params) {
    modules_ = {};
    life_ = std::make_unique<platform::Lifetime>();
    params_ = std::move(params);
    modules_.mouth = std::make_unique<characters::MouthCatalogue>(s_.log, s_.engine.stage());
    modules_.mouth->firstTimeInit({.getCurPart = [this](std::string_view part) -> const characters::SingleEntry* {
                                       if (part == "mouth" && curParts_.mouth) return &*curParts_.mouth;
                                       return nullptr;
                                   },
                                   .playVoiceSound = params_.playVoiceSound,
                                   .getVoiceType = params_.getVoiceType,
                                   .overrideDefMouth = params_.overrideDefMouth});
    animShadowRatio_ = 1;
    buildMode_ = true;
    curParts_ = {};
    nextParts_ = {};
    for (Props& row : lastProps_) row.clear();
    curGlobalPart_.reset();
    eyesRebuilt_ = false;
    follow_.reset();
    followJustEnded_ = false;
}

CharGroups character::createInitCharacter(const initCharParams& params) {
    shadow_ = params.shadow;
    charMaxH_ = s_.screen.screenH - params_.feetDistFromBot - params.dnaH - 50;
    auto* root = make<Group>();
    root->setName("char");
    char_ = root;
    root->attached<CharState>().touchTime = s_.engine.now();
    s_.slots.initTransitions(*root);
    resetPos();
    charScCap_ = std::min(1.2, s_.screen.screenH / s_.screen.fullH);
    auto* lift = s_.engine.stage().create<Group>(root);
    lift->setName("liftGr");
    s_.slots.initTransitions(*lift);
    auto* body = s_.engine.stage().create<Group>(lift);
    body->setName("bodyGr");
    auto* headNeck = s_.engine.stage().create<Group>(body);
    headNeck->setName("headNeckGr");
    auto* head = s_.engine.stage().create<Group>(headNeck);
    head->setName("headGr");
    for (Group* g : {body, headNeck, head}) {
        s_.slots.initTransitions(*g);
        g->attached<PoseLimits>();
    }
    liftGr_ = lift, bodyGr_ = body, headNeckGr_ = headNeck, headGr_ = head;
    root->setTapListener([](const platform::TapEvent&) { return true; });
    return {char_, headGr_, bodyGr_};
}

void character::resetPos(bool animated, std::function<void()> done) {
    Group* root = char_.get();
    if (root == nullptr) return;
    s_.slots.cancelAllTrans(root);
    if (DisplayObject* g = shadow_.group.get()) s_.slots.cancelAllTrans(g);
    if (!animated) {
        root->setPosition(s_.screen.rightEdge + 1000, 0);
        if (DisplayObject* g = shadow_.group.get()) g->setX(root->x());
        return;
    }
    const double scAtCall = root->yScale();
    s_.animators.moveXY({.obj = root,
                         .x = s_.screen.halfW,
                         .y = 0,
                         .dur = 180,
                         .func =
                             [this, done = std::move(done)] {
                                 if (!done || !char_) return;
                                 s_.engine.timers().start(
                                     life_->token(),
                                     {.delay = 2, .onTick = [done](const platform::TimerEvent&) { done(); }});
                             },
                         .transIndex = common::moveTransIndex});
    s_.animators.scaleObj({.obj = root, .sc = 0.35, .dur = 180, .transIndex = common::scTransIndex});
    if (Group* g = shadow_.group.get()) {
        s_.animators.moveXY({.obj = g, .x = s_.screen.halfW, .dur = 180, .transIndex = common::moveTransIndex});
        s_.animators.scaleObj({.obj = g, .sc = 0.35 / scAtCall, .dur = 180, .transIndex = common::scTransIndex});
    }
}

std::optional<double> character::getChar(std::string_view field) const {
    const Group* root = char_.get();
    if (root == nullptr) return std::nullopt;
    if (field == "x") return root->x();
    if (field == "y") return root->y();
    if (field == "xScale") return root->xScale();
    if (field == "yScale") return root->yScale();
    if (field == "rotation") return root->rotation();
    if (field == "alpha") return root->alpha();
    return std::nullopt;
}

characters::PartSlot character::getCurPart(const CurPartQuery& q) const {
    auto single = [](const auto& entry) -> characters::PartSlot {
        if (!entry) return {};
        return {entry->obj, entry->id};
    };
    const auto slotOf = [&](const auto& slots) -> characters::PartSlot {
        const int n = std::clamp(q.num, 1, static_cast<int>(slots.size()));
        return slots[static_cast<std::size_t>(n - 1)];
    };
    if (q.id == "mouth") return single(curParts_.mouth);
    if (q.id == "torso") return single(curParts_.torso);
    if (q.id == "face") return single(curParts_.face);
    if (q.id == "legs" || q.id == "arms") {
        const auto& limbs = q.id == "legs" ? curParts_.legs : curParts_.arms;
        return limbs ? slotOf(limbs->slots) : characters::PartSlot{};
    }
    if (q.id == "eyes") return curParts_.eyes ? slotOf(curParts_.eyes->slots) : characters::PartSlot{};
    s_.log.out("Error: In characters/getCurPart no body part with id, " + q.id + ", was found!");
    return {};
}

PartPos character::getCurPartPos(const CurPartQuery& q, bool bounds) const {
    DisplayObject* obj = getCurPart(q).obj.get();
    const Group* root = char_.get();
    if (obj == nullptr || root == nullptr || root->parent() == nullptr) {
        s_.log.out("ERROR: character/getCurPartPos returns invalid data. Id=, " + q.id +
                   ", , index=" + std::to_string(q.num));
        return {};
    }
    const Group& stageGr = *root->parent();
    const platform::Point at = stageGr.contentToLocal(obj->parent()->localToContent({obj->x(), obj->y()}));
    PartPos out{at.x, at.y, std::nullopt};
    if (bounds) {
        const platform::Bounds b = obj->contentBounds();
        platform::Bounds local;
        local.add(stageGr.contentToLocal({b.xMin, b.yMin}));
        local.add(stageGr.contentToLocal({b.xMax, b.yMax}));
        out.bounds = local;
    }
    return out;
}

void character::toggleCharVisible(bool flag) {
    if (!char_) return;
    CharState& state = charState();
    if (state.isInLight == flag) return;
    state.isInLight = flag;
    auto show = [flag](DisplayObject* obj) {
        if (obj != nullptr) obj->setVisible(flag);
    };
    if (curParts_.torso) show(curParts_.torso->obj.get());
    if (curParts_.face) show(curParts_.face->obj.get());
    if (curParts_.neck) show(curParts_.neck->obj.get());
    if (curParts_.mouth) show(curParts_.mouth->obj.get());
    if (curParts_.eyes)
        for (auto& slot : curParts_.eyes->slots)
            if (DisplayObject* eye = slot.obj.get())
                if (auto* parts = eye->findAttached<EyeParts>()) show(parts->backGr.get());
    for (auto* limbs : {&curParts_.legs, &curParts_.arms})
        if (*limbs)
            for (auto& slot : (*limbs)->slots) show(slot.obj.get());
    if (curParts_.ears)
        for (auto& slot : curParts_.ears->slots) show(slot.obj.get());
    if (curParts_.hair)
        for (auto& slot : curParts_.hair->slots) show(slot.obj.get());
}

bool character::fitCharToScreen(const FitParams& p) {
    Group* root = char_.get();
    Group* body = bodyGr_.get();
    if (root == nullptr || body == nullptr) return false;
    // Measure the creature in its neutral pose, with only the new part counting.
    if (!p.key.empty() && p.newObj != nullptr) {
        Group* into = p.key == "face"    ? headGr_.get()
                      : p.key == "torso" ? bodyGr_.get()
                      : p.key == "neck"  ? headNeckGr_.get()
                                         : nullptr;
        if (into != nullptr) into->insert(*p.newObj);
    }
    std::optional<std::pair<double, double>> oldSc;
    if (p.oldObj != nullptr && p.oldObj->alive()) {
        oldSc = {p.oldObj->xScale(), p.oldObj->yScale()};
        p.oldObj->setScale(0.02);
    }
    std::array<std::optional<std::pair<double, double>>, 4> armSc;
    if (curParts_.arms)
        for (std::size_t i = 0; i < 4; ++i)
            if (DisplayObject* arm = curParts_.arms->slots[i].obj.get()) {
                armSc[i] = {arm->xScale(), arm->yScale()};
                arm->setScale(0.1 * (arm->xScale() < 0 ? -1 : 1), 0.1);
            }
    if (p.key == "face") setEyesMeasurePos(true);
    const double bx = body->x(), by = body->y(), br = body->rotation();
    const double hnr = headNeckGr_->rotation(), hr = headGr_->rotation(), cr = root->rotation();
    body->setPosition(0, 0), body->setRotation(0);
    headNeckGr_->setRotation(0), headGr_->setRotation(0), root->setRotation(0);

    const double h = root->childrenBounds().height();
    double target = charScCap_;
    if (h * charScCap_ > charMaxH_ && h > 0) target = charMaxH_ / h;
    const double d = target - root->yScale();
    bool rescale = d != 0;
    if (p.key == "eyes") rescale = d < 0 || d > 0.03;
    if (rescale) {
        DisplayObject* shadowImg = shadow_.image.get();
        if (p.instant) {
            s_.slots.cancelTrans(root, common::scTransIndex);
            root->setScale(target);
            if (shadowImg != nullptr) {
                s_.slots.cancelTrans(shadowImg, common::scTransIndex);
                shadowImg->setXScale(calcShadowSc(target));
            }
        } else {
            s_.animators.scaleObj({.obj = root,
                                   .sc = target,
                                   .dur = 300,
                                   .del = p.del,
                                   .ease = Ease::outCirc,
                                   .transIndex = common::scTransIndex});
            if (p.key == "legs") {
                bounceShadow(target);
            } else if (shadowImg != nullptr) {
                s_.animators.scaleObj({.obj = shadowImg,
                                       .xSc = calcShadowSc(target),
                                       .dur = 300,
                                       .del = p.del,
                                       .ease = Ease::outCirc,
                                       .transIndex = common::scTransIndex});
            }
        }
    }
    if (oldSc && p.oldObj->alive()) p.oldObj->setScale(oldSc->first, oldSc->second);
    if (curParts_.arms)
        for (std::size_t i = 0; i < 4; ++i)
            if (DisplayObject* arm = curParts_.arms->slots[i].obj.get(); arm != nullptr && armSc[i])
                arm->setScale(armSc[i]->first, armSc[i]->second);
    if (p.key == "face") setEyesMeasurePos(false);
    body->setPosition(bx, by), body->setRotation(br);
    headNeckGr_->setRotation(hnr), headGr_->setRotation(hr), root->setRotation(cr);
    return rescale;
}

void character::destroy() {
    life_->end();
    if (char_) charState().myTimer.cancel();
    shadow_ = {};
    char_.reset(), liftGr_.reset(), bodyGr_.reset(), headNeckGr_.reset(), headGr_.reset();
    curParts_ = {};
    nextParts_ = {};
    for (Props& row : lastProps_) row.clear();
    curGlobalPart_.reset();
    follow_.reset();
    modules_ = {};
    params_ = {};
    extras_ = {};
}

// ---- Selection and switching ----

void character::unloadPart(std::string_view part) {
    if (part == "head") {
        modules_.face.reset(), modules_.neck.reset(), modules_.nose.reset(), modules_.ears.reset(),
            modules_.hair.reset();
    } else if (part == "torso") {
        modules_.torso.reset();
    } else if (part == "eyes") {
        modules_.eyes.reset();
    } else if (part == "arms") {
        modules_.arms.reset();
    } else if (part == "legs") {
        modules_.legs.reset();
    }
}

void character::loadPart(std::string_view part) {
    const common::Log& log = s_.log;
    if (part == "head") {
        modules_.face = std::make_unique<characters::FaceCatalogue>(log);
        modules_.neck = std::make_unique<characters::NeckCatalogue>(log);
        modules_.nose = std::make_unique<characters::NoseCatalogue>(log);
        modules_.ears = std::make_unique<characters::EarsCatalogue>(log);
        modules_.hair = std::make_unique<characters::HairCatalogue>(log);
        // The part's slots are made in build mode, or the first time a part is selected at all.
        if (buildMode_ || !curParts_.face)
            for (const characters::PartCatalogue* c : std::initializer_list<const characters::PartCatalogue*>{
                     modules_.face.get(), modules_.neck.get(), modules_.nose.get(), modules_.ears.get(),
                     modules_.hair.get()})
                c->init(curParts_, nextParts_);
        return;
    }
    const characters::PartCatalogue* made = nullptr;
    if (part == "torso") made = (modules_.torso = std::make_unique<characters::TorsoCatalogue>(log)).get();
    if (part == "eyes") made = (modules_.eyes = std::make_unique<characters::EyesCatalogue>(log)).get();
    if (part == "arms") made = (modules_.arms = std::make_unique<characters::ArmsCatalogue>(log)).get();
    if (part == "legs") made = (modules_.legs = std::make_unique<characters::LegsCatalogue>(log)).get();
    const bool hasSlots = part == "torso"  ? curParts_.torso.has_value()
                          : part == "eyes" ? curParts_.eyes.has_value()
                          : part == "arms" ? curParts_.arms.has_value()
                          : part == "legs" ? curParts_.legs.has_value()
                                           : curParts_.mouth.has_value();
    if (part == "mouth" && (buildMode_ || !hasSlots)) modules_.mouth->init(curParts_, nextParts_);
    if (made != nullptr && (buildMode_ || !hasSlots)) made->init(curParts_, nextParts_);
}

void character::setGlobalPart(std::optional<std::string_view> part) {
    const std::optional<int> index = part ? partIndex(*part) : std::nullopt;
    if (index == curGlobalPart_) return;
    if (curGlobalPart_) unloadPart(kParts[static_cast<std::size_t>(*curGlobalPart_)]);
    curGlobalPart_ = index;
    if (index) loadPart(kParts[static_cast<std::size_t>(*index)]);
}

bool character::rowValid(std::string_view part, const Props& row) const {
    if (row.empty()) return false;
    if (part == "head") {
        const std::initializer_list<const characters::PartCatalogue*> parts{
            modules_.face.get(), modules_.neck.get(), modules_.nose.get(), modules_.ears.get(), modules_.hair.get()};
        return std::ranges::all_of(
            parts, [&](const characters::PartCatalogue* c) { return c != nullptr && c->checkValidId(row); });
    }
    if (part == "mouth") return modules_.mouth && modules_.mouth->checkValidId(row);
    const characters::PartCatalogue* c =
        part == "torso"  ? static_cast<const characters::PartCatalogue*>(modules_.torso.get())
        : part == "eyes" ? modules_.eyes.get()
        : part == "arms" ? static_cast<const characters::PartCatalogue*>(modules_.arms.get())
                         : modules_.legs.get();
    return c != nullptr && c->checkValidId(row);
}

bool character::switchPart(const Props& row) {
    if (!curGlobalPart_ || !char_) return false;
    const std::string_view part = kParts[static_cast<std::size_t>(*curGlobalPart_)];
    Props& last = lastProps_[static_cast<std::size_t>(*curGlobalPart_)];
    const bool same = row == last;
    if (!rowValid(part, row)) return false;
    if (same) {
        s_.log.out("New id for " + std::string(part) + " is the same as old id");
        return false;
    }
    if (!buildMode_) {
        const std::optional<RunningClip> clip = params_.getCurAnim ? params_.getCurAnim() : std::nullopt;
        const bool asleep = clip && (clip->id == "snore" || (clip->id == "sleep" && clip->soft));
        if (!asleep) playSwitchReaction(part, part == "mouth" && !(curParts_.mouth && curParts_.mouth->obj));
        if (params_.playMutationSound) params_.playMutationSound(part);
    }
    charState().onSwitching = false;
    extras_ = {};
    if (part == "head") {
        switchHead(row);
    } else if (part == "torso") {
        modules_.torso->setId(nextParts_, row);
        shadowHeightRule();
        switchTorso();
    } else if (part == "eyes") {
        modules_.eyes->setId(nextParts_, row);
        switchEyes();
    } else if (part == "mouth") {
        modules_.mouth->setId(nextParts_, row);
        switchMouth();
    } else if (part == "arms") {
        modules_.arms->setId(nextParts_, row);
        switchLimbs(true);
    } else if (part == "legs") {
        modules_.legs->setId(nextParts_, row);
        switchLimbs(false);
    }
    reorderCharParts(part);
    extras_ = {};
    last = row;
    return true;
}

void character::shadowHeightRule() {
    Group* g = shadow_.group.get();
    if (g == nullptr) return;
    const bool complete = params_.getPuzzleComplete && params_.getPuzzleComplete("torso");
    if (complete && g->yScale() != shadow_.normalYsc) {
        g->setYScale(shadow_.normalYsc);
    } else if (buildMode_ && !complete) {
        g->setYScale(shadow_.normalYsc * 0.5);
    }
}

Changes character::getPartChanges(std::string_view key, const std::string& nextType, const std::string& nextColorType,
                                  std::optional<double> nextSc) const {
    Changes c;
    c.scale = key == "ears";
    std::optional<Props> liveId;
    std::optional<double> liveSc;
    const characters::PartCatalogue* cat = nullptr;
    if (key == "face" && curParts_.face) liveId = curParts_.face->id, cat = modules_.face.get();
    if (key == "neck" && curParts_.neck) liveId = curParts_.neck->id, cat = modules_.neck.get();
    if (key == "nose" && curParts_.nose) liveId = curParts_.nose->id, cat = modules_.nose.get();
    if (key == "ears" && curParts_.ears)
        liveId = curParts_.ears->id, liveSc = curParts_.ears->sc, cat = modules_.ears.get();
    if (key == "hair" && curParts_.hair) liveId = curParts_.hair->id, cat = modules_.hair.get();
    if (key == "torso" && curParts_.torso) liveId = curParts_.torso->id, cat = modules_.torso.get();
    if (cat == nullptr || !liveId) return c;
    if (cat->getType(liveId) == nextType) {
        c.graphic = false;
        if (cat->getColorType(liveId) == nextColorType) c.color = false;
        if (key == "ears" && nextSc && liveSc && *nextSc == *liveSc) c.scale = false;
    }
    return c;
}

void character::switchHead(const Props& row) {
    struct Sub {
        std::string_view name;
        const characters::PartCatalogue* cat;
        bool equal = false;
        Changes changes;
    };
    std::array<Sub, 5> subs{{{"face", modules_.face.get()},
                             {"neck", modules_.neck.get()},
                             {"nose", modules_.nose.get()},
                             {"ears", modules_.ears.get()},
                             {"hair", modules_.hair.get()}}};
    auto liveId = [&](std::string_view name) -> std::optional<Props> {
        if (name == "face" && curParts_.face) return curParts_.face->id;
        if (name == "neck" && curParts_.neck) return curParts_.neck->id;
        if (name == "nose" && curParts_.nose) return curParts_.nose->id;
        if (name == "ears" && curParts_.ears) return curParts_.ears->id;
        if (name == "hair" && curParts_.hair) return curParts_.hair->id;
        return std::nullopt;
    };
    auto stagedId = [&](std::string_view name) -> std::optional<Props> {
        if (name == "face" && nextParts_.face) return nextParts_.face->id;
        if (name == "neck" && nextParts_.neck) return nextParts_.neck->id;
        if (name == "nose" && nextParts_.nose) return nextParts_.nose->id;
        if (name == "ears" && nextParts_.ears) return nextParts_.ears->id;
        if (name == "hair" && nextParts_.hair) return nextParts_.hair->id;
        return std::nullopt;
    };
    for (Sub& sub : subs) {
        sub.equal = characters::getHeadSubId(row, sub.name) == liveId(sub.name);
        sub.cat->setId(nextParts_, row);
        if (sub.equal) {
            sub.changes = {false, false, false};
        } else {
            const std::optional<Props> staged = stagedId(sub.name);
            std::optional<double> sc;
            if (sub.name == "ears" && nextParts_.ears) sc = nextParts_.ears->sc;
            sub.changes = getPartChanges(sub.name, sub.cat->getType(staged), sub.cat->getColorType(staged), sc);
        }
    }
    Sub& face = subs[0];
    Sub& neck = subs[1];
    // Measure the head on the new neck.
    std::optional<double> headY, neckYSc;
    DisplayObject* liveNeck = curParts_.neck ? curParts_.neck->obj.get() : nullptr;
    if (neck.changes.graphic) {
        if (auto el = modules_.neck->getElement(modules_.neck->getType(stagedId("neck")))) {
            headY = headGr_->y();
            headGr_->setY(el->headPosY);
        }
        if (liveNeck != nullptr) neckYSc = liveNeck->yScale(), liveNeck->setYScale(0.1);
    }
    if (face.equal && neck.changes.graphic) fitCharToScreen({.key = "neck"});
    if (!face.equal) switchFace(face.changes);
    if (headY) headGr_->setY(*headY);
    if (neckYSc && liveNeck->alive()) liveNeck->setYScale(*neckYSc);

    if (!neck.equal) switchNeck(neck.changes);
    const bool faceType = face.changes.graphic;
    if (!subs[2].equal || faceType) switchNose(subs[2].changes, faceType);
    if (!subs[3].equal || faceType) switchEars(subs[3].changes, faceType);
    if (!subs[4].equal || faceType) switchHair(subs[4].changes, faceType);
}

void character::playSwitchReaction(std::string_view part, bool firstMouth) {
    Group* root = char_.get();
    if (root == nullptr || std::abs(root->x() - s_.screen.halfW) >= 300) return;
    CharState& state = charState();
    state.myTimer.cancel();
    const Reaction reaction = reactionOf(part, firstMouth);
    const int delay = randInt(reaction.delayFrom, reaction.delayTo);
    const std::string partName(part);
    state.myTimer = s_.engine.timers().start(
        life_->token(),
        {.delay = static_cast<double>(delay), .onTick = [this, reaction, partName](const platform::TimerEvent&) {
             const auto pick =
                 reaction.entries[static_cast<std::size_t>(randInt(0, static_cast<int>(reaction.entries.size()) - 1))];
             if (pick.empty() || !params_.initAnim) return;
             ClipRequest request{.name = std::string(pick)};
             if (partName == "mouth" &&
                 (pick == "idle1" || pick == "idle2" || pick == "idle5" || pick == "idleSmile")) {
                 constexpr std::array<std::string_view, 3> cues{"open", "look", "idle"};
                 request.mouthCues = std::string(cues[static_cast<std::size_t>(randInt(0, 2))]);
             }
             if (partName == "head" && pick != "smileLaugh") request.mouthCues = "look";
             if (partName == "legs" && pick == "idle4") request.endFr = 35;
             if (pick == "chew") request.endFr = randInt(0, 1) == 0 ? 22 : 15;
             params_.initAnim(request);
         }});
}

namespace {

// Moves an object right under (or over) a reference in the reference's group; nothing when the
// reference is elsewhere.
void placeBy(Group& group, DisplayObject& obj, const DisplayObject& ref, bool above) {
    if (ref.parent() != &group || &obj == &ref) return;
    group.insert(obj);  // out of the way first, so the reference's index is final
    const std::size_t at = group.indexOf(ref);
    group.insert(above ? at + 1 : at, obj);
}

}  // namespace

void character::putRun(Group& group, std::span<characters::PartSlot> slots, DisplayObject* ref, bool above) {
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        DisplayObject* obj = it->obj.get();
        if (obj == nullptr) continue;
        if (ref == nullptr) {
            group.insert(*obj);
            continue;
        }
        placeBy(group, *obj, *ref, above);
    }
}

void character::arrangeArms() {
    if (!curParts_.arms || !bodyGr_) return;
    Group& body = *bodyGr_;
    auto& slots = curParts_.arms->slots;
    DisplayObject* torso = curParts_.torso ? curParts_.torso->obj.get() : nullptr;
    auto isWing = [](DisplayObject* obj) {
        auto* info = obj != nullptr ? obj->findAttached<PieceInfo>() : nullptr;
        return info != nullptr && info->isWing;
    };
    const std::span<characters::PartSlot> lower(slots.data() + 2, 2), upper(slots.data(), 2);
    if (DisplayObject* arm3 = slots[2].obj.get()) {
        DisplayObject* old1 = extras_.arms[0].get();
        if (isWing(arm3)) {
            putRun(body, lower, torso, false);
        } else if (!slots[0].obj && old1 != nullptr && !isWing(old1)) {
            DisplayObject* old2 = extras_.arms[1].get();
            if (old1->parent() == &body) {
                placeBy(body, *arm3, *old1, false);
            } else {
                body.insert(*arm3);
            }
            if (DisplayObject* arm4 = slots[3].obj.get()) {
                if (old2 != nullptr && old2->parent() == &body) {
                    placeBy(body, *arm4, *old2, false);
                } else {
                    body.insert(*arm4);
                }
            }
        } else {
            putRun(body, lower, nullptr, false);
        }
    }
    if (DisplayObject* arm1 = slots[0].obj.get()) putRun(body, upper, isWing(arm1) ? torso : nullptr, false);
}

void character::reorderCharParts(std::string_view part) {
    Group* head = headGr_.get();
    if (head == nullptr) return;
    DisplayObject* face = curParts_.face ? curParts_.face->obj.get() : nullptr;
    DisplayObject* mouth = curParts_.mouth ? curParts_.mouth->obj.get() : nullptr;
    DisplayObject* nose = curParts_.nose ? curParts_.nose->obj.get() : nullptr;
    const bool noseAtBack = nose != nullptr && nose->attached<PieceInfo>().atBack;
    const bool hairAbove =
        curParts_.hair && curParts_.hair->slots[0].obj && curParts_.hair->slots[0].obj->attached<PieceInfo>().aboveFace;
    const bool hasHair = curParts_.hair && curParts_.hair->slots[0].obj;
    const bool eyesBehind = areEyesBehindFace();
    auto eyeSlots = [&]() -> std::span<characters::PartSlot> {
        if (!curParts_.eyes) return {};
        return {curParts_.eyes->slots.data(), curParts_.eyes->slots.size()};
    };
    auto put = [&](Group& g, DisplayObject* obj) {
        if (obj != nullptr) g.insert(*obj);
    };
    if (part == "head") {
        if (curParts_.ears) putRun(*head, curParts_.ears->slots, nullptr, false);
        if (hasHair && !hairAbove) putRun(*head, curParts_.hair->slots, nullptr, false);
        for (auto& old : extras_.hair) put(*head, old.get());
        if (eyesBehind) putRun(*head, eyeSlots(), nullptr, false);
        put(*head, face);
        for (auto& extra : extras_.face) put(*head, extra.get());
        if (hasHair && hairAbove) putRun(*head, curParts_.hair->slots, nullptr, false);
        for (auto& old : extras_.nose)
            if (old && old->attached<PieceInfo>().atBack) put(*head, old.get());
        if (noseAtBack) put(*head, nose);
        if (!eyesBehind) putRun(*head, eyeSlots(), nullptr, false);
        put(*head, mouth);
        if (!noseAtBack) put(*head, nose);
        for (auto& old : extras_.nose)
            if (old && !old->attached<PieceInfo>().atBack) put(*head, old.get());
        if (curParts_.neck) put(*headNeckGr_, curParts_.neck->obj.get());
        headNeckGr_->insert(*head);
    } else if (part == "eyes") {
        DisplayObject* ref = nullptr;
        bool above = false;
        if (eyesBehind) {
            ref = face;
        } else if (mouth != nullptr) {
            ref = mouth;
        } else if (nose != nullptr) {
            ref = nose, above = noseAtBack;
        } else if (hasHair && hairAbove) {
            for (auto& slot : curParts_.hair->slots)
                if (slot.obj) ref = slot.obj.get();
            above = true;
        } else {
            ref = face, above = true;
        }
        if (ref != nullptr && ref->parent() == head) {
            putRun(*head, eyeSlots(), ref, above);
        } else {
            putRun(*head, eyeSlots(), nullptr, false);
        }
    } else if (part == "mouth") {
        put(*head, mouth);
        if (!noseAtBack) put(*head, nose);
    } else if (part == "torso") {
        if (curParts_.torso) put(*bodyGr_, curParts_.torso->obj.get());
        bodyGr_->insert(*headNeckGr_);
        arrangeArms();
    } else if (part == "legs") {
        if (curParts_.legs) putRun(*char_, curParts_.legs->slots, nullptr, false);
        char_->insert(*liftGr_);
    } else if (part == "arms") {
        arrangeArms();
        // An outgoing arm stays beside the arm that took its slot while it shrinks away.
        if (curParts_.arms)
            for (std::size_t i = 0; i < 4; ++i) {
                DisplayObject* old = extras_.arms[i].get();
                DisplayObject* now = curParts_.arms->slots[i].obj.get();
                if (old == nullptr || now == nullptr || now->parent() != bodyGr_.get()) continue;
                const bool oldWing = old->attached<PieceInfo>().isWing;
                const bool newWing = now->attached<PieceInfo>().isWing;
                if (oldWing == newWing) {
                    placeBy(*bodyGr_, *old, *now, false);
                } else if (newWing && i < 2) {
                    bodyGr_->insert(*old);
                }
            }
    }
}

void character::endOfInitChar(std::string_view part) {
    buildMode_ = false;
    setGlobalPart(part);
    fitCharToScreen({.instant = true});
}

void character::showCharFirstTime() {
    if (params_.testMode) {
        if (params_.doRandomIdleAnim) params_.doRandomIdleAnim();
        return;
    }
    if (!params_.initAnim) return;
    auto complete = [&](std::string_view p) { return params_.getPuzzleComplete && params_.getPuzzleComplete(p); };
    ClipRequest request{.soft = false};
    request.skipTransition = true;
    if (complete("legs")) {
        request.name = std::string(entranceClips[static_cast<std::size_t>(randInt(0, 3))]);
    } else {
        constexpr std::array<std::string_view, 3> clips{entranceClips[0], entranceClips[2], entranceClips[3]};
        request.name = std::string(clips[static_cast<std::size_t>(randInt(0, 2))]);
        if (!complete("torso") && request.name.find("PopUp") != std::string::npos) request.startFr = 25;
    }
    params_.initAnim(request);
}

// ---- Mouth ----

void character::switchMouth() {
    const Props staged = nextParts_.mouth && nextParts_.mouth->id ? *nextParts_.mouth->id : Props{};
    const std::string type = staged.empty() ? "" : staged[0];
    if (!curParts_.mouth) curParts_.mouth.emplace();
    auto* old = dynamic_cast<Group*>(curParts_.mouth->obj.get());
    const bool rebuild = old == nullptr || old->attached<MouthInfo>().type != type;
    if (rebuild) {
        int startFrame = 1;
        if (old != nullptr) {
            if (auto* held = old->findAttached<characters::MouthGroupSprite>())
                if (platform::Sprite* sp = held->sprite.get()) startFrame = sp->frame();
            old->setTapListener({});
            s_.animators.scaleObj(
                {.obj = old, .sc = 0.2, .dur = 200, .ease = Ease::inCirc, .transIndex = common::scTransIndex});
            s_.animators.gradualAlpha({.obj = old,
                                       .v1 = 0,
                                       .dur = 100,
                                       .del = 140,
                                       .func =
                                           [this, ref = platform::Ref<DisplayObject>(old)] {
                                               if (DisplayObject* o = ref.get()) s_.cleanup.cleanUpDisplayObjects(o);
                                           },
                                       .transIndex = common::alphaTransIndex});
        }
        curParts_.mouth->obj.reset();
        if (!type.empty()) {
            auto* mouth = make<Group>();
            mouth->setName("mouth");
            mouth->attached<MouthInfo>().type = type;
            prepare(*mouth, "mouth");
            curParts_.mouth->obj = mouth;
            if (params_.mouthChanged) params_.mouthChanged(*mouth);
            if (platform::Sprite* sprite = modules_.mouth->switchMouthSP({.id = staged, .fr = startFrame})) {
                mouth->insert(*sprite);
                mouth->attached<characters::MouthGroupSprite>().sprite = sprite;
            }
            mouth->setAlpha(0);
            adjustMouth();
            if (!buildMode_) {
                const double placed = mouth->xScale();
                mouth->setAlpha(0);
                mouth->setScale(placed * 0.2);
                s_.animators.scaleObj({.obj = mouth,
                                       .sc = placed,
                                       .dur = 200,
                                       .del = old != nullptr ? 200.0 : 0.0,
                                       .ease = Ease::outCirc,
                                       .transIndex = common::scTransIndex});
                s_.animators.gradualAlpha(
                    {.obj = mouth, .v1 = 1, .dur = 100, .del = 240, .transIndex = common::alphaTransIndex});
            }
        }
    }
    nextParts_.mouth->id.reset();
    curParts_.mouth->id = staged;
}

void character::adjustMouth(const MouthPlaceParams& p) {
    DisplayObject* mouth = curParts_.mouth ? curParts_.mouth->obj.get() : nullptr;
    DisplayObject* face = p.face != nullptr ? p.face : (curParts_.face ? curParts_.face->obj.get() : nullptr);
    if (mouth == nullptr || face == nullptr || !face->alive()) return;
    auto* info = face->findAttached<FaceInfo>();
    if (info == nullptr) return;
    const characters::PosEntry& at = info->element.mouthPos;
    const double x = at.x.value_or(0), y = at.y + p.yOffset, sc = at.sc.value_or(1) * p.scRatio;
    if (mouth->alpha() < 0.1) {
        s_.slots.cancelTrans(mouth, common::moveTransIndex);
        s_.slots.cancelTrans(mouth, common::scTransIndex);
        mouth->setPosition(x, y);
        mouth->setScale(sc);
    } else {
        s_.animators.moveXY(
            {.obj = mouth, .x = x, .y = y, .dur = p.dur, .del = p.del, .transIndex = common::moveTransIndex});
        s_.animators.scaleObj({.obj = mouth, .sc = sc, .dur = p.dur, .del = p.del, .transIndex = common::scTransIndex});
    }
    mouth->setAlpha(1);
}

// ---- Making pieces ----

platform::Stage& character::stage() const {
    return s_.engine.stage();
}

platform::Image* character::makeImage(const characters::ImageLayer& layer) {
    auto* image = make<platform::Image>(std::filesystem::path(layer.photo), layer.w, layer.h);
    image->setAnchor(layer.pivotX(), layer.pivotY());
    return image;
}

void character::prepare(DisplayObject& obj, std::string_view mutatePart, bool hideInDark) {
    s_.slots.initTransitions(obj);
    if (hideInDark && char_ && !charState().isInLight) obj.setVisible(false);
    // Only a part whose puzzle is solved when it is made answers taps; a tap on any other goes on to
    // the part behind it.
    if (!mutatePart.empty() && params_.addMutateListener && params_.getPuzzleComplete &&
        params_.getPuzzleComplete(mutatePart))
        params_.addMutateListener(obj, mutatePart);
}

void character::shrinkAway(DisplayObject& obj, double toSc, double del, double dur, Ease ease, double fadeDel,
                           double fadeDur) {
    obj.setTapListener({});
    obj.setTouchListener({});
    const double flip = obj.xScale() < 0 ? -1 : 1;
    s_.animators.scaleObj({.obj = &obj,
                           .xSc = toSc * flip,
                           .ySc = toSc,
                           .dur = dur,
                           .del = del,
                           .ease = ease,
                           .transIndex = common::scTransIndex});
    s_.animators.gradualAlpha({.obj = &obj,
                               .v1 = 0,
                               .dur = fadeDur,
                               .del = fadeDel,
                               .func =
                                   [this, ref = platform::Ref<DisplayObject>(&obj)] {
                                       if (DisplayObject* o = ref.get()) s_.cleanup.cleanUpDisplayObjects(o);
                                   },
                               .transIndex = common::alphaTransIndex});
}

characters::FaceElement* character::faceElement() const {
    DisplayObject* face = curParts_.face ? curParts_.face->obj.get() : nullptr;
    auto* info = face != nullptr ? face->findAttached<FaceInfo>() : nullptr;
    return info != nullptr ? &info->element : nullptr;
}

void character::tint(DisplayObject* obj, const std::string& colorType, bool anim, double dur, double del) const {
    if (obj == nullptr || !obj->alive()) return;
    tinter_.setColor({.obj = obj,
                      .colorType = colorType,
                      .anim = anim,
                      .dur = dur,
                      .del = del > 0 ? std::optional(del) : std::nullopt});
}

}  // namespace creature
