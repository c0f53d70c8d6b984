/*
 * Builds the creature's nested groups and keeps them supplied with parts, working through the
 * tables, catalogues and parameters held in kit_. A visit runs init, createInitCharacter, then
 * setGlobalPart and switchPart for the parts in build mode, then endOfInitChar and
 * showCharFirstTime. setGlobalPart loads the catalogues of the chosen part, and switchPart checks
 * a row against them, writes the choice to kit_.next, lets the body, head or eyes carry it out and
 * restacks the result. Once build mode is off, a switch also brings a sound and a delayed clip,
 * both through callbacks in kit_.params.
 */
#include "creature/rig/character.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Group;

namespace {

// A weighted draw: one entry is picked at random after a delay between the two bounds, both
// included. Equal bounds give a fixed delay.
struct Reaction {
    std::vector<std::string_view> entries;
    int delayFrom, delayTo;
};

// The clips a switch may bring, by part; repeated entries weigh more, "" brings none.
Reaction reactionOf(BodyPart part, bool firstMouth) {
    // The chance of a clip is its share of the list. The legs have 18 entries, four of them
    // "switchLeg1", so that clip comes up 4 times in 18; adding an entry lowers the odds of the
    // others.
    switch (part) {
        case BodyPart::head:
            return {{"smileLaugh", "moveHeadLeft", "moveHeadRight", "", "", ""}, 300, 700};
        case BodyPart::torso:
            return {{"switchTorso1", "switchTorso1", "switchTorso2", "switchTorso2", "idle3", "pullUp", "pushDown"},
                    50,
                    50};
        case BodyPart::legs:
            return {{"switchLeg1", "switchLeg1", "switchLeg1", "switchLeg1", "switchLeg2", "switchLeg2", "switchLeg2",
                     "switchLeg2", "idle4", "idle4", "idle4", "idle3", "idle3", "smileLaugh", "pullUp", "pushDown",
                     "moveLeftSoft", "moveRightSoft"},
                    600,
                    600};
        case BodyPart::arms:
            return {{"switchArm1", "switchArm2", "switchArm3", "switchArm4", "switchArm5"}, 400, 400};
        case BodyPart::eyes:
            return {{"smileLaugh", "idleSmile", "idle5", "", "", ""}, 50, 50};
        case BodyPart::mouth:
            break;
    }
    Reaction mouth{{"smileLaugh", "sillyTongue", "sillyTongue", "sneeze", "chew", "chew", "idle5", "idle1", "idle2",
                    "idle2", "idleSmile", "idleSmile"},
                   1,
                   1};
    // A mouth that replaces another draws from 14 entries instead of 12, so each clip is a little
    // less likely than for the first mouth.
    if (!firstMouth) mouth.entries.insert(mouth.entries.end(), {"", ""});
    return mouth;
}

// The one catalogue of a part drawn by one: none for the head (five of them) and the mouth (a kind
// of its own).
const characters::PartCatalogue* singleCatalogue(const PartModules& m, BodyPart part) {
    // Callers have to handle the null result: rowValid treats the head and the mouth before it
    // asks, and switchPart skips its common setId call.
    switch (part) {
        case BodyPart::torso:
            return m.torso.get();
        case BodyPart::eyes:
            return m.eyes.get();
        case BodyPart::arms:
            return m.arms.get();
        case BodyPart::legs:
            return m.legs.get();
        case BodyPart::head:
        case BodyPart::mouth:
            break;
    }
    return nullptr;
}

// The enum value is used directly as an index into lastProps_, which has six rows, so the values
// of BodyPart have to stay within 0 to 5.
std::size_t indexOf(BodyPart part) {
    return static_cast<std::size_t>(part);
}

}  // namespace

character::character(RigServices services) : kit_(services) {}

character::~character() {
    // An explicit destroy() may have come first, so everything in it has to bear a second run;
    // that is why it tests the root before touching the state kept there.
    destroy();
}

