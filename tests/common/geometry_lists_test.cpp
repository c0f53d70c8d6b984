/*
 * Checks the random and comparison helpers for lists, then the helpers that build display objects
 * from screen measurements. The list tests need no engine: they pass in their own generator, and
 * repeat a draw 200 times where the claim is about what can come up. The background tests run on
 * the engine fixture and read the result back from the built group, through its child count,
 * positions and scale.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "common/geometry.hpp"
#include "common/screen_metrics.hpp"
#include "engine_fixture.hpp"
#include "platform/system/random.hpp"

namespace {

TEST(RandomChoice, PicksFromTheWholeListAndNothingFromAnEmptyOne) {
    platform::Random random(7);
    EXPECT_FALSE(common::randChoose(std::vector<int>{}, random).has_value());
    EXPECT_EQ(common::randChoose(std::vector<int>{4}, random), 4);
    std::set<int> seen;
    // The list is not empty, so the optional holds a value and can be dereferenced. With even
    // odds, the chance that 200 draws miss one of three values is negligible.
    for (int i = 0; i < 200; ++i) seen.insert(*common::randChoose(std::vector<int>{1, 2, 3}, random));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(RandomChoice, ShufflesKeepTheElementsAndOnlyTheInPlaceOneChangesItsArgument) {
    platform::Random random(11);
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<int> copy = common::shuffleTable(original, random);
    // A shuffle may return the order it was given; with ten distinct elements that is one order in
    // 3,628,800.
    EXPECT_NE(copy, original);
    EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), original.begin()));
    EXPECT_TRUE(common::shuffleTable(std::vector<int>{}, random).empty());

    std::vector<int> inPlace = original;
    common::shuffle(inPlace, random);
    EXPECT_NE(inPlace, original);
    EXPECT_TRUE(std::is_permutation(inPlace.begin(), inPlace.end(), original.begin()));

    // Every element can land anywhere, the last one included.
    std::set<int> lastSeen;
    for (int i = 0; i < 200; ++i) {
        // Rebuilt on every pass, so the last element comes from a single shuffle of 1, 2, 3 and
        // not from a chain of them.
        std::vector<int> three{1, 2, 3};
        common::shuffle(three, random);
        lastSeen.insert(three.back());
    }
    EXPECT_EQ(lastSeen.size(), 3U);
}

TEST(Lists, EqualityWithAndWithoutOrder) {
    const std::vector<int> a{1, 2}, b{2, 1}, c{1, 2, 3};
    EXPECT_FALSE(common::areTablesEqual(&a, &b));
    EXPECT_TRUE(common::areTablesEqual(&a, &b, true));
    EXPECT_FALSE(common::areTablesEqual(&a, &c, true));
    // With two bare nullptr arguments the element type cannot be deduced, hence the explicit int.
    EXPECT_TRUE(common::areTablesEqual<int>(nullptr, nullptr));
    EXPECT_FALSE(common::areTablesEqual<int>(&a, nullptr));
    EXPECT_TRUE(common::existsInTable(std::vector<std::string>{"food", "dance"}, "dance"));
    EXPECT_FALSE(common::existsInTable(std::vector<std::string>{}, "dance"));
}

class BackgroundTest : public testing_support::EngineTest {
  protected:
    common::ScreenMetrics screen;
    platform::Group* tiles(common::Background2ColumnsParams params) {
        params.image = "tile.png";
        return common::background_2columns(engine->stage(), screen, params);
    }
};

TEST_F(BackgroundTest, RowsFollowTheCountTheHeightTheConditionOrTheScreen) {
    auto* three = tiles({.w = 768, .h = 500, .rows = 3});
    ASSERT_EQ(three->numChildren(), 6U);
    // Children run row by row from index 0, so child 5 is the second column of the third row: x =
    // 768, y = 2 * 500.
    EXPECT_DOUBLE_EQ(three->child(5).x(), 768);
    EXPECT_DOUBLE_EQ(three->child(5).y(), 1000);

    // Rows are added until 1200 is covered: 500, 1000, 1500, which makes three rows of two.
    EXPECT_EQ(tiles({.w = 768, .h = 500, .height = 1200})->numChildren(), 6U);
    // Two rows reach 1000, the first multiple of 500 at which the condition fails.
    EXPECT_EQ(tiles({.w = 768, .h = 500, .condition = [](double h) { return h < 900; }})->numChildren(), 4U);
    EXPECT_EQ(tiles({.w = 768, .h = 500})->numChildren(), 10U);  // bottoms 500 .. 2500 against 2048
    EXPECT_EQ(tiles({.w = 768, .h = 0})->numChildren(), 2U);     // a flat row cannot cover anything
}

TEST_F(BackgroundTest, ANarrowTilingIsStretchedToTheScreen) {
    auto* narrow = tiles({.w = 300, .h = 100, .rows = 1});
    // Two columns of 300 span 600 units of a screen 1536 wide, giving a factor of 2.56 across and
    // none down. Two columns of 800 already span 1600 and are not shrunk.
    EXPECT_DOUBLE_EQ(narrow->xScale(), 1536.0 / 600);
    EXPECT_DOUBLE_EQ(narrow->yScale(), 1);
    EXPECT_DOUBLE_EQ(tiles({.w = 800, .h = 100, .rows = 1})->xScale(), 1);
}

TEST_F(BackgroundTest, TheReferenceMarkerSitsOnTheAnchorPoint) {
    auto* group = engine->stage().create<platform::Group>(nullptr);
    group->setPosition(10, 20);
    auto* r = engine->stage().create<platform::Rect>(group, 100, 50);
    r->setAnchor(0, 1);
    r->setPosition(100, 200);
    auto* marker = common::viewReferencePoint(*r);
    // The rectangle's position is that of its anchor point, and the group's offset is added to it:
    // 100 + 10 and 200 + 20.
    EXPECT_DOUBLE_EQ(marker->x(), 110);
    EXPECT_DOUBLE_EQ(marker->y(), 220);
    EXPECT_DOUBLE_EQ(marker->width(), 10);
}

}  // namespace
