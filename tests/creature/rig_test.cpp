#include <algorithm>
#include <cmath>

#include "characters/palette.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"
#include "platform/time/transitions.hpp"
#include "rig_fixture.hpp"

namespace {

using creature::PoseLimits;
using testing_support::RigTest;

constexpr std::size_t kTorso = 0, kHead = 1, kEyes = 2, kMouth = 3, kLegs = 4, kArms = 5;

// The baby's limits on the body and the head stay only while the baby's torso and face are worn.
TEST_F(RigTest, BabyLimitsGoWithTheBabyTorsoAndFace) {
    build(babyRows());
    const PoseLimits& body = rig.bodyGr()->attached<PoseLimits>();
    EXPECT_EQ(body.maxY, 40);
    EXPECT_EQ(body.maxRot, 3);
    const PoseLimits& head = rig.headGr()->attached<PoseLimits>();
    const PoseLimits& neck = rig.headNeckGr()->attached<PoseLimits>();
    ASSERT_TRUE(head.maxRot && neck.maxRot);

    ASSERT_TRUE(change(kTorso, rowsAt(1)[kTorso]));
    EXPECT_FALSE(body.maxY);
    EXPECT_FALSE(body.maxRot);
    ASSERT_TRUE(change(kHead, rowsAt(1)[kHead]));
    EXPECT_FALSE(head.maxRot);
    EXPECT_FALSE(neck.maxRot);
    settle();
    // And back to the baby's: they return.
    ASSERT_TRUE(change(kTorso, babyRows()[kTorso]));
    EXPECT_EQ(body.maxRot, 3);
}

TEST_F(RigTest, SwitchRefusesTheSameRowAndUnknownTypes) {
    build(babyRows());
    takeLog();
    EXPECT_FALSE(change(kTorso, babyRows()[kTorso]));
    EXPECT_NE(takeLog().find("New id for torso is the same as old id"), std::string::npos);
    EXPECT_FALSE(change(kTorso, {"T99", "RED"}));
    EXPECT_FALSE(change(kTorso, {}));
    EXPECT_EQ(rig.curParts().torso->id, babyRows()[kTorso]);
    rig.setGlobalPart(std::nullopt);
    EXPECT_FALSE(rig.switchPart(rowsAt(1)[kTorso]));
}

// Only the selected part's catalogues stay loaded; the mouth's stays for the whole visit.
TEST_F(RigTest, CataloguesFollowTheSelectedPart) {
    build(babyRows());
    const auto& m = rig.partModules();
    EXPECT_TRUE(m.torso && m.mouth);
    EXPECT_FALSE(m.face || m.legs || m.arms || m.eyes);
    rig.setGlobalPart("head");
    const auto* face = m.face.get();
    EXPECT_TRUE(m.face && m.neck && m.nose && m.ears && m.hair);
    EXPECT_FALSE(m.torso);
    rig.setGlobalPart("head");
    EXPECT_EQ(m.face.get(), face);  // selecting it again reloads nothing
    rig.setGlobalPart("mouth");
    EXPECT_FALSE(m.face || m.neck || m.nose || m.ears || m.hair);
    rig.setGlobalPart("legs");
    EXPECT_TRUE(m.mouth && m.legs);
}

// A name that is no part selects nothing: the last part's catalogues go and no switch is made.
TEST_F(RigTest, AnUnknownPartNameSelectsNothing) {
    build(babyRows());
    const platform::DisplayObject* leg = rig.curParts().legs->slots[0].obj.get();
    rig.setGlobalPart("legs");
    rig.setGlobalPart("wings");
    EXPECT_FALSE(rig.partModules().legs);
    EXPECT_FALSE(rig.switchPart(rowsAt(2)[kLegs]));
    EXPECT_EQ(rig.curParts().legs->slots[0].obj.get(), leg);
}

// The save exit: the creature glides to the middle and shrinks, the shadow with it, then the scene
// is told.
TEST_F(RigTest, AnimatedResetGlidesToTheMiddle) {
    build(rowsAt(2));
    const double sc = groups.charGroup->yScale();
    int told = 0;
    rig.resetPos(true, [&] { ++told; });
    frames(6);
    EXPECT_EQ(told, 0);
    frames(2);
    EXPECT_EQ(told, 1);
    EXPECT_NEAR(groups.charGroup->x(), 768, 1e-9);
    EXPECT_NEAR(groups.charGroup->yScale(), 0.35, 1e-9);
    EXPECT_NEAR(rig.shadow().group->xScale(), 0.35 / sc, 1e-9);
    rig.resetPos();
    EXPECT_EQ(groups.charGroup->x(), screen.rightEdge + 1000);
}

// The fit: a creature that fits at the cap takes the cap, a taller one the height left to it. The
// arms hardly count, so that a raised arm does not shrink the creature.
TEST_F(RigTest, FitTakesTheCapOrTheHeightLeft) {
    const double charMaxH = screen.screenH - 190 - 300 - 50;
    bool capped = false, shrunk = false;
    for (int position : {0, 1, 7, 23, 41}) {
        build(position == 0 ? babyRows() : rowsAt(position));
        for (auto& slot : rig.curParts().arms->slots)
            if (auto* arm = slot.obj.get()) arm->setScale(0.1);
        const double h = groups.charGroup->childrenBounds().height();
        const double sc = groups.charGroup->yScale();
        EXPECT_NEAR(sc, h > charMaxH ? charMaxH / h : 1.0, 1e-9) << "row " << position;
        (h > charMaxH ? shrunk : capped) = true;
        rig.destroy();
        stageGr->removeSelf();
        frames(1);
    }
    EXPECT_TRUE(capped && shrunk);
}

TEST_F(RigTest, GettersReportWhatTheyCannotServe) {
    build(rowsAt(3));
    takeLog();
    EXPECT_EQ(rig.getChar(), groups.charGroup.get());
    EXPECT_EQ(rig.getChar("x"), groups.charGroup->x());
    EXPECT_FALSE(rig.getChar("nothing"));
    EXPECT_FALSE(rig.getCurPart({.id = "nose"}).obj);
    EXPECT_NE(takeLog().find("no body part with id, nose, was found!"), std::string::npos);
    const int total = rig.curParts().eyes->total.value_or(0);
    ASSERT_LT(total, 6);
    const creature::PartPos missing = rig.getCurPartPos({.id = "eyes", .num = total + 1});
    EXPECT_EQ(missing.x, 0);
    EXPECT_NE(takeLog().find("getCurPartPos returns invalid data"), std::string::npos);
    // A part that exists is found where it is drawn.
    const creature::PartPos torso = rig.getCurPartPos({.id = "torso"}, true);
    ASSERT_TRUE(torso.bounds);
    EXPECT_LT(torso.bounds->yMin, torso.bounds->yMax);
}

// The z-order: eyes behind the face sit just below it; the others in front of it, below the mouth.
TEST_F(RigTest, EyesStackBehindOrInFrontOfTheFace) {
    build(rowsAt(1));
    const auto eyeBelowFace = [&] {
        const platform::Group& head = *rig.headGr();
        const auto face = head.indexOf(*rig.curParts().face->obj);
        const auto eye = head.indexOf(*rig.curParts().eyes->slots[0].obj);
        return eye < face;
    };
    for (const auto& [type, behind] :
         std::vector<std::pair<std::string, bool>>{{"T8", true}, {"T1", false}, {"T9", true}}) {
        ASSERT_TRUE(change(kEyes, {type, "BLUE", "2"})) << type;
        EXPECT_EQ(eyeBelowFace(), behind) << type;
        if (auto* mouth = rig.curParts().mouth->obj.get(); mouth != nullptr && !behind) {
            const platform::Group& head = *rig.headGr();
            EXPECT_LT(head.indexOf(*rig.curParts().eyes->slots[1].obj), head.indexOf(*mouth));
        }
        settle();
    }
}

// A part made while the creature is in the dark stays dark until the light comes back.
// A part answers taps only when its puzzle was solved as it was made; solving the puzzle rebuilds it.
TEST_F(RigTest, OnlyPartsMadeSolvedAnswerTaps) {
    std::vector<std::string> answering;
    bool armsSolved = false;
    build(rowsAt(2), {.getPuzzleComplete = [&](std::string_view part) { return part != "arms" || armsSolved; },
                      .addMutateListener = [&](platform::DisplayObject&,
                                               std::string_view part) { answering.emplace_back(part); }});
    for (const char* part : {"torso", "head", "eyes", "mouth", "legs"})
        EXPECT_NE(std::find(answering.begin(), answering.end(), part), answering.end()) << part;
    EXPECT_EQ(std::find(answering.begin(), answering.end(), "arms"), answering.end());
    armsSolved = true;
    ASSERT_TRUE(change(kArms, rowsAt(3)[kArms]));
    EXPECT_NE(std::find(answering.begin(), answering.end(), "arms"), answering.end());
}

TEST_F(RigTest, PartsMadeInTheDarkStayHidden) {
    build(rowsAt(2));
    rig.toggleCharVisible(false);
    rig.toggleCharVisible(false);
    EXPECT_FALSE(rig.curParts().torso->obj->visible());
    ASSERT_TRUE(change(kLegs, rowsAt(9)[kLegs]));
    const auto* leg = rig.curParts().legs->slots[0].obj.get();
    ASSERT_NE(leg, nullptr);
    EXPECT_FALSE(leg->visible());
    const auto* eye = rig.curParts().eyes->slots[0].obj.get();
    EXPECT_TRUE(eye->visible());
    rig.toggleCharVisible(true);
    EXPECT_TRUE(leg->visible());
}

// Limbs: swapped pair types trade their limbs; a second pair of legs grows and the shadow bounces.
TEST_F(RigTest, LimbsTradePairsAndGrow) {
    build(babyRows());
    ASSERT_TRUE(change(kArms, {"T1", "RED", "T5", "BLUE"}));
    settle();
    const auto* upper = rig.curParts().arms->slots[0].obj.get();
    const auto* lower = rig.curParts().arms->slots[2].obj.get();
    ASSERT_TRUE(upper && lower);
    ASSERT_TRUE(change(kArms, {"T5", "BLUE", "T1", "RED"}));
    EXPECT_EQ(rig.curParts().arms->slots[0].obj.get(), lower);
    EXPECT_EQ(rig.curParts().arms->slots[2].obj.get(), upper);
    settle();
    EXPECT_EQ(countNamed(*rig.bodyGr(), "arm1") + countNamed(*rig.bodyGr(), "arm3"), 2);

    ASSERT_TRUE(change(kLegs, {"T1", "CYAN", "", "NC"}));
    settle();
    ASSERT_TRUE(change(kLegs, {"T1", "CYAN", "T1", "CYAN"}));
    ASSERT_TRUE(rig.curParts().legs->slots[2].obj);
    frames(2);
    EXPECT_GT(engine->transitions().count(), 0U);
    settle();
    for (int i = 0; i < 4; ++i) {
        const auto* leg = rig.curParts().legs->slots[static_cast<std::size_t>(i)].obj.get();
        ASSERT_NE(leg, nullptr);
        EXPECT_NEAR(leg->alpha(), 1, 1e-9);
        EXPECT_NEAR(std::abs(leg->xScale()), 1, 1e-9);
    }
}

// While one pair of legs gives way to another, some leg always reaches down near the ground: the
// body never hangs over nothing. Heights are the creature's own units, above its ground line.
TEST_F(RigTest, TheBodyNeverStandsOnNothing) {
    build(babyRows());
    groups.charGroup->setX(5000);  // no reaction clips
    const std::vector<creature::Props> legRows{{"T1", "CYAN", "", "NC"},
                                               {"T10", "FUXIA", "", "NC"},
                                               {"T18", "PURPLE", "T18", "PURPLE"},
                                               {"T7", "FUXIA", "", "NC"}};
    auto lowestFoot = [&] {
        double lowest = -1e9;
        const platform::Group& root = *groups.charGroup;
        for (std::size_t i = 0; i < root.numChildren(); ++i) {
            const platform::DisplayObject& leg = root.child(i);
            if (leg.name().rfind("leg", 0) != 0 || leg.alpha() < 0.5) continue;
            const platform::Bounds b = leg.contentBounds();
            lowest = std::max(lowest, root.contentToLocal({b.xMax, b.yMax}).y);
        }
        return lowest;
    };
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        engine->random().reseed(seed);
        for (const creature::Props& row : legRows) {
            if (!change(kLegs, row)) continue;
            double highest = -1e9;
            for (int f = 0; f < 50; ++f) {
                frames(1);
                highest = std::max(highest, -lowestFoot());
            }
            EXPECT_LT(highest, 40) << row[0] << " seed " << seed;
        }
    }
}

