#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FontFace;

// The font faces the game names ("Arial", "Arial Bold", "Arial Black", "system") mapped to the free
// faces in the fonts folder, loaded on first use. Characters the named face lacks come from the
// CJK face of the current language (Japanese, Korean, else Chinese), then from the others.
class FontLibrary {
  public:
    // fontsFolder holds the font files; when empty, the system's font folder is searched.
    explicit FontLibrary(std::filesystem::path fontsFolder = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The language as "ja", "ko" or "zh" (a locale like "ko_KR" works too).
    void setLanguage(const std::string& language);
    [[nodiscard]] const std::string& language() const;

    // The face of a game font name; unknown names get the regular face. Never null.
    [[nodiscard]] FontFace& face(const std::string& fontName);
    // The face for a character that the name's own face lacks: the name's face for the current
    // language first, then the others; null when no face has it.
    [[nodiscard]] FontFace* fallbackFor(char32_t ch, const std::string& fontName);
    // Every font file asked for that did not load, once each, in order.
    [[nodiscard]] const std::vector<std::string>& missing() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The file a face was loaded from (for reports and tests).
const std::filesystem::path& faceFile(const FontFace& face);

}  // namespace platform
