/*
 * Checks how the settings file is read and repaired, how a profile takes its flags, and how a
 * language is chosen and loaded. The settings tests put a file, or none, into the documents
 * folder, call `readSettingsFile` and then look at both the `Settings` object and the JSON left on
 * disk, because the read may write as well. The language tests create small XML files under `root`
 * first and then query a `Language` built over the engine's files. Both fixtures get `engine` and
 * `root` from `EngineTest`.
 */
#include <fstream>

#include "app/settings.hpp"
#include "app/settings_file.hpp"
#include "common/language.hpp"
#include "engine_fixture.hpp"
#include "platform/files/files.hpp"
#include "platform/files/json.hpp"

namespace {

class SettingsFileTest : public testing_support::EngineTest {
  protected:
    app::Settings settings{false, {}};
    platform::Files& files() { return engine->files(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line reads it.
    void writeFile(const std::string& text) { std::ofstream(root / "documents" / app::settingsFileName) << text; }
    // Gives nothing when the read fails, so a test that dereferences the result relies on the file
    // being there.
    std::optional<platform::Json> stored() {
        auto read = files().read(platform::Folder::documents, app::settingsFileName, app::maxSettingsFileBytes);
        return read.ok() ? platform::parseJson(read.data) : std::nullopt;
    }
};

TEST_F(SettingsFileTest, FirstRunWritesTheDefaults) {
    settings.loadDefaults();
    // No file was written before this call, so the one that `stored()` finds must come from the
    // read itself.
    app::readSettingsFile(files(), settings);
    auto json = stored();
    ASSERT_TRUE(json);
    EXPECT_TRUE((*json)["savePhotos"].asBool());
    EXPECT_FALSE((*json)["vegetarian"].asBool(true));
    EXPECT_TRUE((*json)["autoSaveEnabled"].asBool());
}

TEST_F(SettingsFileTest, OneBadValueAppliesNoneAndRewrites) {
    settings.loadDefaults();
    // The last value is a string, not a boolean. The four before it are valid, yet `savePhotos`
    // stays true and `vegetarian` false, so nothing may be applied until the whole file has been
    // checked.
    writeFile(R"({"savePhotos": false, "musicEnabled": false, "vegetarian": true, "helpEnabled": false,
                  "autoSaveEnabled": "true"})");
    app::readSettingsFile(files(), settings);
    EXPECT_TRUE(settings.getSavePhotos());
    EXPECT_FALSE(settings.getVegetarian());
    EXPECT_TRUE((*stored())["autoSaveEnabled"].isBool());
}

TEST_F(SettingsFileTest, FiveBooleansAreAppliedAndExtraKeysIgnored) {
    settings.loadDefaults();
    // The values checked below differ from the defaults, so they can only come from the file. The
    // key `other` is a marker: it would be lost if the settings were written out again.
    writeFile(R"({"savePhotos": false, "musicEnabled": false, "vegetarian": true, "helpEnabled": false,
                  "autoSaveEnabled": false, "other": 3})");
    app::readSettingsFile(files(), settings);
    EXPECT_FALSE(settings.getSavePhotos());
    EXPECT_TRUE(settings.getVegetarian());
    EXPECT_FALSE(settings.getAutoSaveEnabled());
    EXPECT_NE((*stored()).find("other"), nullptr);  // not rewritten
}

TEST(Profiles, TestProfileReportsAndroidAndSamsungForbidsLinks) {
    app::Settings test(true, {});
    test.loadTestDefaults();
    EXPECT_EQ(test.getStoreAndPlatform().platform, "android");
    EXPECT_EQ(test.getStoreAndPlatform().store, "google");
    EXPECT_FALSE(test.profile.showSplash);

    platform::DeviceInfo samsung;
    samsung.store = "samsung";
    app::Settings release(false, samsung);
    release.loadDefaults();
    EXPECT_FALSE(release.profile.externalLinksAllowed);
    // The result tells whether the flag was taken: a known name with "true" is, a known name with
    // "yes" or an unknown name is not.
    EXPECT_TRUE(release.setFlag("skipPuzzles", "true"));
    EXPECT_TRUE(release.profile.skipPuzzles);
    EXPECT_FALSE(release.setFlag("skipPuzzles", "yes"));
    EXPECT_FALSE(release.setFlag("noSuchFlag", "true"));
}

class LanguageTest : public testing_support::EngineTest {
  protected:
    void texts(const std::string& id, const std::string& body) {
        std::filesystem::create_directories(root / "assets/texts");
        std::filesystem::create_directories(root / "assets/moreApps/texts");
        // Only this file receives the body; its companion has no entries, so a text that a test
        // finds comes from here.
        std::ofstream(root / "assets/texts" / ("x_lang_" + id + ".xml")) << "<texts>" << body << "</texts>";
        std::ofstream(root / "assets/moreApps/texts" / ("x_more_lang_" + id + ".xml")) << "<texts></texts>";
    }
    std::string detect(const std::string& platformName, const std::string& locale, const std::string& ui = {}) {
        platform::DeviceInfo device;
        device.locale = locale;
        // With an empty `ui` the device keeps its default `preferredLanguages`, and the locale is
        // the only hint given.
        if (!ui.empty()) device.preferredLanguages = {ui};
        std::vector<std::string> ids;
        for (const auto& l : app::Settings::getLanguages()) ids.push_back(l.id);
        common::Language language(engine->files(), log, {ids, platformName, false}, device);
        return language.detect();
    }
};

TEST_F(LanguageTest, DetectionFollowsThePlatformsRules) {
    struct Case {
        const char* platform;
        const char* locale;
        const char* ui;
        const char* expected;
    };
    // Simplified Chinese has a match but Traditional does not, so zh_TW ends at en_us, as does the
    // unsupported nb_NO.
    for (const Case c : {Case{"android", "de_DE", "", "de"}, Case{"android", "en_GB", "", "en_us"},
                         Case{"android", "es_US", "", "es"}, Case{"android", "zh_CN", "", "ch_si"},
                         Case{"android", "zh_TW", "", "en_us"}, Case{"android", "nb_NO", "", "en_us"},
                         Case{"ios", "zh_CN", "zh-Hans-CN", "ch_si"}, Case{"ios", "zh_TW", "zh-Hant-TW", "en_us"},
                         Case{"ios", "pt_BR", "pt-BR", "pt"}, Case{"ios", "en_US", "en-US", "en_us"},
                         Case{"linux", "zh_CN", "zh_CN", "ch_si"}, Case{"linux", "zh_TW", "zh_TW", "en_us"}})
        EXPECT_EQ(detect(c.platform, c.locale, c.ui), c.expected) << c.platform << " " << c.locale << " " << c.ui;
}

TEST_F(LanguageTest, StringsComeFromTheFileFirstEntryWinning) {
    texts(
        "fr",
        R"(<t name="hello" custom1="-4">Bonjour &amp; salut</t><t name="hello">second</t><t name="bare" custom1="2"/>)");
    common::Language language(engine->files(), log, {{"fr", "en_us"}, "linux", true}, {});
    language.loadLanguage("fr");
    EXPECT_EQ(language.getLanguage(), "fr");
    const auto hello = language.getString("hello");
    EXPECT_EQ(hello.text, "Bonjour & salut");
    EXPECT_EQ(hello.number("custom1"), -4);
    const auto bare = language.getString("bare");
    EXPECT_EQ(bare.text, "");
    EXPECT_EQ(bare.number("custom1"), 2);
    EXPECT_EQ(language.getString("").text, "");
    EXPECT_EQ(language.getString("missing").text, "");
    EXPECT_NE(logText.str().find("WARNING: 'missing' requested but not found in xml !"), std::string::npos);
}

TEST_F(LanguageTest, AMissingFileFallsBackToEnglish) {
    // Only the English files exist, so the request for "fr" must end with `getLanguage` naming
    // what was really loaded.
    texts("en_us", R"(<t name="hello">Hello</t>)");
    common::Language language(engine->files(), log, {{"fr", "en_us"}, "linux", false}, {});
    language.loadLanguage("fr");
    EXPECT_EQ(language.getLanguage(), "en_us");
    EXPECT_EQ(language.getString("hello").text, "Hello");
}

}  // namespace