// The upper arms turning into wings: the old arms shrink on top of the body, the wings stand behind
// the torso, and no hole shows under a wing.
TEST_F(RigTest, ArmsTurningIntoWingsStackRightly) {
    build(rowsAt(1));
    groups.charGroup->setX(5000);
    ASSERT_TRUE(change(kArms, {"T1", "RED", "", "NC"}));
    settle();
    const platform::DisplayObject* oldArm = rig.curParts().arms->slots[0].obj.get();
    ASSERT_TRUE(change(kArms, {"T15", "BLACK", "", "NC"}));
    const platform::Group& body = *rig.bodyGr();
    const platform::DisplayObject* wing = rig.curParts().arms->slots[0].obj.get();
    const platform::DisplayObject* torso = rig.curParts().torso->obj.get();
    EXPECT_LT(body.indexOf(*wing), body.indexOf(*torso));
    EXPECT_GT(body.indexOf(*oldArm), body.indexOf(*torso));
    settle();
    const auto& holes = torso->findAttached<creature::TorsoParts>()->holes;
    EXPECT_EQ(holes[0]->alpha(), 0);
    EXPECT_EQ(holes[1]->alpha(), 0);
}

// A new torso starts smaller when it is wider than the old one, larger when narrower, and settles
// at its own size.
TEST_F(RigTest, NewTorsoSpringsFromTheOldOnesSize) {
    build(rowsAt(1));
    struct Case {
        std::string from, to;
        bool startsSmaller;
    };
    for (const Case& c : {Case{"T9", "T10", true}, Case{"T10", "T9", false}}) {
        change(kTorso, {c.from, "RED"});
        settle();
        ASSERT_TRUE(change(kTorso, {c.to, "RED"}));
        const platform::DisplayObject* fresh = rig.curParts().torso->obj.get();
        EXPECT_EQ(fresh->xScale() < 1, c.startsSmaller) << c.to;
        EXPECT_TRUE(rig.charState().onSwitching);
        settle();
        EXPECT_NEAR(fresh->xScale(), 1, 1e-9);
        EXPECT_EQ(countNamed(*rig.bodyGr(), "torso"), 1);
        EXPECT_FALSE(rig.charState().onSwitching);
    }
}

