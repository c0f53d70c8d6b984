/*
 * Checks the colour names first as plain functions: looking a name up, shading it, drawing one at
 * random, turning it into a short code and copying a slot's id list. The second half runs a tinter
 * on a live engine, where a tint either lands at once or fades over frames in a transition slot.
 * Both halves meet in the names, since what the lookup refuses decides what the tinter paints. The
 * fades need frames to be stepped before their result can be read, and an object must have its
 * transitions initialised before a fade is kept on it.
 */
#include "characters/palette.hpp"

#include <set>

#include "../common/engine_fixture.hpp"
#include "common/animators.hpp"
#include "common/screen_metrics.hpp"
#include "platform/display/group.hpp"
#include "platform/system/random.hpp"

namespace {

using characters::palette::getDarkColorType;

TEST(Palette, KeepsItsNotableColours) {
    const auto pink = characters::palette::getColor("PINK");
    ASSERT_TRUE(pink);
    EXPECT_EQ(*pink, (platform::Color{0, 0.64, 0.467}));  // a blue-green, as creatures have always worn it
    EXPECT_GT(characters::palette::getColor("BLACK_M")->r, characters::palette::getColor("BLACK")->r);
    EXPECT_EQ(*characters::palette::getColor("BLACK_D"), *characters::palette::getColor("GREY_D"));
    EXPECT_EQ(*characters::palette::getColor("NC_M"), *characters::palette::getColor("WHITE_M"));
    EXPECT_EQ(*characters::palette::getColor("NC_D"), *characters::palette::getColor("WHITE_D"));
    EXPECT_EQ(*characters::palette::getColor("RED"), (platform::Color{0.8, 0.27, 0.32}));
    // The lookup is exact: it minds case, does not split a joined pair, and "NC" has no colour of
    // its own although its two shades above do.
    for (const char* none : {"NC", "", "SKIN", "RED+YELLOW", "RED_X", "Red"})
        EXPECT_FALSE(characters::palette::getColor(none)) << none;
}

// A base name gains _D, or _M when medium is asked for, while a name that is already shaded or has
// no shades comes back unchanged. A missing name counts as "NC". In a pair each piece is shaded by
// itself, and a third piece is dropped, so RED+CYAN+BLACK gives RED_D+CYAN_D.
TEST(Palette, ShadesNamesAndPairs) {
    const struct {
        std::optional<std::string_view> in;
        bool medium;
        std::string out;
    } cases[] = {
        {"CYAN", false, "CYAN_D"},
        {"CYAN", true, "CYAN_M"},
        {"CYAN_D", false, "CYAN_D"},
        {"NC", false, "NC_D"},
        {"", true, "NC_M"},
        {std::nullopt, false, "NC_D"},
        {"SKIN", false, "SKIN"},
        {"RED+NC", true, "RED_M+NC_M"},
        {"RED+CYAN+BLACK", false, "RED_D+CYAN_D"},
        {"RED++", false, "RED++"},  // one piece: shaded whole, and no such shade
    };
    for (const auto& c : cases) EXPECT_EQ(getDarkColorType(c.in, c.medium), c.out) << c.in.value_or("<none>");
}

TEST(Palette, RandomColoursAreBaseNamesAndLeaveOneOut) {
    // The fixed seed makes the draws repeatable. With 14 names to find, 600 draws leave
    // practically no chance of missing one.
    platform::Random random(7);
    std::set<std::string> seen;
    for (int i = 0; i < 600; ++i) {
        const std::string c = characters::palette::getRandomColorType(random, "RED");
        EXPECT_NE(c, "RED");
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 14u);  // every other base name, no shade and no "NC"
    for (const std::string& c : seen) EXPECT_TRUE(characters::palette::getColor(c)) << c;
    seen.clear();
    // "NC_M" is not a base name, so leaving it out removes nothing and the full 15 turn up, one
    // more than when "RED" was left out.
    for (int i = 0; i < 600; ++i) seen.insert(characters::palette::getRandomColorType(random, "NC_M"));
    EXPECT_EQ(seen.size(), 15u);
}

TEST(Palette, ShortcutsSlotsAndIdCopies) {
    // The set merges equal codes, so two names sharing one would bring the count below 15.
    std::set<std::string> codes;
    for (const std::string& name : characters::palette::baseNames())
        codes.insert(characters::palette::getColorShortcut(name));
    EXPECT_EQ(codes.size(), 15u) << "each base name has a code of its own";
    EXPECT_EQ(characters::palette::getColorShortcut(""), "EM");
    EXPECT_EQ(characters::palette::getColorShortcut("RED_D"), "NC");

    EXPECT_EQ(characters::palette::getMaxItems("eyes"), 6);
    EXPECT_EQ(characters::palette::getMaxItems("ears"), 2);
    EXPECT_EQ(characters::palette::getMaxItems("face"), 0);

    // The target starts with one entry and must end with the source's two, so the list is replaced
    // and not merged.
    characters::PartSlot source{.id = characters::Props{"T1", "RED"}}, target{.id = characters::Props{"T9"}};
    characters::palette::copyID(source, target);
    EXPECT_EQ(target.id, source.id);
    target.id->at(0) = "T2";
    EXPECT_EQ(source.id->at(0), "T1") << "the copy is a list of its own";
    // A source without an id clears the target's id instead of leaving the old one standing.
    characters::palette::copyID(characters::PartSlot{}, target);
    EXPECT_FALSE(target.id);
}

// The members are built in the order they are declared, and later ones take references to earlier
// ones: the slots need the tweens, the animators need slots and screen, the tinter needs slots and
// animators. Keep that order when adding one.
class TinterTest : public testing_support::EngineTest {
  protected:
    common::TweenEngine tweens{engine->frameEvents(), [this] { return engine->now(); }};
    common::SlotKeeper slots{log, tweens};
    common::ScreenMetrics screen;
    common::Animators animators{engine->transitions(), slots, log, engine->random(), screen};
    characters::Tinter tinter{slots, animators, log};
};

TEST_F(TinterTest, SetsAtOnceWithCallbacksAroundIt) {
    auto* r = rect();
    slots.initTransitions(*r);
    std::string order;
    tinter.setColor({.obj = r,
                     .colorType = "RED",
                     .start = [&] { order += "start(" + std::to_string(r->fill().r) + ")"; },
                     .func = [&] { order += " func"; }});
    EXPECT_EQ(r->fill(), (platform::Color{0.8, 0.27, 0.32}));
    // The start callback still reads the white fill, 1 in red, which proves it runs before the
    // colour is set; func follows it.
    EXPECT_EQ(order, "start(1.000000) func");

    tinter.setColor({.obj = r, .colorType = "RED+YELLOW"});
    EXPECT_EQ(r->fill(), (platform::Color{1, 1, 1})) << "a pair is split by the caller; whole it tints white";
}

TEST_F(TinterTest, FadesInTheColourSlotAndANewTintCancelsTheFade) {
    auto* r = rect();
    slots.initTransitions(*r);
    int done = 0;
    tinter.setColor({.obj = r, .colorType = "CYAN", .anim = true, .dur = 300, .start = [] {}, .func = [&] { ++done; }});
    EXPECT_TRUE(slots.transActive(r, common::Slot::color));
    frames(3);
    EXPECT_LT(r->fill().r, 1);
    // An immediate tint must also end the running fade, or the fade would go on writing its own
    // colour over the yellow. The cancelled fade's func must not run, so done stays 0 through the
    // next 20 frames.
    tinter.setColor({.obj = r, .colorType = "YELLOW"});
    frames(20);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(r->fill(), (platform::Color{1, 0.8, 0}));
}

TEST_F(TinterTest, LeavesPrePaintedObjectsAloneAndReportsAMissingOne) {
    auto* r = rect();
    // A name in the attached PngColor makes the tinter leave the object alone altogether: no fill
    // change and neither callback.
    r->attached<characters::PngColor>().name = "BLACK";
    bool called = false;
    tinter.setColor({.obj = r, .colorType = "RED", .start = [&] { called = true; }, .func = [&] { called = true; }});
    EXPECT_EQ(r->fill(), (platform::Color{1, 1, 1}));
    EXPECT_FALSE(called);

    tinter.setColor({.colorType = "RED"});
    EXPECT_NE(logText.str().find("ERROR! In commonElemnts/setColor obj is nil"), std::string::npos);
}

TEST_F(TinterTest, KeepsTheFadeInTheOwnersSlot) {
    auto* owner = engine->stage().create<platform::Group>(nullptr);
    slots.initTransitions(*owner);
    // The group in between shows that the owner need not be the direct parent. The rectangle never
    // gets transitions of its own; the fade changes its fill but lives in the owner's slot.
    auto* inner = engine->stage().create<platform::Group>(owner);
    auto* r = engine->stage().create<platform::Rect>(inner, 10, 10);
    tinter.setColor({.obj = r, .objWithTrans = owner, .colorType = "RED", .anim = true});
    EXPECT_TRUE(slots.transActive(owner, common::Slot::color));
    frames(12);
    EXPECT_EQ(r->fill(), (platform::Color{0.8, 0.27, 0.32}));
}

}  // namespace