// Starts a visit from empty tables. It has to run before createInitCharacter, which reads
// kit_.params, and before the mouth is loaded, since the mouth's catalogue is made here and not in
// loadPart.
void character::init(charInitParams params) {
    kit_.modules = {};
    kit_.life = std::make_unique<platform::Lifetime>();
    // The argument is moved from here, so everything below reads the callbacks from kit_.params
    // and not from params.
    kit_.params = std::move(params);
    kit_.modules.mouth = std::make_unique<characters::MouthCatalogue>(kit_.s.log, kit_.stage());
    // The callback hands out a pointer into kit_.cur, good only until the mouth's entry is
    // replaced or cleared. Names other than "mouth" get null.
    kit_.modules.mouth->firstTimeInit({.getCurPart = [this](std::string_view part) -> const characters::SingleEntry* {
                                           if (part == "mouth" && kit_.cur.mouth) return &*kit_.cur.mouth;
                                           return nullptr;
                                       },
                                       .playVoiceSound = kit_.params.playVoiceSound,
                                       .getVoiceType = kit_.params.getVoiceType,
                                       .overrideDefMouth = kit_.params.overrideDefMouth});
    framing_.setAnimShadowRatio(1);
    // Stays on until endOfInitChar. While it is on, switchPart plays neither clip nor sound, and
    // loadPart sets up the slots of a part each time it is loaded.
    kit_.buildMode = true;
    kit_.cur = {};
    kit_.next = {};
    // With no remembered rows the first valid row of each part counts as new, because rowValid
    // turns down an empty row.
    for (Props& row : lastProps_) row.clear();
    curGlobalPart_.reset();
    eyes_.clearRebuilt();
    follow_.reset();
}

// Nests the groups as root, lift, body, neck and head, so that a move of an outer group carries
// all the inner ones. The parts themselves come later, through switchPart.
CharGroups character::createInitCharacter(const CharPlacement& placement) {
    framing_.place(placement.shadow, kit_.params.feetDistFromBot, placement.dnaH);
    const common::SlotKeeper& slots = kit_.s.slots;
    platform::Stage& stage = kit_.stage();
    auto* root = kit_.make<Group>();
    root->setName("char");
    kit_.root = root;
    root->attached<CharState>().touchTime = kit_.s.engine.now();
    slots.initTransitions(*root);
    framing_.resetPos();
    auto* lift = stage.create<Group>(root);
    lift->setName("liftGr");
    slots.initTransitions(*lift);
    auto* body = stage.create<Group>(lift);
    body->setName("bodyGr");
    auto* headNeck = stage.create<Group>(body);
    headNeck->setName("headNeckGr");
    auto* head = stage.create<Group>(headNeck);
    head->setName("headGr");
    // These three also carry PoseLimits; the eye follow reads the head's maxRot from there to
    // bound how far it turns the head.
    for (Group* g : {body, headNeck, head}) {
        slots.initTransitions(*g);
        g->attached<PoseLimits>();
    }
    kit_.liftGr = lift, kit_.bodyGr = body, kit_.headNeckGr = headNeck, kit_.headGr = head;
    root->setTapListener([](const platform::TapEvent&) { return true; });
    return {kit_.root, kit_.headGr, kit_.bodyGr};
}

void character::resetPos(bool animated, std::function<void()> done) {
    framing_.resetPos(animated, std::move(done));
}

// An unknown field and a missing creature both give an empty result, so a caller can't tell them
// apart.
std::optional<double> character::getChar(std::string_view field) const {
    const Group* root = kit_.root.get();
    if (root == nullptr) return std::nullopt;
    if (field == "x") return root->x();
    if (field == "y") return root->y();
    if (field == "xScale") return root->xScale();
    if (field == "yScale") return root->yScale();
    if (field == "rotation") return root->rotation();
    if (field == "alpha") return root->alpha();
    return std::nullopt;
}

