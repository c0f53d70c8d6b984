/*
 * Checks how parseOptions turns a list of arguments, without the program name, into DriveOptions.
 * Its result carries the options, a help flag and an error text, and an empty error means the
 * arguments were accepted, so the tests look at that first.
 */
#include <gtest/gtest.h>

#include <string>

#include "drive/options.hpp"

namespace drive {
namespace {

TEST(DriveOptions, ReadsEveryOption) {
    const auto parsed =
        parseOptions({"--size", "300x400", "--seed", "42", "--data-dir", "data", "--locale", "ja_JP", "--platform",
                      "android", "--store", "google", "--test-profile", "--set", "skipPuzzles=true", "play.txt"});
    ASSERT_EQ(parsed.error, "");
    const DriveOptions& o = parsed.options;
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 400);
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_EQ(o.locale, "ja_JP");
    EXPECT_EQ(o.platform, "android");
    EXPECT_EQ(o.store, "google");
    EXPECT_TRUE(o.testProfile);
    // The argument is split at the equals sign and the value stays text: "true" is a string here,
    // not a bool.
    EXPECT_EQ(o.flags.at("skipPuzzles"), "true");
    EXPECT_EQ(o.script, "play.txt");
}

TEST(DriveOptions, HelpNamesEveryOption) {
    EXPECT_TRUE(parseOptions({"--help"}).help);
    EXPECT_EQ(parseOptions({"--help"}).error, "");
    // The two spaces before and the one after make this match a whole name in the usage text, not
    // part of a longer one.
    for (const char* option : {"--size", "--seed", "--data-dir", "--assets", "--locale", "--platform", "--store",
                               "--notch", "--test-profile", "--set", "--help"})
        EXPECT_NE(std::string(usage).find(std::string("  ") + option + " "), std::string::npos) << option;
}

TEST(DriveOptions, DefaultsAndRefusals) {
    const auto plain = parseOptions({});
    EXPECT_EQ(plain.options.width, 768);
    EXPECT_EQ(plain.options.height, 1024);
    EXPECT_EQ(plain.options.seed, 1);
    EXPECT_FALSE(plain.options.script);

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A zero side and an empty flag name are refused like malformed text. The last option appears
    // with and without a value because an unknown name must be reported before a missing value is.
    const Case cases[] = {
        {{"--size", "300"}, "--size wants WxH"},
        {{"--size", "0x10"}, "--size wants WxH"},
        {{"--seed", "x"}, "--seed wants a whole number"},
        {{"--set", "=1"}, "--set wants NAME=VALUE"},
        {{"--locale"}, "--locale needs a value"},
        {{"--fast", "1"}, "unknown option --fast"},
        {{"--fast"}, "unknown option --fast"},
        {{"a.txt", "b.txt"}, "one script at most"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, std::string(c.error)) << c.args[0];
}

}  // namespace
}  // namespace drive
