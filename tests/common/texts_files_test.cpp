// The shipped text files against the game: every text id the code or the screens' layouts ask for has a
// text in every language, the files agree on their ids, and every character can be drawn in the
// game's fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/language.hpp"
#include "common/log.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/text_layout.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"
#include "platform/files/xml.hpp"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> languages = {"ch_si", "de", "nl", "en_us", "es", "fr", "it", "ja", "ko", "pt", "sv"};

// The repository's root, found from this file's place in it.
fs::path repositoryRoot() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ids that the screens put together at run time, so no single literal in the code names them: the
// gate's instructions, the toggles (named by their setting keys), the tabs, and the information page.
std::set<std::string> layoutIds() {
    std::set<std::string> ids = {
        "grown-up",          "cancel",         "loading...",         "parents",     "save changes?", "savePhotos",
        "vegetarian",        "helpEnabled",    "autoSaveEnabled",    "settings",    "more info",     "no internet",
        "internet required", "sound problems", "savePhotos enabled", "sound popup", "introTitle",    "introText1",
        "introText2",        "infoTitle",      "infoText1",          "infoText2",   "tutorTitle"};
    for (int n = 1; n <= 9; ++n) ids.insert("press " + std::to_string(n));
    for (int n = 1; n <= 8; ++n) {
        ids.insert("tutorSubtitle" + std::to_string(n));
        ids.insert("tutorSubtext" + std::to_string(n));
    }
    return ids;
}

// Every literal id the game's sources hand to `getString` for the main text group, and the stand-in
// screens' ids, which they pass through a helper.
std::set<std::string> codeIds() {
    const std::regex call(R"re(getString\(\s*"([^"]*)"\s*(\)|,\s*"default"\s*\)))re");
    const std::regex standIn(R"re("(standin_[A-Za-z0-9_]+)")re");
    std::set<std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(repositoryRoot() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") continue;
        const std::string code = readWhole(entry.path());
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) ids.insert((*it)[1]);
        for (std::sregex_iterator it(code.begin(), code.end(), standIn), end; it != end; ++it) ids.insert((*it)[1]);
    }
    return ids;
}

struct TextFile {
    std::vector<std::string> ids;                // in file order, repeats kept
    std::map<std::string, std::string> texts;    // first entry of an id
    std::map<std::string, std::string> custom1;  // where given
};

TextFile readTextFile(const std::string& language) {
    TextFile file;
    const auto root =
        platform::parseXml(readWhole(repositoryRoot() / "assets/texts" / ("x_lang_" + language + ".xml")));
    if (!root) return file;
    for (const platform::XmlElement& e : root->children) {
        const std::string id = e.attribute("name", "");
        file.ids.push_back(id);
        file.texts.emplace(id, e.text);
        if (const std::string* c = e.attribute("custom1")) file.custom1.emplace(id, *c);
    }
    return file;
}

TEST(TextFiles, EveryIdTheGameAsksForHasATextInEveryLanguage) {
    std::set<std::string> wanted = layoutIds();
    const std::set<std::string> fromCode = codeIds();
    // The scan itself must see the uses the game is known to make.
    for (const char* known : {"grown-up", "loading...", "parents", "save changes?", "standin_play"})
        EXPECT_TRUE(fromCode.contains(known)) << "the code scan no longer finds " << known;
    wanted.insert(fromCode.begin(), fromCode.end());

    std::ostringstream quiet;
    const common::Log log(false, quiet);
    platform::Files files({.resources = repositoryRoot() / "assets"}, nullptr);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        common::Language texts(files, log, {languages, "linux", false}, {});
        texts.loadLanguage(language);
        ASSERT_EQ(texts.getLanguage(), language) << "the file did not load";
        for (const std::string& id : wanted) {
            const common::StringRecord record = texts.getString(id);
            EXPECT_FALSE(record.text.empty()) << "no text for \"" << id << '"';
            if (record.attributes.contains("custom1")) {
                EXPECT_TRUE(std::regex_match(record.attributes.at("custom1"), std::regex("-?[0-9]+")))
                    << "custom1 of \"" << id << "\" is not a whole number";
            }
        }
    }
}

TEST(TextFiles, AllLanguagesHoldTheSameIdsEachOnce) {
    const TextFile english = readTextFile("en_us");
    ASSERT_FALSE(english.ids.empty());
    const std::set<std::string> englishIds(english.ids.begin(), english.ids.end());
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        const TextFile file = readTextFile(language);
        const std::set<std::string> ids(file.ids.begin(), file.ids.end());
        EXPECT_EQ(ids.size(), file.ids.size()) << "an id appears twice; only its first text is ever shown";
        for (const std::string& id : englishIds) EXPECT_TRUE(ids.contains(id)) << "missing \"" << id << '"';
        for (const std::string& id : ids) EXPECT_TRUE(englishIds.contains(id)) << "only here: \"" << id << '"';
    }
}

std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The face that draws one character, or nothing when the character comes out as a missing glyph.
std::optional<fs::path> faceDrawing(platform::FontLibrary& fonts, char32_t cp, const std::string& font) {
    const platform::TextLayout layout = platform::layoutText(fonts, {encode(cp), font, 40});
    if (layout.glyphs.size() != 1 || layout.glyphs.front().glyph == 0 || layout.glyphs.front().face == nullptr)
        return std::nullopt;
    return platform::faceFile(*layout.glyphs.front().face).filename();
}

// Every character of every text comes out as a real glyph in each of the game's fonts. A Latin text
// is drawn all in the named face, never patched from a CJK face; a Japanese, Korean or Chinese text
// takes what the Latin face lacks from its own language's face only, so no line mixes two CJK styles.
TEST(TextFiles, EveryCharacterHasAGlyphInTheGameFonts) {
    // The baked fonts when there are baked assets, else the system's copies of the same faces.
    const char* assets = std::getenv("QUILLOMER_ASSETS");
    fs::path folder;
    if (assets != nullptr && fs::exists(assets)) {
        folder = fs::path(assets) / "fonts";
        ASSERT_TRUE(fs::exists(folder / "fonts.json")) << "no fonts among the baked assets";
    }
    const std::map<std::string, std::pair<std::string, char32_t>> cjk = {
        {"ja", {"ja", U'あ'}}, {"ko", {"ko", U'가'}}, {"ch_si", {"zh", U'的'}}};

    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        platform::FontLibrary fonts(folder);
        const auto script = cjk.find(language);
        fonts.setLanguage(script != cjk.end() ? script->second.first : "en");
        std::set<char32_t> chars;
        for (const auto& [id, text] : readTextFile(language).texts)
            for (char32_t cp : decode(text))
                if (cp > 0x20) chars.insert(cp);
        ASSERT_FALSE(chars.empty());

        for (const char* font : {"Arial", "Arial Bold", "Arial Black", "system"}) {
            SCOPED_TRACE(font);
            const auto latin = faceDrawing(fonts, U'a', font);
            ASSERT_TRUE(latin);
            std::set<fs::path> allowed = {*latin};
            if (script != cjk.end()) {
                const auto own = faceDrawing(fonts, script->second.second, font);
                ASSERT_TRUE(own);
                allowed.insert(*own);
            }
            for (char32_t cp : chars) {
                const auto face = faceDrawing(fonts, cp, font);
                EXPECT_TRUE(face && allowed.contains(*face))
                    << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cp) << " \"" << encode(cp) << "\" "
                    << (face ? "drawn from " + face->string() : std::string("has no glyph"));
            }
        }
    }
}

}  // namespace
