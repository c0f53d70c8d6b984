/*
 * Checks how catalogue text becomes the ordered list of apps for one store. Decoding refuses text
 * that is not an object or is nested too deeply, and building the list then filters by store link,
 * index and edition and sorts what is left. Small helpers write the JSON for each case. The last
 * cases cover two helpers for links and the sample data that comes with the app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moreApps/code/apps_data.hpp"
#include "moreApps/code/catalogue.hpp"

namespace {

using moreApps::buildAppList;
using moreApps::decodeCatalogue;
using platform::Json;

Json catalogue(const std::string& text) {
    auto decoded = platform::parseJson(text);
    EXPECT_TRUE(decoded.has_value()) << text;
    return decoded.value_or(Json());
}

// An app entry with an index and a store link on "google".
std::string app(const std::string& name, const std::string& index, const std::string& link = "https://a.example/x") {
    // The index goes in as raw JSON, so a case can also pass a quoted number or null.
    return "\"" + name + "\": {\"index\": " + index + ", \"google\": {\"appStoreLink\": \"" + link + "\"}}";
}

TEST(CatalogueList, OrderAndStoreRules) {
    struct Case {
        const char* what;
        std::string apps;
        std::string store = "google";
        std::vector<std::string> listed;
    };
    // Of two editions of an app one stays, and the index does not decide which: "x" at 3 gives way
    // to "x_freemium" at 2, but wins over "x_full" at 2. Among equal indexes the name decides, so
    // "b" comes before "z" at 7, while 40 stands ahead of both.
    const std::vector<Case> cases{
        {"highest index first",
         app("a", "1") + "," + app("quillomer", "3") + "," + app("b", "2"),
         "google",
         {"quillomer", "b", "a"}},
        {"equal indexes go by name; gaps and values past n keep the order",
         app("z", "7") + "," + app("b", "7") + "," + app("quillomer", "40"),
         "google",
         {"quillomer", "b", "z"}},
        {"no numeric index, no listing",
         app("a", "\"2\"") + "," + app("b", "null") + "," + app("quillomer", "1"),
         "google",
         {"quillomer"}},
        {"an empty store link or another store's entry is not listed",
         app("a", "2", "") + "," + app("quillomer", "1"),
         "ios",
         {}},
        {"this app's full edition goes, this app stays",
         app("quillomer_full", "2") + "," + app("quillomer", "1"),
         "google",
         {"quillomer"}},
        {"beside its full edition the plain app stays",
         app("x", "3") + "," + app("x_full", "2") + "," + app("quillomer", "1"),
         "google",
         {"x", "quillomer"}},
        {"beside a freemium edition the freemium one stays",
         app("x", "3") + "," + app("x_freemium", "2") + "," + app("quillomer", "1"),
         "google",
         {"x_freemium", "quillomer"}},
    };
    for (const Case& c : cases) {
        const Json cat = catalogue("{\"apps\": {" + c.apps + "}}");
        EXPECT_EQ(buildAppList(cat, c.store, "quillomer"), c.listed) << c.what;
    }
}

TEST(CatalogueList, UndergroundEditionsOnlyOnAmazon) {
    auto entry = [](const std::string& name, int index) {
        return "\"" + name + "\": {\"index\": " + std::to_string(index) +
               ", \"amazon\": {\"appStoreLink\": \"https://a.example/" + name +
               "\"}, \"google\": {\"appStoreLink\": \"https://g.example/" + name + "\"}}";
    };
    const Json cat = catalogue("{\"apps\": {" + entry("quillomer", 4) + "," + entry("quillomer_undergr", 3) + "," +
                               entry("x", 2) + "," + entry("x_undergr", 1) + "}}");
    // On Amazon "x" gives way to its underground edition although its index is higher, while this
    // app keeps its plain entry and loses the other. On Google no such pairing is made and the
    // four entries stay.
    EXPECT_EQ(buildAppList(cat, "amazon", "quillomer"), (std::vector<std::string>{"quillomer", "x_undergr"}));
    EXPECT_EQ(buildAppList(cat, "google", "quillomer").size(), 4u);
}

TEST(CatalogueList, MembersOfTheWrongTypeCountAsAbsent) {
    // The wrong type sits one level deeper from text to text, from "apps" itself down to the link,
    // and the last text has no "apps" at all. Each gives an empty list and not an error.
    for (const char* text : {R"({"apps": []})", R"({"apps": {"quillomer": 3}})",
                             R"({"apps": {"quillomer": {"index": 1, "google": "https://x.example"}}})",
                             R"({"apps": {"quillomer": {"index": 1, "google": {"appStoreLink": 5}}}})", R"({})"}) {
        EXPECT_TRUE(buildAppList(catalogue(text), "google", "quillomer").empty()) << text;
    }
}

TEST(CatalogueDecode, RefusesWhatIsNoCatalogue) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "[";
    std::string deepInObject = "{\"apps\": ";
    // These brackets are closed again, so the text is valid JSON. With the object around them the
    // depth is one more than maxCatalogueDepth, and that alone makes it refused.
    for (int i = 0; i < moreApps::maxCatalogueDepth; ++i) deepInObject += "[";
    for (int i = 0; i < moreApps::maxCatalogueDepth; ++i) deepInObject += "]";
    deepInObject += "}";
    // The second and third texts are valid JSON too, but their outermost value is an array and a
    // string, not an object.
    for (const std::string& text : {std::string("not json"), std::string("[1, 2]"), std::string("\"apps\""),
                                    std::string(R"({"apps": {"a": )"), deep, deepInObject}) {
        // The message shows the first 40 characters, since one text is 100000 brackets long.
        EXPECT_FALSE(decodeCatalogue(text).has_value()) << text.substr(0, 40);
    }
    // Brackets inside strings do not count.
    EXPECT_TRUE(decodeCatalogue(R"({"apps": {}, "note": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})").has_value());
}

TEST(CatalogueLinks, ReviewActionAndVideoFiles) {
    // The action goes in directly after the question mark, ahead of the parameters already there.
    // A link without a question mark comes back unchanged.
    EXPECT_EQ(moreApps::withReviewAction("https://s.example/app?id=1&b=2"),
              "https://s.example/app?action=write-review&id=1&b=2");
    EXPECT_EQ(moreApps::withReviewAction("https://s.example/app"), "https://s.example/app");
    // The ending is judged without the query, so "?x=1" after the file name does no harm.
    EXPECT_TRUE(moreApps::isVideoFile("https://v.example/a.mp4?x=1"));
    EXPECT_TRUE(moreApps::isVideoFile("https://v.example/a.m4v"));
    EXPECT_FALSE(moreApps::isVideoFile("https://v.example/watch?v=1"));
}

// The sample data lists every app on every store, this app first and the bundle last.
TEST(CatalogueSample, ListsAllFiveAppsOnEachStore) {
    const Json data = moreApps::appsData();
    EXPECT_EQ(data["graphicsDir"].asString(), "moreApps/");
    for (const char* store : {"ios", "google", "amazon"}) {
        const auto list = buildAppList(data, store, "quillomer");
        // This has to stop the test on a wrong size, because front and back must not be called on
        // an empty list.
        ASSERT_EQ(list.size(), 5u) << store;
        EXPECT_EQ(list.front(), "quillomer");
        EXPECT_EQ(list.back(), "toychest_bundle");
    }
}

}  // namespace