// A known part that has not been set yields an empty slot silently; only an unknown id is reported
// in the log.
characters::PartSlot character::getCurPart(const CurPartQuery& q) const {
    const PartTables& cur = kit_.cur;
    auto single = [](const auto& entry) -> characters::PartSlot {
        if (!entry) return {};
        return {entry->obj, entry->id};
    };
    const auto slotOf = [&](const auto& slots) -> characters::PartSlot {
        // Slot numbers count from 1 and are clamped rather than refused. With four slots, 0 leads
        // to index 0 and 9 leads to index 3.
        const int n = std::clamp(q.num, 1, static_cast<int>(slots.size()));
        return slots[static_cast<std::size_t>(n - 1)];
    };
    if (q.id == "mouth") return single(cur.mouth);
    if (q.id == "torso") return single(cur.torso);
    if (q.id == "face") return single(cur.face);
    if (q.id == "legs" || q.id == "arms") {
        const auto& limbs = q.id == "legs" ? cur.legs : cur.arms;
        return limbs ? slotOf(limbs->slots) : characters::PartSlot{};
    }
    if (q.id == "eyes") return cur.eyes ? slotOf(cur.eyes->slots) : characters::PartSlot{};
    kit_.s.log.out("Error: In characters/getCurPart no body part with id, " + q.id + ", was found!");
    return {};
}

// Gives the position in the coordinates of the root's parent, so it includes the creature's own
// place and scale. A failure returns 0, 0 without bounds, which looks like a part at the origin;
// only the log tells the difference.
PartPos character::getCurPartPos(const CurPartQuery& q, bool bounds) const {
    DisplayObject* obj = getCurPart(q).obj.get();
    const Group* root = kit_.root.get();
    if (obj == nullptr || root == nullptr || root->parent() == nullptr) {
        kit_.s.log.out("ERROR: character/getCurPartPos returns invalid data. Id=, " + q.id +
                       ", , index=" + std::to_string(q.num));
        return {};
    }
    const Group& stageGr = *root->parent();
    // The object's x and y are in its own parent's space, so they go up to content space first and
    // from there down into the target space.
    const platform::Point at = stageGr.contentToLocal(obj->parent()->localToContent({obj->x(), obj->y()}));
    PartPos out{at.x, at.y, std::nullopt};
    if (bounds) {
        // Two opposite corners describe the whole box only while the root's parent is not rotated.
        const platform::Bounds b = obj->contentBounds();
        platform::Bounds local;
        local.add(stageGr.contentToLocal({b.xMin, b.yMin}));
        local.add(stageGr.contentToLocal({b.xMax, b.yMax}));
        out.bounds = local;
    }
    return out;
}

void character::toggleCharVisible(bool flag) {
    if (!kit_.root) return;
    CharState& state = kit_.charState();
    // The stored flag, not the objects, decides whether there is work to do, so a repeated call
    // with the same value changes nothing.
    if (state.isInLight == flag) return;
    state.isInLight = flag;
    // Visibility is set part by part, and the root's own visibility is left alone. Of an eye only
    // backGr is switched, and an eye without EyeParts is passed over.
    const PartTables& cur = kit_.cur;
    auto show = [flag](DisplayObject* obj) {
        if (obj != nullptr) obj->setVisible(flag);
    };
    if (cur.torso) show(cur.torso->obj.get());
    if (cur.face) show(cur.face->obj.get());
    if (cur.neck) show(cur.neck->obj.get());
    if (cur.mouth) show(cur.mouth->obj.get());
    if (cur.eyes)
        for (const auto& slot : cur.eyes->slots)
            if (DisplayObject* eye = slot.obj.get())
                if (auto* parts = eye->findAttached<EyeParts>()) show(parts->backGr.get());
    for (const auto* limbs : {&cur.legs, &cur.arms})
        if (*limbs)
            for (const auto& slot : (*limbs)->slots) show(slot.obj.get());
    if (cur.ears)
        for (const auto& slot : cur.ears->slots) show(slot.obj.get());
    if (cur.hair)
        for (const auto& slot : cur.hair->slots) show(slot.obj.get());
}

