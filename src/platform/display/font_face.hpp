#pragma once

// Inside the platform only: the game never sees FreeType or HarfBuzz.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <filesystem>

namespace platform {

// One loaded face, shared by every text that uses it. Sizes are set before each use.
struct FontFace {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    std::filesystem::path file;
    FT_F26Dot6 currentSize = 0;

    FontFace(FT_Library library, const std::filesystem::path& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    [[nodiscard]] bool ok() const { return face != nullptr; }
    [[nodiscard]] bool has(char32_t ch) const { return ok() && FT_Get_Char_Index(face, ch) != 0; }
    // Sets the size in pixels (content units) for shaping and drawing.
    void setSize(double pixels);
};

}  // namespace platform
