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

// The repository's root, above the tests' fixtures (tests/fixtures/). The build may name this file
// by a path relative to the build folder, so its name is only the last resort.
fs::path repositoryRoot() {
    if (const char* fixtures = std::getenv("QUILLOMER_FIXTURES")) return fs::path(fixtures).parent_path().parent_path();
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

// Every literal id the game's sources hand to `getString` for the main text group.
std::set<std::string> codeIds() {
    const std::regex call(R"re(getString\(\s*"([^"]*)"\s*(\)|,\s*"default"\s*\)))re");
    std::set<std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(repositoryRoot() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") continue;
        const std::string code = readWhole(entry.path());
        for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) ids.insert((*it)[1]);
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
    for (const char* known : {"grown-up", "loading...", "parents", "save changes?"})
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

// The baked fonts when there are baked assets, else (empty) the system's copies of the same faces.
fs::path fontsFolder() {
    const char* assets = std::getenv("QUILLOMER_ASSETS");
    if (assets == nullptr || !fs::exists(assets)) return {};
    const fs::path folder = fs::path(assets) / "fonts";
    EXPECT_TRUE(fs::exists(folder / "fonts.json")) << "no fonts among the baked assets";
    return folder;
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
    const fs::path folder = fontsFolder();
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

namespace {

// Where a screen draws a text and how much room it has there. Sizes are the largest the screen uses (the
// information page's sizes for small devices); `custom1` is added where the screen reads it.
struct Room {
    std::string id;
    std::string font;
    double size;
    double wrap;      // 0: drawn on one line, which must stay within maxWidth
    int maxLines;     // with wrap
    double maxWidth;  // without wrap
    bool custom1;
};

std::vector<Room> rooms() {
    std::vector<Room> out = {
        // The gate: the title over the instruction, both inside the board.
        {"grown-up", "Arial", 73, 1140, 2, 0, true},
        // The confirm popup's button label shrinks past 460; it should not need to.
        {"cancel", "Arial", 60, 0, 1, 460, false},
        {"loading...", "Arial", 55, 0, 1, 1200, false},
        // The home screen's tag: its longer blank is 556 wide, with the text centred 10 left of its middle.
        {"parents", "Arial", 51, 0, 1, 480, false},
        {"save changes?", "Arial", 75, 1082, 2, 0, true},
        // The parents area's toggles: the photo note sits right under the first label, which stays on one line.
        {"savePhotos", "Arial", 55, 1120, 1, 0, false},
        {"vegetarian", "Arial", 55, 1120, 2, 0, false},
        {"helpEnabled", "Arial", 55, 1120, 2, 0, false},
        {"autoSaveEnabled", "Arial", 55, 1120, 2, 0, false},
        {"savePhotos enabled", "Arial", 42, 1100, 2, 0, false},
        // A tab's text is centred at 344 of its 768 and its arrow stands at 690 at the most.
        {"settings", "Arial", 67, 0, 1, 600, true},
        {"more info", "Arial", 67, 0, 1, 600, true},
        {"sound problems", "Arial", 50, 0, 1, 1300, true},
        // The sound popup's advice fills the card below its picture: about 600 units.
        {"sound popup", "Arial", 35, 1160, 14, 0, false},
        {"no internet", "system", 48, 1350, 3, 0, false},
        // Wrapped at 1800, wider than the screen, so it must fit the screen on one line.
        {"internet required", "system", 48, 0, 1, 1400, false},
        {"introTitle", "Arial Bold", 71, 1396, 2, 0, false},
        {"infoTitle", "Arial Bold", 90, 1396, 2, 0, false},
        {"infoText2", "Arial", 54, 1396, 1, 0, false},
        {"tutorTitle", "Arial Bold", 104, 1436, 1, 0, false},
    };
    // Two lines of the gate's instruction stay clear of the numbers, but one reads at a glance.
    for (int n = 1; n <= 9; ++n) out.push_back({"press " + std::to_string(n), "Arial", 61, 1060, 1, 0, true});
    for (int n = 1; n <= 8; ++n)
        out.push_back({"tutorSubtitle" + std::to_string(n), "Arial Bold", 65, 966, 2, 0, false});
    return out;
}

}  // namespace

TEST(TextFiles, EveryTextFitsWhereTheScreensDrawIt) {
    const std::map<std::string, std::string> cjk = {{"ja", "ja"}, {"ko", "ko"}, {"ch_si", "zh"}};
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        platform::FontLibrary fonts(fontsFolder());
        fonts.setLanguage(cjk.contains(language) ? cjk.at(language) : "en");
        const TextFile file = readTextFile(language);
        for (const Room& room : rooms()) {
            const auto text = file.texts.find(room.id);
            if (text == file.texts.end()) continue;  // reported by the test of ids
            double size = room.size;
            if (room.custom1 && file.custom1.contains(room.id)) size += std::stod(file.custom1.at(room.id));
            const platform::TextLayout layout = platform::layoutText(fonts, {text->second, room.font, size, room.wrap});
            if (room.wrap > 0) {
                EXPECT_LE(layout.lines, room.maxLines) << '"' << room.id << "\" takes " << layout.lines << " lines";
            } else {
                EXPECT_LE(layout.width, room.maxWidth) << '"' << room.id << "\" is " << layout.width << " wide";
            }
        }
    }
}
