/*
 * Follows a player through the play scene by touch: solving the pages, mutating parts, taking a
 * photo, leaving, and finding the same creature after a restart. Two shorter tests cover a drag
 * that makes the creature lean and the intro's skip flag outside test mode. Progress is read back
 * from the editor, the part indexes and the files in the data folder, so the order of the steps is
 * part of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/files/files.hpp"
#include "play_fixture.hpp"

namespace {

using apptest::DataDir;
using playtest::Play;

// Counts the entries directly inside a folder, subfolders included but not searched. A folder that
// does not exist counts as 0, since iterating over it would throw.
std::size_t filesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    if (std::filesystem::exists(dir))
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(PlayScene, ANewCreatureIsMadeByTouchAloneAndComesBackAfterARestart) {
    DataDir data;
    std::map<std::string, int> made;
    {
        // Lives only in this block, so the first game is destroyed before the second one opens the
        // same data folder.
        Play p(data.path);
        p.enter();
        ASSERT_FALSE(HasFatalFailure());
        playtest::solveAll(p);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(p.editor().solvedCount(), 6);
        for (const auto& [part, index] : p.dnaIndexes()) EXPECT_GT(index, 0) << part;

        // Blocks reordered on the open page: its part mutates.
        p.step(60);
        // The slot positions below are of use only once the blocks have come to rest.
        ASSERT_FALSE(p.editor().moving());
        const int open = p.editor().currentPage().value();
        const auto& geo = p.editor().geometry();
        const auto& codeGroup = *p.editor().page(open).codeGroup;
        const std::string before = p.editor().page(open).dnaCode;
        // Slots are given in the code group's own coordinates, while touches need content
        // coordinates. The drag runs along the upper row from slot 1 to 40 past slot 6, which
        // changes the order of the blocks.
        const platform::Point from = codeGroup.localToContent({geo.slotX(1), 54 + geo.upperY()});
        const platform::Point to = codeGroup.localToContent({geo.slotX(6) + 40, 54 + geo.upperY()});
        p.down(from);
        p.slide(from, to, 10);
        p.up(to);
        p.step(40);
        EXPECT_NE(p.editor().page(open).dnaCode, before) << "page " << open;

        // A tap on the creature's torso mutates it.
        const auto beforeTap = p.dnaIndexes();
        p.tapAt(Play::centre(*p.scene().rig()->getCurPart({.id = "torso"}).obj.get()));
        p.step(60);
        EXPECT_NE(p.dnaIndexes(), beforeTap);

        // A photo into the photo library.
        p.hideStrip();
        p.tapAt(Play::centre(*p.scene().snapshot()->icon()));
        p.step(40);
        ASSERT_NE(p.scene().snapshot()->polaroid(), nullptr);
        p.g.tap("polaroid_save");
        p.step(40);
        EXPECT_FALSE(p.scene().snapshot()->isActive());
        EXPECT_EQ(filesIn(data.path / "photos"), 1U);
        EXPECT_TRUE(p.scene().dnaIsVisible());

        // Left through the back icon: saved without asking.
        made = p.dnaIndexes();
        p.hideStrip();
        p.g.tapIcon();
        ASSERT_TRUE(p.g.waitFor("navCharacters"));
        EXPECT_TRUE(std::filesystem::exists(data.path / "documents" / "creature_1_props.json"));
        EXPECT_TRUE(std::filesystem::exists(data.path / "documents" / "creature_1_pic.jpg"));
    }
    Play again(data.path);
    again.enter();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(again.dnaIndexes(), made);
    EXPECT_EQ(again.editor().solvedCount(), 6);
}

}  // namespace

namespace {

TEST(PlayScene, ADragAcrossTheBodyPushesTheCreatureIntoALean) {
    DataDir data;
    Play p(data.path);
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    playtest::solveAll(p);
    ASSERT_FALSE(HasFatalFailure());
    p.step(60);
    // The centre is kept as a point before the drag, so the path does not shift if the creature
    // moves under the finger.
    const platform::Point from = Play::centre(*p.scene().rig()->getCurPart({.id = "torso"}).obj.get());
    p.down(from);
    p.slide(from, {from.x + 320, from.y}, 6);
    p.up({from.x + 320, from.y});
    const std::string clip = p.g.run("state")["clip"].get<std::string>();
    // rfind from position 0 tests for a prefix: any clip whose name begins with moveRight will do.
    EXPECT_EQ(clip.rfind("moveRight", 0), 0U) << clip;
}

// The intro's skip flag takes test mode: without it the intro runs and the strip opens as usual.
TEST(PlayScene, TheSkipFlagForTheIntroOutsideTestModeStillOpensTheStrip) {
    DataDir data;
    drive::DriveOptions options = apptest::gameOptions(data.path);
    options.flags.emplace("skipSpiralAnim", "true");
    Play p(std::move(options));
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    p.step(60);
    EXPECT_EQ(p.editor().currentPage(), 1);
    EXPECT_TRUE(p.editor().page(1).page->visible());
}

}  // namespace