// Ends the timers' lifetime before anything else is dropped, so that no reaction callback runs on
// a half-emptied rig. The timer has to be cancelled before the root reference goes, because its
// handle is kept in the root's CharState.
void character::destroy() {
    kit_.life->end();
    if (kit_.root) kit_.charState().myTimer.cancel();
    framing_.reset();
    kit_.root.reset(), kit_.liftGr.reset(), kit_.bodyGr.reset(), kit_.headNeckGr.reset(), kit_.headGr.reset();
    kit_.cur = {};
    kit_.next = {};
    for (Props& row : lastProps_) row.clear();
    curGlobalPart_.reset();
    follow_.reset();
    kit_.modules = {};
    kit_.params = {};
    head_.clearLeftovers();
    body_.clearLeftovers();
}

// ---- Selection and switching ----

void character::unloadPart(BodyPart part) {
    // Only the catalogues are released. The entries in kit_.cur stay, so the part can still be
    // queried and shown while another one is selected.
    PartModules& m = kit_.modules;
    switch (part) {
        case BodyPart::head:
            m.face.reset(), m.neck.reset(), m.nose.reset(), m.ears.reset(), m.hair.reset();
            break;
        case BodyPart::torso:
            m.torso.reset();
            break;
        case BodyPart::eyes:
            m.eyes.reset();
            break;
        case BodyPart::arms:
            m.arms.reset();
            break;
        case BodyPart::legs:
            m.legs.reset();
            break;
        case BodyPart::mouth:
            break;  // the mouth's catalogue stays for the whole visit
    }
}

void character::loadPart(BodyPart part) {
    const common::Log& log = kit_.s.log;
    PartModules& m = kit_.modules;
    const PartTables& cur = kit_.cur;
    // The part's slots are made in build mode, or the first time a part is selected at all.
    const auto initSlots = [&](bool hasSlots, std::initializer_list<const characters::PartCatalogue*> cats) {
        // Outside build mode a part that already has slots keeps them, so reselecting it does not
        // disturb what the creature wears.
        if (kit_.buildMode || !hasSlots)
            for (const characters::PartCatalogue* c : cats) c->init(kit_.cur, kit_.next);
    };
    // Makes a fresh catalogue of whatever type the given pointer owns, and returns the raw pointer
    // for initSlots while kit_.modules keeps the ownership.
    const auto load = [&](auto& catalogue) {
        catalogue = std::make_unique<typename std::remove_reference_t<decltype(catalogue)>::element_type>(log);
        return catalogue.get();
    };
    switch (part) {
        case BodyPart::head: {
            // A braced list is evaluated from left to right, so the five pieces are loaded, and
            // then set up, in this order. The face alone tells whether the head has its slots.
            const std::initializer_list<const characters::PartCatalogue*> pieces{
                load(m.face), load(m.neck), load(m.nose), load(m.ears), load(m.hair)};
            initSlots(cur.face.has_value(), pieces);
            break;
        }
        case BodyPart::torso:
            initSlots(cur.torso.has_value(), {load(m.torso)});
            break;
        case BodyPart::eyes:
            initSlots(cur.eyes.has_value(), {load(m.eyes)});
            break;
        case BodyPart::arms:
            initSlots(cur.arms.has_value(), {load(m.arms)});
            break;
        case BodyPart::legs:
            initSlots(cur.legs.has_value(), {load(m.legs)});
            break;
        case BodyPart::mouth:
            if (kit_.buildMode || !cur.mouth.has_value()) m.mouth->init(kit_.cur, kit_.next);
            break;
    }
}

// Keeps the catalogues of at most one part loaded, besides the mouth's. Passing nothing unloads
// the current part, and choosing the current part again returns early without reloading.
void character::setGlobalPart(std::optional<std::string_view> part) {
    const std::optional<BodyPart> next = part ? dna::partFromName(*part) : std::nullopt;
    if (next == curGlobalPart_) return;
    if (curGlobalPart_) unloadPart(*curGlobalPart_);
    curGlobalPart_ = next;
    if (next) loadPart(*next);
}