// A new neck: the head glides to the new neck's head point; one neck is left.
TEST_F(RigTest, TheHeadGlidesOntoANewNeck) {
    Rows rows = rowsAt(1);
    build(rows);
    creature::Props head = rows[kHead];
    head[2] = head[2] == "T2" ? "T7" : "T2";
    ASSERT_TRUE(change(kHead, head));
    const double target = head[2] == "T2" ? -160 : -70;
    frames(3);
    EXPECT_NE(rig.headGr()->y(), target);
    settle();
    EXPECT_NEAR(rig.headGr()->y(), target, 1e-6);
    EXPECT_EQ(countNamed(*rig.headNeckGr(), "neck"), 1);
}

// Eyes of one type keep their objects when the count grows; the new eye takes the middle place.
TEST_F(RigTest, NewEyeTakesTheMiddle) {
    build(rowsAt(1));
    ASSERT_TRUE(change(kEyes, {"T1", "BLUE", "2"}));
    settle();
    const auto* left = rig.curParts().eyes->slots[0].obj.get();
    const auto* right = rig.curParts().eyes->slots[1].obj.get();
    ASSERT_TRUE(change(kEyes, {"T1", "BLUE", "3"}));
    EXPECT_EQ(rig.curParts().eyes->slots[0].obj.get(), left);
    EXPECT_EQ(rig.curParts().eyes->slots[1].obj.get(), right);
    settle();
    const auto* added = rig.curParts().eyes->slots[2].obj.get();
    ASSERT_NE(added, nullptr);
    EXPECT_LT(std::min(left->x(), right->x()), added->x());
    EXPECT_LT(added->x(), std::max(left->x(), right->x()));
    EXPECT_FALSE(rig.charState().onSwitching);
}

