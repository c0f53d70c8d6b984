/*
 * Checks the food tables as plain data, without a scene or a running toy. The list test builds the
 * floor, tray and junk lists for each vegetarian setting, while the others read the catalogues,
 * outlines and crumb colours directly. The expected sizes and counts are tied to the present
 * records, so adding or changing a food means updating them together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "code_interactions/food/food_catalogue.hpp"
#include "platform/system/random.hpp"

namespace {

using namespace code_interactions::food;

// Collecting into a set makes the comparison ignore order, and a name listed twice would count
// once.
std::set<std::string> names(const std::vector<const FoodRecord*>& list) {
    std::set<std::string> out;
    for (const FoodRecord* r : list) out.insert(r->name);
    return out;
}

const std::set<std::string> meat{"burger", "chicken", "fish", "meat", "pizza", "sausage"};

TEST(FoodCatalogue, TheVegetarianSettingLeavesOutEveryMeatButNeverTheJunk) {
    struct Case {
        bool vegetarian;
        std::size_t floor, tray;
    };
    // The six meats explain both differences: 22 - 6 = 16 on the floor and 17 - 6 = 11 on the
    // tray.
    for (const Case c : {Case{true, 16, 11}, Case{false, 22, 17}}) {
        const FoodLists lists = buildFoodLists(c.vegetarian);
        EXPECT_EQ(lists.floor.size(), c.floor) << c.vegetarian;
        EXPECT_EQ(lists.tray.size(), c.tray) << c.vegetarian;
        EXPECT_EQ(names(lists.junk), (std::set<std::string>{"bone", "boot"}));
        std::size_t meats = 0;
        for (const auto* list : {&lists.floor, &lists.tray})
            for (const FoodRecord* r : *list) meats += meat.count(r->name);
        // With meat allowed, six names found in each of two lists make 12.
        EXPECT_EQ(meats, c.vegetarian ? 0U : 12U) << c.vegetarian;
        for (const FoodRecord* r : lists.tray) EXPECT_TRUE(r->tray) << r->name;
        EXPECT_GE(lists.floor.size(), 5U);  // a floor of five foods is always full
    }
}

TEST(FoodCatalogue, TrayScalesOffsetsAndDislikes) {
    // The map keeps pointers into the catalogues. Looking up an absent name with [] would insert a
    // null pointer, so the names below must match the records' spelling exactly.
    std::map<std::string, const FoodRecord*> byName;
    for (const auto& r : foodCatalogue()) byName[r.name] = &r;
    for (const auto& r : junkCatalogue()) byName[r.name] = &r;
    EXPECT_DOUBLE_EQ(byName["brocolli"]->trayScale(), 0.96);
    EXPECT_DOUBLE_EQ(byName["bone"]->trayScale(), 1.08);
    EXPECT_DOUBLE_EQ(byName["boot"]->trayScale(), 1.104);
    EXPECT_DOUBLE_EQ(byName["chicken"]->trayScale(), 1.56);  // no tray scale: the floor's
    int shifted = 0, turned = 0;
    std::set<std::string> disliked;
    for (const auto& [name, r] : byName) {
        if (r->trayOffX) {
            EXPECT_EQ(name, "boot");
        }
        shifted += r->trayOffY ? 1 : 0;
        turned += r->trayRot ? 1 : 0;
        if (r->negReact) disliked.insert(name);
    }
    EXPECT_EQ(shifted, 10);
    EXPECT_EQ(turned, 5);
    EXPECT_EQ(disliked, (std::set<std::string>{"onion", "pepper_hot"}));
}

TEST(FoodCatalogue, OutlinesByNameTheTrayOffsetAndUnknownNames) {
    const FoodOutline green = foodOutline("pepper_green");
    EXPECT_EQ(green.shapes, foodOutline("pepper_red").shapes);
    EXPECT_EQ(green.w, 133);
    EXPECT_TRUE(foodOutline("spoon").empty());
    const FoodOutline right = foodOutline("tray", -850);
    // A shape is a flat run of numbers, x first and then y: here x becomes 254 - 850 = -596.
    EXPECT_DOUBLE_EQ(right.shapes[0][0], 254 - 850);
    EXPECT_DOUBLE_EQ(right.shapes[0][1], -71);  // only x moves
    // Every item of both lists has an outline, so every one can be drawn and given a body.
    for (const auto& list : {foodCatalogue(), junkCatalogue()})
        for (const auto& r : list) EXPECT_FALSE(foodOutline(r.name).empty()) << r.name;
}

TEST(FoodCatalogue, CrumbColoursDrawFromTheListByWeight) {
    platform::Random random(7);
    // The two calls must return the same container, since their iterators are paired and the
    // reference into it is used throughout the loop.
    const auto& carrot = std::find_if(foodCatalogue().begin(), foodCatalogue().end(), [](const FoodRecord& r) {
                             return r.name == "carrot";
                         })->crumbCol;
    int orange = 0;
    for (int i = 0; i < 4000; ++i) {
        const auto c = crumbColour(carrot, random);
        ASSERT_TRUE(c.has_value());
        if (c->g > 0.5 && c->g < 0.6) ++orange;
    }
    // The tolerance accepts 2880 to 3120 orange draws out of 4000.
    EXPECT_NEAR(orange / 4000.0, 0.75, 0.03);
    EXPECT_FALSE(crumbColour({"no_such_colour"}, random).has_value());
    EXPECT_FALSE(crumbColour({}, random).has_value());
}

}  // namespace
