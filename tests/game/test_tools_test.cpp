#include <gtest/gtest.h>

#include "creature/dna_tables.hpp"
#include "drive/options.hpp"
#include "play_fixture.hpp"

namespace playtest {
namespace {

using creature::dna::BodyPart;
using creature::dna::StepDirection;
using game::test_tools::PropsTestPanel;

// The play scene of a game started with these driver options ("--test-profile", "--set", ...).
drive::DriveOptions withArgs(const apptest::DataDir& data, std::vector<std::string> args) {
    args.insert(args.begin(), {"--set", "skipPuzzles=true"});
    drive::ParsedOptions parsed = drive::parseOptions(args);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    const drive::DriveOptions base = gameOptions(data.path);
    parsed.options.dataDir = base.dataDir;
    parsed.options.assets = base.assets;
    return parsed.options;
}

class ToolsTest : public ::testing::Test {
  protected:
    void enter(std::vector<std::string> args, bool unforced = false) {
        play = std::make_unique<Play>(withArgs(data, std::move(args)));
        // The test profile replaces every toy asked for by one; a developer trying toys turns that off.
        if (unforced) play->g.app().settings().profile.forceInteraction.reset();
        play->enter();
    }
    Play& p() { return *play; }
    game::test_tools::TestTools* tools() { return p().scene().testTools(); }
    const characters::PartTables& shown() { return p().scene().rig()->curParts(); }
    void touch(const std::string& name) {
        p().g.tap(name);
        p().step(1);
    }
    // Empties the field by its delete key and types into it.
    void typeInto(const std::string& field, const std::string& text) {
        touch(field);
        for (int i = 0; i < 16; ++i) p().g.run("key deleteBack");
        p().g.run("type " + text);
        p().step(1);
    }