// Eye layers coloured "face" take the face's colour: the lids the colour itself, the back its dark
// shade for eyes in front of the face and the colour itself for eyes behind it.
TEST_F(RigTest, FaceColouredEyeLayersFollowTheFace) {
    Rows rows = rowsAt(1);
    for (const auto& [type, behind] : std::vector<std::pair<std::string, bool>>{{"T1", false}, {"T8", true}}) {
        rows[kEyes] = {type, "BLUE+NC+WHITE+face+face", "2"};
        build(rows);
        const std::string face = *rig.curParts().face->colorType;
        const auto& parts = rig.curParts().eyes->slots[0].obj->attached<creature::EyeParts>();
        const auto expect = [](const platform::DisplayObject& layer, const std::string& colorType) {
            const auto c = characters::palette::getColor(colorType).value_or(platform::Color{});
            EXPECT_NEAR(layer.fill().r, c.r, 1e-6) << colorType;
            EXPECT_NEAR(layer.fill().g, c.g, 1e-6) << colorType;
            EXPECT_NEAR(layer.fill().b, c.b, 1e-6) << colorType;
        };
        expect(*parts.lidT, face);
        expect(*parts.lidB, face);
        if (parts.back->findAttached<characters::PngColor>() == nullptr)
            expect(*parts.back, behind ? face : characters::palette::getDarkColorType(face));
        rig.destroy();
        stageGr->removeSelf();
        frames(1);
    }
}