// A row can pass only for a part whose catalogues are loaded, since a missing one counts as a
// refusal. A head row needs the consent of all five pieces.
bool character::rowValid(BodyPart part, const Props& row) const {
    if (row.empty()) return false;
    const PartModules& m = kit_.modules;
    if (part == BodyPart::head) {
        const std::initializer_list<const characters::PartCatalogue*> pieces{m.face.get(), m.neck.get(), m.nose.get(),
                                                                             m.ears.get(), m.hair.get()};
        return std::ranges::all_of(
            pieces, [&](const characters::PartCatalogue* c) { return c != nullptr && c->checkValidId(row); });
    }
    if (part == BodyPart::mouth) return m.mouth && m.mouth->checkValidId(row);
    const characters::PartCatalogue* c = singleCatalogue(m, part);
    return c != nullptr && c->checkValidId(row);
}

// Returns true only if the part was really switched. With no part selected, no root, an invalid
// row or a repeated row it changes nothing and returns false.
bool character::switchPart(const Props& row) {
    if (!curGlobalPart_ || !kit_.root) return false;
    const BodyPart part = *curGlobalPart_;
    Props& last = lastProps_[indexOf(part)];
    const bool same = row == last;
    // Validity is tested before sameness is reported, so an invalid row is turned down without a
    // log line.
    if (!rowValid(part, row)) return false;
    if (same) {
        kit_.s.log.out("New id for " + std::string(dna::partName(part)) + " is the same as old id");
        return false;
    }
    if (!kit_.buildMode) {
        const std::optional<RunningClip> clip = kit_.params.getCurAnim ? kit_.params.getCurAnim() : std::nullopt;
        // Any "snore" counts as sleep, but "sleep" only in its soft form. A sleeping creature gets
        // no reaction clip, while the mutation sound still plays.
        const bool asleep = clip && (clip->id == "snore" || (clip->id == "sleep" && clip->soft));
        // Whether this is the first mouth has to be read here, before the switch below fills the
        // slot.
        if (!asleep) playSwitchReaction(part, part == BodyPart::mouth && !(kit_.cur.mouth && kit_.cur.mouth->obj));
        if (kit_.params.playMutationSound) kit_.params.playMutationSound(dna::partName(part));
    }
    kit_.charState().onSwitching = false;
    // Drops what an earlier switch left behind. This switch fills the leftovers anew, and they are
    // kept until restack has placed them, hence the second clearing further down.
    head_.clearLeftovers();
    body_.clearLeftovers();
    // The torso, eyes and limb switches take no row, so the choice has to be in kit_.next before
    // they are called. The mouth does the same in its own case, and the head receives the row
    // directly.
    if (const characters::PartCatalogue* cat = singleCatalogue(kit_.modules, part)) cat->setId(kit_.next, row);
    switch (part) {
        case BodyPart::head:
            head_.switchHead(row);
            break;
        case BodyPart::torso:
            framing_.shadowHeightRule();
            body_.switchTorso();
            break;
        case BodyPart::eyes:
            eyes_.switchEyes();
            break;
        case BodyPart::mouth:
            kit_.modules.mouth->setId(kit_.next, row);
            head_.switchMouth();
            break;
        case BodyPart::arms:
            body_.switchLimbs(true);
            break;
        case BodyPart::legs:
            body_.switchLimbs(false);
            break;
    }
    restack(part);
    head_.clearLeftovers();
    body_.clearLeftovers();
    // Stored only after a completed switch, so a refused row never blocks a later attempt.
    last = row;
    return true;
}

