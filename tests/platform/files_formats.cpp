/*
 * Feeds literal text to the JSON and XML parsers, and built values to the JSON writer, then
 * compares the results with what is expected. A parse yields something that is either empty, for
 * bad input, or holds the parsed tree, so each good case asserts on it before looking inside.
 */
#include <gtest/gtest.h>

#include "platform/files/json.hpp"
#include "platform/files/xml.hpp"

namespace platform {
namespace {

TEST(Json, RoundTripKeepsValuesTypesAndKeyOrder) {
    Json creature = Json::object();
    creature.set("torso", Json(Json::Array{"T3", "PINK_M", 12}));
    creature.set("arms", Json(Json::Array{"T1", "CYAN+RED", "", 0}));
    creature.set("scale", 0.75);
    creature.set("embryonic", false);
    creature.set("nothing", nullptr);
    creature.set("name", "Zoë \"the\" \\ one");

    const std::string text = writeJson(creature);
    const auto back = parseJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, creature);
    // Keys come back in the order they were written, not sorted.
    std::vector<std::string> keys;
    // Collected apart from the comparison above, so the order is checked however Json's equality
    // treats it.
    for (const auto& [key, value] : back->members()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"torso", "arms", "scale", "embryonic", "nothing", "name"}));
}

TEST(Json, WritesIndentedWithWholeNumbersAsSuch) {
    Json settings = Json::object();
    settings.set("count", 42);
    settings.set("ratio", 0.5);
    settings.set("list", Json(Json::Array{1, 2}));
    // An indent of 2 is added per level: the list sits at two spaces, its elements at four, and no
    // newline follows the last brace.
    EXPECT_EQ(writeJson(settings, 2), "{\n  \"count\": 42,\n  \"ratio\": 0.5,\n  \"list\": [\n    1,\n    2\n  ]\n}");
    // Zero means one line without spaces, not line breaks with no indent.
    EXPECT_EQ(writeJson(settings, 0), R"({"count":42,"ratio":0.5,"list":[1,2]})");
}

TEST(Json, BadInputGivesNothingRatherThanThrowing) {
    // Besides unfinished text, these cover a trailing comma, text after a complete value, single
    // quotes, a missing comma and an escape JSON doesn't have.
    for (const char* text : {"", "{", "[1,]", "{\"a\":1} trailing", "nul", "{'a': 1}", "[1 2]", "\"\\x\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseJson(text));
    }
}

// Of a key given twice the last value stands, in the first one's place, in small objects and large.
TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    for (const int others : {1, 40}) {
        std::string text = R"({"a": 1)";
        for (int i = 0; i < others; ++i) text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
        text += R"(, "a": 2})";
        const auto value = parseJson(text);
        ASSERT_TRUE(value) << others;
        // The repeated "a" counts once: with 40 others the text has 42 entries and the object 41.
        ASSERT_EQ(value->size(), static_cast<std::size_t>(others) + 1) << others;
        EXPECT_EQ(value->members().front().first, "a");
        EXPECT_EQ((*value)["a"].asNumber(), 2) << others;
    }
}

TEST(Json, AccessorsFallBackOnTheWrongType) {
    const auto value = parseJson(R"({"flag": true, "n": 3, "list": [1, "two"]})");
    ASSERT_TRUE(value);
    EXPECT_TRUE((*value)["flag"].asBool());
    EXPECT_EQ((*value)["flag"].asNumber(-1), -1);  // a bool is no number
    EXPECT_EQ((*value)["n"].asString("none"), "none");
    EXPECT_EQ((*value)["list"][1].asString(), "two");
    // An index past the end gives a null value, and so does a missing key, which can itself be
    // indexed. A chain of lookups therefore needs no check at each step.
    EXPECT_TRUE((*value)["list"][9].isNull());
    EXPECT_TRUE((*value)["missing"]["deeper"].isNull());
    EXPECT_FALSE(value->contains("missing"));
}

TEST(Xml, ElementsCarryAttributesAndText) {
    const auto root = parseXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<texts lang="de">
  <text name="play" custom1="-4">Spielen &amp; lachen</text>
  <text name="cdata"><![CDATA[a < b]]></text>
  <text name="empty"/>
</texts>)");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "texts");
    EXPECT_EQ(root->attribute("lang", ""), "de");
    ASSERT_EQ(root->children.size(), 3u);
    const XmlElement& play = root->children[0];
    // Vectors compare in order, so the attributes must stay in the order of the text.
    EXPECT_EQ(play.attributes, (std::vector<std::pair<std::string, std::string>>{{"name", "play"}, {"custom1", "-4"}}));
    EXPECT_EQ(play.text, "Spielen & lachen");
    EXPECT_EQ(root->children[1].text, "a < b");
    EXPECT_EQ(root->children[2].text, "");
    // Without a fallback argument an absent attribute is a null pointer, which tells it from an
    // empty one.
    EXPECT_EQ(root->children[2].attribute("custom1"), nullptr);
    // Three children share this name; the pointer must be to the first of them, inside the
    // parent's own list.
    EXPECT_EQ(root->child("text"), &root->children[0]);
}

TEST(Xml, MalformedTextGivesNothing) {
    for (const char* text : {"", "<a>", "<a></b>", "<a x=1/>", "just text"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseXml(text));
    }
}

}  // namespace
}  // namespace platform