// While the old face shrinks, the eyes gather on it, left to right, at the gathering places.
TEST_F(RigTest, EyesGatherOnTheShrinkingFace) {
    Rows rows = rowsAt(1);
    rows[kEyes] = {"T1", "BLUE", "3"};
    build(rows);
    ASSERT_EQ(rig.curParts().eyes->category, "simpleL");
    ASSERT_TRUE(change(kHead, rowsAt(2)[kHead]));
    frames(16);  // 533 ms: gathered, and the eyes not yet called to the new face
    std::vector<const platform::DisplayObject*> eyes;
    for (int i = 0; i < 3; ++i) eyes.push_back(rig.curParts().eyes->slots[static_cast<std::size_t>(i)].obj.get());
    std::sort(eyes.begin(), eyes.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    const std::array<std::pair<double, double>, 3> gathered{{{-50, -150}, {0, -200}, {50, -150}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(eyes[i]->x(), gathered[i].first, 1e-6);
        EXPECT_NEAR(eyes[i]->y(), gathered[i].second, 1e-6);
        EXPECT_NEAR(eyes[i]->yScale(), 0.5, 1e-6);
    }
    settle();
    const auto table = rig.curParts().face->obj->attached<creature::FaceInfo>().element.getEyePos("simpleL", log);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(eyes[i]->x(), *table.at(3).entries[i].x, 1e-6);
}

// A face morph ends with one face, no circle, and the eyes settled on the new face.
TEST_F(RigTest, FaceMorphLeavesOneFace) {
    build(rowsAt(1));
    const Rows other = rowsAt(2);
    ASSERT_NE(other[kHead][0], rowsAt(1)[kHead][0]);
    ASSERT_TRUE(change(kHead, other[kHead]));
    EXPECT_TRUE(rig.charState().onSwitching);
    frames(10);
    EXPECT_EQ(countNamed(*rig.headGr(), "morphCircle"), 1);
    settle();
    EXPECT_EQ(countNamed(*rig.headGr(), "face"), 1);
    EXPECT_EQ(countNamed(*rig.headGr(), "morphCircle"), 0);
    EXPECT_FALSE(rig.charState().onSwitching);
    const auto* face = rig.curParts().face->obj.get();
    EXPECT_NEAR(face->xScale(), 1, 0.01);
    EXPECT_NEAR(face->alpha(), 1, 1e-9);
}

// Every row of every part builds, and morphs from and to its neighbour; switches that interrupt
// each other end in one creature; afterwards nothing is left over.
TEST_F(RigTest, EveryRowBuildsAndMorphsAndNothingIsLeft) {
    const std::size_t before = engine->stage().objectCount();
    build(babyRows());
    for (std::size_t p = 0; p < 6; ++p) {
        const auto part = creature::dna::validParts[p];
        const int n = creature::dna::getPropertiesLength(part);
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(change(p, creature::dna::getPropertiesFromIndex(part, i))) << partName(p) << " " << i;
            frames(i % 4 == 0 ? 3 : 40);  // every fourth switch interrupts the last one's morph
        }
        settle();
    }
    settle();
    EXPECT_EQ(countNamed(*rig.headGr(), "face"), 1);
    EXPECT_EQ(countNamed(*rig.headGr(), "eye"), rig.curParts().eyes->total.value_or(0));
    EXPECT_EQ(countNamed(*rig.bodyGr(), "torso"), 1);
    EXPECT_EQ(engine->transitions().count(), 0U);
    EXPECT_EQ(engine->timers().count(), 0U);
    rig.destroy();
    stageGr->removeSelf();
    frames(1);
    EXPECT_EQ(engine->stage().objectCount(), before);
}

// Every row also builds at once, in build mode, into a whole creature.
TEST_F(RigTest, EveryRowBuildsInBuildMode) {
    int most = 0;
    for (std::size_t p = 0; p < 6; ++p)
        most = std::max(most, creature::dna::getPropertiesLength(creature::dna::validParts[p]));
    for (int position = 1; position <= most; ++position) {
        takeLog();
        build(rowsAt(position));
        // Every head piece stands where its face puts it: no position was mended, no part unknown.
        const std::string said = takeLog();
        EXPECT_EQ(said.find("posTable"), std::string::npos) << position << ": " << said;
        EXPECT_EQ(said.find("not found"), std::string::npos) << position << ": " << said;
        EXPECT_EQ(said.find("not enough elements"), std::string::npos) << position << ": " << said;
        EXPECT_EQ(countNamed(*rig.headGr(), "face"), 1) << position;
        const auto* face = rig.curParts().face->obj.get();
        EXPECT_EQ(face->alpha(), 1) << position;
        for (int i = 0; i < rig.curParts().eyes->total.value_or(0); ++i)
            EXPECT_EQ(rig.curParts().eyes->slots[static_cast<std::size_t>(i)].obj->alpha(), 1) << position;
        rig.destroy();
        stageGr->removeSelf();
        frames(1);
    }
}

// A switch near the middle of the screen brings a reaction clip after the part's delay; asleep,
// or 300 or more from the middle, only the mutation sound plays.
TEST_F(RigTest, ReactionsComeNearTheMiddleAndNotInSleep) {
    std::vector<std::string> clips, sounds;
    std::optional<creature::RunningClip> running;
    build(rowsAt(1), {.playMutationSound = [&](std::string_view p) { sounds.emplace_back(p); },
                      .initAnim = [&](const creature::ClipRequest& r) { clips.push_back(r.name); },
                      .getCurAnim = [&] { return running; }});
    struct Case {
        double fromMiddle;
        std::optional<creature::RunningClip> clip;
        bool reacts;
    };
    int position = 2;
    for (const Case& c : {Case{0, {}, true}, Case{299, {}, true}, Case{300, {}, false},
                          Case{0, creature::RunningClip{.id = "snore"}, false},
                          Case{0, creature::RunningClip{.id = "sleep", .soft = true}, false},
                          Case{0, creature::RunningClip{.id = "sleep", .soft = false}, true}}) {
        clips.clear(), sounds.clear();
        running = c.clip;
        groups.charGroup->setX(768 + c.fromMiddle);
        ASSERT_TRUE(change(kArms, rowsAt(position++)[kArms]));
        frames(13);  // past 400 ms, the arms' delay
        ASSERT_EQ(sounds, std::vector<std::string>{"arms"});
        EXPECT_EQ(clips.size(), c.reacts ? 1U : 0U) << c.fromMiddle;
        if (!clips.empty()) {
            EXPECT_EQ(clips[0].substr(0, 9), "switchArm");
        }
        settle();
    }
    // A second switch before the first reaction replaces it: one clip, not two.
    clips.clear();
    running.reset();
    groups.charGroup->setX(768);
    change(kArms, rowsAt(20)[kArms]);
    frames(3);
    change(kArms, rowsAt(21)[kArms]);
    frames(20);
    EXPECT_EQ(clips.size(), 1U);
}

// Switches that interrupt each other's morphs end in one whole creature.
TEST_F(RigTest, InterruptedSwitchesEndInOneCreature) {
    build(rowsAt(1));
    for (std::size_t p : {kHead, kEyes, kTorso, kLegs, kArms, kMouth}) {
        for (int position = 2; position <= 9; ++position) {
            change(p, rowsAt(position)[p]);
            frames(position % 3 + 1);
        }
        settle();
        const auto& cur = rig.curParts();
        EXPECT_EQ(countNamed(*rig.headGr(), "face"), 1) << partName(p);
        EXPECT_EQ(countNamed(*rig.headGr(), "morphCircle"), 0) << partName(p);
        EXPECT_EQ(countNamed(*rig.headGr(), "eye"), cur.eyes->total.value_or(0)) << partName(p);
        EXPECT_EQ(countNamed(*rig.bodyGr(), "torso"), 1) << partName(p);
        EXPECT_EQ(countNamed(*rig.headGr(), "mouth"), cur.mouth->obj ? 1 : 0) << partName(p);
        int legs = 0, arms = 0;
        for (int i = 1; i <= 4; ++i) {
            legs += countNamed(*groups.charGroup, "leg" + std::to_string(i));
            arms += countNamed(*rig.bodyGr(), "arm" + std::to_string(i));
        }
        int liveLegs = 0, liveArms = 0;
        for (const auto& slot : cur.legs->slots) liveLegs += slot.obj ? 1 : 0;
        for (const auto& slot : cur.arms->slots) liveArms += slot.obj ? 1 : 0;
        EXPECT_EQ(legs, liveLegs) << partName(p);
        EXPECT_EQ(arms, liveArms) << partName(p);
        EXPECT_FALSE(rig.charState().onSwitching) << partName(p);
        for (const auto& slot : cur.eyes->slots)
            if (slot.obj) {
                EXPECT_EQ(slot.obj->alpha(), 1) << partName(p);
            }
    }
    EXPECT_EQ(engine->transitions().count(), 0U);
}

}  // namespace
