/*
 * Holds the fixed data behind the food toy and the small functions that draw on it. The records of
 * foods and junk, the palette of crumb colours and the table of picture sizes with their body
 * shapes are each built on first use and stay unchanged after that. The lists made for one start
 * hold pointers into the records, and outlines are found by a record's name, so names must match
 * across the tables. A crumb's colour goes from a record's id list through the palette to a colour
 * value.
 */
#include "code_interactions/food/food_catalogue.hpp"

#include <map>

#include "platform/system/random.hpp"

namespace code_interactions::food {

namespace {

// Keeps the rows below relative to the shared scale: beetroot at b * 1.3 is drawn at 1.2 * 1.3 =
// 1.56.
constexpr double b = baseScale;

// The trailing arguments are optional so that a row states only what differs. An absent tray scale
// falls back to the floor scale in FoodRecord::trayScale(): chicken gets 1.56 for both, while
// brocolli goes from 1.2 to 0.96 on the tray.
FoodRecord food(std::string name, bool veg, double sc, bool tray, std::vector<std::string> crumbs,
                std::optional<double> trayRot = {}, std::optional<double> trayOffY = {},
                std::optional<double> traySc = {}, bool negReact = false) {
    // Designated initialisers must follow the order in which FoodRecord declares its fields, so
    // crumbCol comes last here although it is an earlier parameter.
    return {.name = std::move(name),
            .veg = veg,
            .sc = sc,
            .tray = tray,
            .trayRot = trayRot,
            .trayOffY = trayOffY,
            .traySc = traySc,
            .negReact = negReact,
            .crumbCol = std::move(crumbs)};
}

// Lets a row skip an optional argument in the middle: cauliflower passes it for the rotation to
// reach its y offset of 20.
const std::nullopt_t none = std::nullopt;

}  // namespace

// The static vector is const and lives until the program ends, so its records never move and the
// pointers that buildFoodLists() takes into it stay valid.
const std::vector<FoodRecord>& foodCatalogue() {
    // A repeated colour id makes that colour likelier: carrot lists orange in three places out of
    // four, so about 75% of its crumbs come out orange.
    static const std::vector<FoodRecord> list{
        food("beetroot", true, b * 1.3, false, {"red_beetroot", "red_beetroot", "green_dark"}),
        food("bread", true, b * 0.93, false, {"brown_light"}),
        food("brocolli", true, b, true, {"green_dark"}, 40, 30, b * 0.8),
        food("burger", false, b, true, {"brown_light", "brown_light", "green_dark", "brown_dark"}),
        food("carrot", true, b * 1.05, false, {"orange", "orange", "orange", "green_light"}),
        food("cauliflower", true, b, true, {"beige", "beige", "beige", "green_dark"}, none, 20, b * 0.8),
        food("cheese", true, b, true, {"yellow"}),
        food("chicken", false, b * 1.3, true, {"brown_red", "brown_red", "beige"}, 90, 70),
        food("corn", true, b, false, {"yellow", "yellow", "yellow", "green_dark"}),
        food("eggplant", true, b * 0.9, true, {"purple", "purple", "purple", "green_dark"}, 90, 80),
        food("fish", false, b, true, {"cyan"}, none, 15),
        food("leek", true, b, false, {"green_dark", "green_light", "beige"}),
        food("meat", false, b, true, {"brown_red"}, 30),
        food("onion", true, b, true, {"purple_onion", "purple_onion", "green_dark"}, none, none, none, true),
        food("pepper_green", true, b, true, {"green_dark", "green_light"}),
        food("pepper_hot", true, b * 1.2, true, {"red", "red", "green_light"}, none, none, none, true),
        food("pepper_red", true, b, true, {"red"}),
        food("pepper_yellow", true, b, true, {"yellow"}),
        food("pizza", false, b, true, {"orange_light", "orange_light", "brown_light", "brown_red"}),
        food("potato", true, b, true, {"sand"}, 90, 40),
        food("sausage", false, b, true, {"brown_red"}, none, 15),
        food("tomato", true, b * 1.1, true, {"red"}, none, 15),
    };
    return list;
}

// Junk leaves veg unset and has no crumb ids. buildFoodLists() does not test the diet for it, and
// crumbColour() gives no colour for an empty list.
const std::vector<FoodRecord>& junkCatalogue() {
    static const std::vector<FoodRecord> list{
        {.name = "bone", .sc = b, .tray = true, .trayOffY = 30, .traySc = b * 0.9, .junk = true},
        {.name = "boot", .sc = b, .tray = true, .trayOffX = -40, .trayOffY = 15, .traySc = b * 0.92, .junk = true},
    };
    return list;
}

// Channels run from 0 to 1. An id used in a food row but absent here raises no error; crumbs drawn
// with it just get no tint.
const std::vector<FoodColour>& crumbPalette() {
    static const std::vector<FoodColour> palette{
        {"green_light", 0.4, 0.8, 0.4},    {"green_dark", 0, 0.5, 0.17},      {"red", 1, 0.24, 0.08},
        {"red_beetroot", 0.8, 0.1, 0.18},  {"brown_light", 0.81, 0.56, 0.24}, {"brown_dark", 0.41, 0.24, 0.19},
        {"brown_red", 0.75, 0.31, 0.26},   {"orange", 1, 0.54, 0.11},         {"orange_light", 1, 0.82, 0.43},
        {"beige", 0.92, 0.9, 0.79},        {"yellow", 1, 0.82, 0.22},         {"purple", 0.79, 0.2, 0.6},
        {"purple_onion", 0.65, 0.2, 0.33}, {"cyan", 0.44, 0.67, 0.67},        {"sand", 0.89, 0.72, 0.49},
    };
    return palette;
}

// The tray list is filled only after a food has passed the diet test, so it is always a subset of
// the floor list.
FoodLists buildFoodLists(bool vegetarian) {
    FoodLists lists;
    for (const FoodRecord& r : foodCatalogue()) {
        // A record with veg unset counts as not vegetarian, so an incomplete row is left out
        // rather than offered.
        if (vegetarian && !r.veg.value_or(false)) continue;
        lists.floor.push_back(&r);
        if (r.tray) lists.tray.push_back(&r);
    }
    for (const FoodRecord& r : junkCatalogue()) lists.junk.push_back(&r);
    return lists;
}

// Coordinates are for the unscaled picture; makeItem() hands the scale to the body separately.
FoodOutline foodOutline(const std::string& name, double trayOffsetX) {
    using Shapes = std::vector<std::vector<double>>;
    // One polygon of seven corners serves the green, red and yellow peppers; the hot one has its
    // own.
    static const Shapes pepper{{67.5, -13, 59.5, 49, 35.5, 85, -37.5, 84, -61.5, 45, -65.5, -12, -5.5, -85}};
    // Each entry reads width, height, then the polygons. An item that is not convex is split into
    // pieces sharing corners: the bone is a left end, a right end and a bar whose corners, such as
    // 117, 25.5, are taken from the ends, so no gap opens between them.
    static const std::map<std::string, FoodOutline> table{
        {"beetroot", {86, 237, {{-41, 21.5, -39, -68.5, -19, -115.5, 13, -115.5, 41, -74.5, 40, 19.5, 4, 94.5}}}},
        {"bread",
         {140,
          340,
          {{-48, 136, -65, 54, -70.5, -36, -48, -137, 68, -54, 70, 58, 41, 145, -8, 169.5},
           {-48, -137, -7, -170.5, -6, -170.5, 41, -153, 68, -54}}}},
        {"brocolli",
         {263,
          255,
          {{-75, -95.5, -4.5, -123.5, 35.5, -121.5, 25.5, 125.5, -14.5, 126.5, -92.5, 70, -130.5, 27},
           {106.5, 71, 25.5, 125.5, 35.5, -121.5, 111, -39.5, 131, 31.5}}}},
        {"burger",
         {216, 139, {{43, 69.5, -45, 68.5, -104, 45.5, -105, -35.5, -43, -67.5, 44, -67.5, 106, -36.5, 107, 45.5}}}},
        {"carrot",
         {82,
          268,
          {{-15, 110, -41, -35, 41, -46, 15, 110, 0, 134}, {41, -46, -41, -35, -37, -128, 1, -130, 37, -130}}}},
        {"cauliflower",
         {241, 234, {{71.5, -94, 119.5, -27, 101.5, 50, 23.5, 117, -12.5, 117, -96.5, 57, -120.5, -22, -31.5, -116}}}},
        {"cheese", {159, 152, {{75.5, -76, 79.5, 69, 30.5, 75, -32.5, 75, -79.5, 70, -75.5, -76}}}},
        {"chicken",
         {99, 246, {{-47.5, 87, -33.5, -109, -19.5, -124, 22.5, -119, 34.5, -104, 46.5, 94, 20.5, 120, -20.5, 121}}}},
        {"corn",
         {92, 247, {{-22, 123.5, -42, 29.5, -27, -92.5, -2, -123.5, 18, -115.5, 34, -69.5, 46, 72.5, 27, 123.5}}}},
        {"eggplant", {133, 282, {{4.5, 142, -47.5, 119, -66.5, 63, -60.5, -116, -9.5, -136, 66.5, 62, 55.5, 119}}}},
        {"fish", {239, 108, {{85.5, 34, 19.5, 54, -119.5, 27, -119.5, -28, 21.5, -54, 80.5, -38, 117.5, -3}}}},
        {"leek",
         {136, 327, {{9, -162.5, 66, -136.5, 35, 120.5, 11, 143.5, -7, 143.5, -31, 121, -67, -92.5, -25, -159.5}}}},
        {"meat",
         {220,
          198,
          {{-100.5, -7, 44, -99.5, 111, -14, 93, 40, 40, 86, -31, 99, -87, 71, -111, 33},
           {111, -14, 44, -99.5, 93, -74}}}},
        {"onion",
         {118,
          191,
          {{15, 87.5, -9, 87.5, -4, -85.5, 13, -86.5, 59, 25.5, 52, 63.5},
           {-59, 32.5, -4, -85.5, -9, 87.5, -48, 67.5}}}},
        {"pepper_green", {133, 172, pepper}},
        {"pepper_red", {133, 172, pepper}},
        {"pepper_yellow", {133, 172, pepper}},
        {"pepper_hot", {230, 81, {{52, 38.5, -52, 26.5, -103, -9.5, -113, -38.5, 55, -20.5, 111.5, 6.5}}}},
        {"pizza", {240, 173, {{26, -87, 27, -87, 84, -41.5, 116, 23.5, 120, 85.5, -120, 85.5}}}},
        {"potato",
         {122,
          178,
          {{16, 86, -61, 33, -48, -69, -26, -87, 15, -85, 42, -63, 60.5, 6, 54, 59},
           {-61, 33, 16, 86, -26, 86, -57, 64}}}},
        {"sausage",
         {330, 109, {{-159, -39.5, 158, -43.5, 151.5, -13.5, 113, 27.5, 23, 53.5, -36, 52.5, -114, 28, -151, -7.5}}}},
        {"tomato",
         {121,
          122,
          {{56.5, -10, 58.5, 23, 32.5, 54, -9.5, 61, -48.5, 43, -51.5, -18, -33.5, -58, 28.5, -58},
           {-51.5, -18, -48.5, 43, -60.5, 13}}}},
        {"boot",
         {362,
          200,
          {{-172, 92, 7, -24, 152, -93, 178, 91},
           {152, -93, 7, -24, 39, -92},
           {7, -24, -172, 92, -173, 43, -147, -17}}}},
        {"bone",
         {450,
          165,
          {{-187, 61.5, -188, -64.5, -136, -63.5, -114, -30.5, -120, 24.5, -128, 60.5},
           {117, 25.5, 114, -31.5, 147, -65.5, 188, -65.5, 189, 60.5, 135, 61.5},
           {117, 25.5, -120, 24.5, -114, -30.5, 114, -31.5}}}},
        {"tray",
         {533,
          76,
          {{254, -71, 254, -32, 235, -52, 235, -70},
           {-248, -56, -269, -37, -269, -74, -248, -74},
           {-248, -56, 235, -51, 254, -32, -269, -37}}}},
    };
    const auto it = table.find(name);
    if (it == table.end()) return {};
    // A copy, so that shifting the tray's shapes below leaves the shared table as it was.
    FoodOutline out = it->second;
    // Stepping by two touches only the x values: with an offset of 10 the first corner goes from
    // 254, -71 to 264, -71.
    if (name == "tray")
        for (auto& shape : out.shapes)
            for (std::size_t i = 0; i < shape.size(); i += 2) shape[i] += trayOffsetX;
    return out;
}

std::optional<platform::Color> crumbColour(const std::vector<std::string>& crumbCol, platform::Random& random) {
    if (crumbCol.empty()) return std::nullopt;
    // The draw counts from 1, so one is taken off to index: with three ids a draw of 3 gives
    // element 2.
    const std::string& id =
        crumbCol[static_cast<std::size_t>(random.between(1, static_cast<long>(crumbCol.size())) - 1)];
    for (const FoodColour& c : crumbPalette())
        if (id == c.id) return platform::Color{c.r, c.g, c.b, 1};
    return std::nullopt;
}

}  // namespace code_interactions::food