    apptest::DataDir data;
    std::unique_ptr<Play> play;
};

TEST_F(ToolsTest, EachToolShowsOnlyUnderItsFlag) {
    struct Case {
        std::vector<std::string> args;
        bool parts, starters, panel;
    };
    const std::vector<std::string> all{"--set", "showTestButtons=true", "--set", "showTestInterButton=true",
                                       "--set", "testCharacters=true"};
    std::vector<std::string> testAll = all;
    testAll.insert(testAll.begin(), "--test-profile");
    const std::vector<Case> cases{
        {{}, false, false, false},                  // the shipped profile
        {{"--test-profile"}, false, false, false},  // the test profile leaves them off too
        {all, false, false, true},                  // the first two need the test mode
        {testAll, true, true, true},
    };
    for (const Case& c : cases) {
        enter(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(p().g.countOf("test_button_Torso") == 1, c.parts) << what;
        EXPECT_EQ(p().g.countOf("test_toy_field") == 1, c.starters) << what;
        EXPECT_EQ(p().g.countOf("test_panel_start") == 1, c.panel) << what;
        EXPECT_EQ(tools() != nullptr, c.parts || c.starters || c.panel) << what;
        if (c.panel) {
            // The creature starts in every part's default row.
            EXPECT_EQ(*shown().torso->id, creature::dna::getDefaultProperties(BodyPart::torso));
            EXPECT_EQ(*shown().mouth->id, creature::dna::getDefaultProperties(BodyPart::mouth));
        }
        play.reset();
    }
}

// The test profile opens every page solved and builds the creature with the parts they show (the
// shipped profile ignores the flags); the auto-place button shows under its own flag; the creature
// comes in with an idle in place of an entrance.
TEST_F(ToolsTest, TheTestProfileSolvesThePagesBuildsTheCreatureAndOffersAutoPlace) {
    struct Case {
        std::vector<std::string> args;
        bool testMode, button;
    };
    const std::vector<Case> cases{
        {{"--set", "autoPlaceDnaButton=true"}, false, false},
        {{"--test-profile"}, true, false},
        {{"--test-profile", "--set", "autoPlaceDnaButton=true"}, true, true},
    };
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        play = std::make_unique<Play>(withArgs(data, c.args));
        ASSERT_TRUE(p().g.toGallery());
        p().g.chooseFirst();
        ASSERT_TRUE(p().g.waitFor("game"));
        p().step(2);
        const std::string clip = p().g.run("state")["clip"];
        EXPECT_EQ(clip.starts_with("walkFrom"), !c.testMode) << what << " " << clip;
        p().step(150);
        EXPECT_EQ(p().editor().autoPlaceButton() != nullptr, c.button) << what;
        const auto state = p().g.run("state");
        ASSERT_EQ(state["dnaIndexes"].size(), 6U);
        for (const auto& [part, index] : state["dnaIndexes"].items())
            EXPECT_EQ(index, c.testMode ? 1 : 0) << what << " " << part;
        EXPECT_EQ(*shown().torso->id == creature::dna::getDefaultProperties(BodyPart::torso), !c.testMode) << what;
        play.reset();
    }
}

TEST_F(ToolsTest, PartButtonsDressThePartAndTheFieldsApplyWhatWasTyped) {
    enter({"--test-profile", "--set", "showTestButtons=true"});
    auto* parts = tools()->partButtons();
    ASSERT_NE(parts, nullptr);
    touch("test_button_Mouth");
    EXPECT_EQ(*shown().mouth->id, creature::Props{parts->field("Mouth")->text()});
    touch("test_button_Eyes");
    EXPECT_EQ((*shown().eyes->id)[0], parts->field("Eyes", 1)->text());
    EXPECT_EQ(std::to_string(*shown().eyes->total), parts->field("Eyes", 2)->text());
    touch("test_button_Torso");
    const std::string torso = (*shown().torso->id)[0];
    EXPECT_EQ(torso.front(), 'T');
    p().step(60);

    typeInto("test_field_Head_1", "T7");
    touch("test_apply_Head");
    EXPECT_EQ((*shown().face->id)[0], "T7");
    EXPECT_EQ((*shown().face->id)[1], "BLACK");
    EXPECT_EQ((*shown().neck->id)[0], "T5");
    p().step(60);
    typeInto("test_field_Eyes_2", "4");
    touch("test_apply_Eyes");
    EXPECT_EQ(shown().eyes->total, 4);
    typeInto("test_field_Legs_1", "T3");
    typeInto("test_field_Legs_2", "T3");
    touch("test_apply_Legs");
    p().step(60);
    EXPECT_NE(shown().legs->slots[2].obj.get(), nullptr);  // the second field's type gives the second pair
}

TEST_F(ToolsTest, StartersStartTheToyAndTheClipTypedInThem) {
    enter({"--test-profile", "--set", "showTestInterButton=true"}, true);
    ASSERT_NE(tools()->starters(), nullptr);
    EXPECT_EQ(tools()->starters()->toyField()->text(), "dance");
    EXPECT_EQ(tools()->starters()->clipField()->text(), "danceFlamenco");
    typeInto("test_clip_field", "sneeze");
    touch("test_clip_button");
    EXPECT_EQ(p().g.run("state")["clip"], "sneeze");
    p().step(120);
    typeInto("test_toy_field", "food");
    touch("test_toy_button");
    p().step(2);
    EXPECT_EQ(p().g.run("state")["toy"], "food");
}

// A hand-stepped test of every row: the arrows step it, and once it has run out they rest until
// the next start instead of stepping a test that is no longer there.
TEST_F(ToolsTest, ArrowsStepAManualTestAndRestOnceItHasRunOut) {
    enter({"--set", "testCharacters=true"});
    PropsTestPanel* panel = tools()->panel();
    ASSERT_NE(panel, nullptr);
    const auto torsoAt = [&] { return panel->params().bodyParts[0].currPos; };
    EXPECT_EQ(p().g.countOf("test_panel_next"), 1);
    touch("test_panel_mode");
    EXPECT_EQ(panel->modeLabel(), "MANUAL");
    EXPECT_FALSE(panel->arrowsTouchable());

    touch("test_panel_start");
    EXPECT_EQ(panel->startLabel(), "STOP");
    EXPECT_TRUE(panel->arrowsTouchable());
    touch("test_panel_mode");  // the mode stays while a test runs
    EXPECT_EQ(panel->modeLabel(), "MANUAL");
    touch("test_panel_next");
    touch("test_panel_next");
    EXPECT_EQ(torsoAt(), 2);
    EXPECT_EQ(*shown().torso->id, creature::dna::getPropertiesFromIndex(BodyPart::torso, 2));
    touch("test_panel_prev");
    touch("test_panel_prev");
    EXPECT_EQ(torsoAt(), 0);
    touch("test_panel_prev");  // before the first row: the test has run out
    EXPECT_FALSE(panel->iterator().running());
    EXPECT_EQ(panel->startLabel(), "START");
    EXPECT_FALSE(panel->arrowsTouchable());

    const creature::Props before = *shown().torso->id;
    touch("test_panel_next");
    EXPECT_EQ(torsoAt(), 0);
    EXPECT_EQ(*shown().torso->id, before);
    // Starting again carries on from where it stopped.
    touch("test_panel_start");
    touch("test_panel_next");
    EXPECT_EQ(torsoAt(), 1);
    touch("test_panel_start");
    EXPECT_EQ(panel->startLabel(), "START");
}

TEST_F(ToolsTest, OptionsChooseAPartThatRunsByItselfToItsLastRow) {
    enter({"--set", "testCharacters=true"});
    PropsTestPanel* panel = tools()->panel();
    ASSERT_NE(panel, nullptr);
    touch("test_panel_options");
    p().step(10);
    auto state = panel->popup().state();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->rows.size(), 7u);
    const std::size_t mouthRow = 4;
    ASSERT_EQ(state->rows[mouthRow].id, "mouth");
    const int rows = creature::dna::getPropertiesLength(BodyPart::mouth);
    EXPECT_EQ(state->rows[mouthRow].max, rows);
    const platform::Point tick = state->rows[mouthRow].row.get()->localToContent({30, 0});
    const platform::Point ok = Play::centre(*state->yes.get());
    state.reset();
    p().tapAt(tick);
    p().tapAt(ok);
    p().step(15);
    EXPECT_EQ(panel->popup().state(), nullptr);
    EXPECT_FALSE(panel->params().allChosen);
    EXPECT_EQ(panel->params().bodyParts[3].loopOrder, 1);

    touch("test_panel_start");
    touch("test_panel_options");  // not while the test runs
    EXPECT_EQ(panel->popup().state(), nullptr);
    p().step(rows + 5);
    EXPECT_FALSE(panel->iterator().running());
    EXPECT_EQ(panel->startLabel(), "START");
    EXPECT_EQ(panel->params().bodyParts[3].startPos, rows);
    EXPECT_EQ(*shown().mouth->id, creature::dna::getPropertiesFromIndex(BodyPart::mouth, rows));
    // RESET puts every part back on its chosen start row.
    touch("test_panel_reset");
    EXPECT_EQ(panel->params().bodyParts[3].startPos, 0);
    EXPECT_EQ(*shown().mouth->id, creature::dna::getDefaultProperties(BodyPart::mouth));
}

}  // namespace
}  // namespace playtest
