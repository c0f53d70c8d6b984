#pragma once

#include <string>
#include <vector>

#include "platform/display/texture.hpp"

namespace platform {

class FontLibrary;
struct FontFace;

enum class TextAlign { left, center, right };

struct TextStyle {
    std::string text;  // UTF-8; "\n" starts a new line
    std::string font = "Arial";
    double fontSize = 24;
    double wrapWidth = 0;  // 0: no wrapping
    TextAlign align = TextAlign::left;
};

struct PlacedGlyph {
    FontFace* face = nullptr;
    unsigned glyph = 0;
    double x = 0;  // pen position from the text's left edge
    double y = 0;  // baseline from the text's top
};

// Lines broken and glyphs placed, in content units.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lines = 1;
    double lineHeight = 0;
    double width = 0;  // the wrap width when wrapping, else the widest line
    double height = 0;
    double fontSize = 0;
};

// Breaks at the places Unicode allows (between Chinese and Japanese characters too, Korean only
// at spaces), forcing a break inside a word that is wider than the line.
TextLayout layoutText(FontLibrary& fonts, const TextStyle& style);

// White's coverage, `scale` pixels to a content unit, to be tinted when drawn. The
// picture has a margin all round, for glyphs that reach past their line (accents, tall CJK faces).
Texture rasterizeText(const TextLayout& layout, double scale = 1);
int textMargin(const TextLayout& layout);

}  // namespace platform