void character::restack(BodyPart part) {
    // Without the head group there is no tree to restack. The eyes and the mouth go through the
    // head's stacking, which is told the part that changed.
    if (!kit_.headGr) return;
    switch (part) {
        case BodyPart::head:
        case BodyPart::eyes:
        case BodyPart::mouth:
            head_.stack(part);
            break;
        case BodyPart::torso:
            body_.stackTorso();
            break;
        case BodyPart::legs:
            body_.stackLegs();
            break;
        case BodyPart::arms:
            body_.stackArms();
            break;
    }
}

void character::playSwitchReaction(BodyPart part, bool firstMouth) {
    Group* root = kit_.root.get();
    // Reacts only near the middle of the screen. With halfW at 500, x has to lie strictly between
    // 200 and 800.
    if (root == nullptr || std::abs(root->x() - kit_.s.screen.halfW) >= 300) return;
    CharState& state = kit_.charState();
    // A reaction still waiting is dropped, so several quick switches bring one clip, that of the
    // last.
    state.myTimer.cancel();
    const Reaction reaction = reactionOf(part, firstMouth);
    const int delay = kit_.randInt(reaction.delayFrom, reaction.delayTo);
    // The reaction is captured by value, since the local is gone when the timer fires. The token
    // ties the callback to the visit, which is what allows it to capture this.
    state.myTimer = kit_.s.engine.timers().start(
        kit_.life->token(),
        {.delay = static_cast<double>(delay), .onTick = [this, reaction, part](const platform::TimerEvent&) {
             const auto pick =
                 reaction
                     .entries[static_cast<std::size_t>(kit_.randInt(0, static_cast<int>(reaction.entries.size()) - 1))];
             // initAnim is tested when the timer fires, not when it is set, and the clip is drawn
             // at that moment too.
             if (pick.empty() || !kit_.params.initAnim) return;
             ClipRequest request{.name = std::string(pick)};
             // The calm clips get one of three mouth cues at random after a mouth switch; the
             // other mouth clips keep the request's default.
             if (part == BodyPart::mouth &&
                 (pick == "idle1" || pick == "idle2" || pick == "idle5" || pick == "idleSmile")) {
                 constexpr std::array<std::string_view, 3> cues{"open", "look", "idle"};
                 request.mouthCues = std::string(cues[static_cast<std::size_t>(kit_.randInt(0, 2))]);
             }
             if (part == BodyPart::head && pick != "smileLaugh") request.mouthCues = "look";
             if (part == BodyPart::legs && pick == "idle4") request.endFr = 35;
             // Chewing is cut short at frame 22 or 15, with an even chance for each.
             if (pick == "chew") request.endFr = kit_.randInt(0, 1) == 0 ? 22 : 15;
             kit_.params.initAnim(request);
         }});
}

void character::endOfInitChar(std::string_view part) {
    // Has to be off before the part is selected, otherwise loadPart would set up the slots of a
    // finished part once more.
    kit_.buildMode = false;
    setGlobalPart(part);
    framing_.fit({.instant = true});
}

// In test mode a random idle clip, if there is a callback for it, takes the place of the entrance.
void character::showCharFirstTime() {
    const charInitParams& params = kit_.params;
    if (params.testMode) {
        if (params.doRandomIdleAnim) params.doRandomIdleAnim();
        return;
    }
    if (!params.initAnim) return;
    ClipRequest request{.soft = false};
    request.skipTransition = true;
    // With complete legs all four entrances can come up. Without them the one at index 1 is left
    // out, and an incomplete torso makes a "PopUp" entrance start at frame 25.
    if (kit_.puzzleComplete(BodyPart::legs)) {
        request.name = std::string(entranceClips[static_cast<std::size_t>(kit_.randInt(0, 3))]);
    } else {
        constexpr std::array<std::string_view, 3> clips{entranceClips[0], entranceClips[2], entranceClips[3]};
        request.name = std::string(clips[static_cast<std::size_t>(kit_.randInt(0, 2))]);
        if (!kit_.puzzleComplete(BodyPart::torso) && request.name.find("PopUp") != std::string::npos)
            request.startFr = 25;
    }
    params.initAnim(request);
}

}  // namespace creature
