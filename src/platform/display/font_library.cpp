/*
 * Maps game font names to font files, opens them with FreeType and wraps them for HarfBuzz. face()
 * returns the Latin face of a name, and fallbackFor() searches the CJK files for a character. Both
 * take a row of the table from Impl::files() and a cached face from Impl::load(). The faces handed
 * out belong to the library and must not be used after it is gone.
 */
#include "platform/display/font_library.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/display/font_face.hpp"
#include "platform/files/files.hpp"

namespace platform {

FontFace::FontFace(FT_Library library, const std::filesystem::path& path) : file(path) {
    // A null library is how FontLibrary::face() makes its empty face: ok() is then false and font
    // stays null.
    if (library == nullptr || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        face = nullptr;
        return;
    }
    font = hb_ft_font_create_referenced(face);
}

FontFace::~FontFace() {
    // The HarfBuzz font holds its own reference to the face, so the font and the face are released
    // separately.
    if (font != nullptr) hb_font_destroy(font);
    if (face != nullptr) FT_Done_Face(face);
}

const std::filesystem::path& faceFile(const FontFace& face) {
    return face.file;
}

void FontFace::setSize(double pixels) {
    if (!ok()) return;
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 pixels
    // become 800.
    const auto size = static_cast<FT_F26Dot6>(std::lround(pixels * 64));
    if (size == currentSize) return;
    currentSize = size;
    FT_Set_Char_Size(face, 0, size, 72, 72);
    // HarfBuzz keeps its own scale for the face, so without this call it would go on shaping at
    // the old size.
    hb_ft_font_changed(font);
}

namespace {

// Which file each game font name uses, per script.
struct FaceFiles {
    std::string latin, ja, ko, zh;
};

// The stand-ins of the free fonts when no table was baked.
const std::map<std::string, FaceFiles>& builtInTable() {
    static const std::map<std::string, FaceFiles> table{
        {"Arial", {"Quicksand-Regular.ttf", "MTLmr3m.ttf", "NanumGothic.ttf", "wqy-microhei.ttc"}},
        {"Arial Bold", {"Quicksand-Bold.ttf", "MTLmr3m.ttf", "NanumGothicBold.ttf", "wqy-microhei.ttc"}},
        {"Arial Black", {"Quicksand-Bold.ttf", "MTLmr3m.ttf", "NanumGothicBold.ttf", "wqy-microhei.ttc"}},
        {"system", {"Quicksand-Regular.ttf", "MTLmr3m.ttf", "NanumGothic.ttf", "wqy-microhei.ttc"}},
    };
    return table;
}

std::map<std::string, FaceFiles> readTable(const std::filesystem::path& file) {
    // A face for each script of a few names.
    constexpr std::size_t maxBytes = std::size_t{64} << 10;
    const FileRead read = readFile(file, maxBytes);
    if (!read) return builtInTable();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line checks.
    const auto json = nlohmann::json::parse(read.data, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return builtInTable();
    std::map<std::string, FaceFiles> out;
    for (const auto& item : json.items()) {
        const auto& faces = item.value();
        auto field = [&](const char* key) { return faces.contains(key) ? faces[key].get<std::string>() : ""; };
        if (faces.is_object()) out[item.key()] = {field("latin"), field("ja"), field("ko"), field("zh")};
    }
    // Impl::files() may fall back to the first row, so the table must never be empty.
    return out.empty() ? builtInTable() : out;
}

std::string languageOf(const std::string& locale) {
    // "ko_KR" gives "ko"; a name without a separator is kept whole, because the search then
    // returns npos.
    return locale.substr(0, locale.find_first_of("_-"));
}

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::filesystem::path folder;
    std::map<std::string, FaceFiles> table;
    std::map<std::string, std::unique_ptr<FontFace>> loaded;  // by file name
    std::vector<std::string> missing;
    std::string language = "en";
    std::unique_ptr<FontFace> none;

    std::filesystem::path find(const std::string& name) const {
        if (!folder.empty()) return folder / name;
        // Without baked assets (tests), look through the system's fonts.
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error) break;
            if (it->path().filename() == name) return it->path();
        }
        return name;
    }

    FontFace* load(const std::string& name) {
        if (name.empty()) return nullptr;
        // A face that failed to load stays in the map too, so a bad file is tried only once and
        // enters the missing list only once.
        auto& slot = loaded[name];
        if (!slot) {
            slot = std::make_unique<FontFace>(library, find(name));
            if (!slot->ok()) {
                std::fprintf(stderr, "font: cannot load %s\n", name.c_str());
                missing.push_back(name);
            }
        }
        return slot->ok() ? slot.get() : nullptr;
    }

    // An unknown name takes the "Arial" row, or the first row by name when the table has no
    // "Arial".
    const FaceFiles& files(const std::string& fontName) const {
        auto it = table.find(fontName);
        if (it != table.end()) return it->second;
        it = table.find("Arial");
        return it != table.end() ? it->second : table.begin()->second;
    }
};

FontLibrary::FontLibrary(std::filesystem::path fontsFolder) : impl_(std::make_unique<Impl>()) {
    FT_Init_FreeType(&impl_->library);
    impl_->folder = std::move(fontsFolder);
    impl_->table = impl_->folder.empty() ? builtInTable() : readTable(impl_->folder / "fonts.json");
}

FontLibrary::~FontLibrary() {
    // FT_Done_FreeType also destroys the faces still open in the library. The loaded faces must
    // therefore go first, or their destructors would release them a second time. The empty face
    // holds nothing from the library and can go later.
    impl_->loaded.clear();
    FT_Done_FreeType(impl_->library);
}

void FontLibrary::setLanguage(const std::string& language) {
    impl_->language = languageOf(language);
}
const std::vector<std::string>& FontLibrary::missing() const {
    return impl_->missing;
}

const std::string& FontLibrary::language() const {
    return impl_->language;
}

FontFace& FontLibrary::face(const std::string& fontName) {
    if (FontFace* f = impl_->load(impl_->files(fontName).latin)) return *f;
    // A library without its fonts still lays out text, as blank lines of the right height.
    if (!impl_->none) impl_->none = std::make_unique<FontFace>(nullptr, std::filesystem::path{});
    return *impl_->none;
}

FontFace* FontLibrary::fallbackFor(char32_t ch, const std::string& fontName) {
    const FaceFiles& files = impl_->files(fontName);
    const std::string& lang = impl_->language;
    const std::string& first = lang == "ja" ? files.ja : lang == "ko" ? files.ko : files.zh;
    // The preferred file appears twice in this list, which costs only a map lookup since load()
    // caches it. With "en" the order is zh, ja, zh, ko. An empty file name gives null and is
    // passed over.
    for (const std::string* name : {&first, &files.ja, &files.zh, &files.ko}) {
        FontFace* f = impl_->load(*name);
        if (f != nullptr && f->has(ch)) return f;
    }
    return nullptr;
}

}  // namespace platform
