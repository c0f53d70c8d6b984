/*
 * Turns a styled UTF-8 text into placed glyphs and, separately, into a coverage picture.
 * layoutText decodes the text to code points, shapes them with HarfBuzz, breaks lines by the
 * summed advances and then sets each glyph on its line. The index of a code point ties the steps
 * together: advances, break marks, line spans and glyph clusters all use it. rasterizeText draws
 * the result with FreeType at any scale. Both set the size of the shared faces just before using
 * them, since the other may have left a different one.
 */
#include "platform/display/text_layout.hpp"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/display/font_face.hpp"
#include "platform/display/font_library.hpp"

namespace platform {

namespace {

// Malformed bytes become U+FFFD, one each, so that a broken text still lays out.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes the lead byte announces; 4 marks a byte that cannot
        // lead, such as a stray continuation byte.
        const std::size_t extra = lead < 0x80         ? 0
                                  : (lead >> 5) == 6  ? 1
                                  : (lead >> 4) == 14 ? 2
                                  : (lead >> 3) == 30 ? 3
                                                      : 4;
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool valid = extra < 4 && i + extra < s.size();
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three more bytes. E2 82 AC gives 2, then 130, then 8364, which is U+20AC.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a bad sequence only one byte is skipped, so C3 41 still yields the letter A after
        // the U+FFFD.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

// Spaces that do not count at the end of a line, the no-break and the ideographic one included.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}
bool isNewline(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}
// Composed syllables, Jamo and compatibility Jamo.
bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// One glyph as shaped, measured at the style's font size. The cluster is the index, in the whole
// text, of the code point it came from.
struct Shaped {
    FontFace* face;
    unsigned glyph;
    std::size_t cluster;
    double advance, xOffset, yOffset;
};

// Glyphs of the whole text, shaped in runs of one face each, in text order.
std::vector<Shaped> shape(FontLibrary& fonts, const TextStyle& style, const std::u32string& text,
                          std::vector<double>& advances) {
    FontFace& primary = fonts.face(style.font);
    std::vector<FontFace*> faceOf(text.size(), &primary);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (primary.has(text[i]) || isSpace(text[i]) || isNewline(text[i])) continue;
        // With no fallback found, the character stays with the primary face.
        if (FontFace* f = fonts.fallbackFor(text[i], style.font)) faceOf[i] = f;
    }
    std::vector<Shaped> out;
    hb_buffer_t* buffer = hb_buffer_create();
    const hb_language_t language = hb_language_from_string(fonts.language().c_str(), -1);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size() && faceOf[end] == faceOf[start]) ++end;
        FontFace* face = faceOf[start];
        // Text whose face did not load yields no glyphs and keeps advances of 0.
        if (face->ok()) {
            face->setSize(style.fontSize);
            hb_buffer_reset(buffer);
            // The whole text goes in with the run marked by offset and length, so HarfBuzz sees
            // the neighbouring characters and numbers clusters from the start of the text, not of
            // the run.
            hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                                static_cast<unsigned>(start), static_cast<int>(end - start));
            // Direction and language are set again for each run because the reset cleared them;
            // the guess then fills in only what is unset, the script. Left to right keeps clusters
            // ascending, which the placing loop in layoutText depends on.
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_set_language(buffer, language);
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(face->font, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned g = 0; g < count; ++g) {
                const std::size_t cluster = info[g].cluster;
                if (isNewline(text[cluster])) continue;
                // HarfBuzz positions are read as 26.6 fixed point: 640 is 10 units.
                out.push_back({face, info[g].codepoint, cluster, pos[g].x_advance / 64.0, pos[g].x_offset / 64.0,
                               pos[g].y_offset / 64.0});
                // Added up, as one cluster can have several glyphs. A ligature's whole width falls
                // on its first code point and the others keep 0.
                advances[cluster] += pos[g].x_advance / 64.0;
            }
        }
        start = end;
    }
    hb_buffer_destroy(buffer);
    return out;
}

struct LineSpan {
    std::size_t start, end;  // code points
    double width;            // without trailing spaces
};

// Spaces and line ends at the tail are not counted: two letters and two spaces of 10 each measure
// 20.
double spanWidth(const std::u32string& text, const std::vector<double>& advances, std::size_t start, std::size_t end) {
    while (end > start && (isSpace(text[end - 1]) || isNewline(text[end - 1]))) --end;
    double w = 0;
    for (std::size_t i = start; i < end; ++i) w += advances[i];
    return w;
}

// Cuts the text into adjoining spans that cover it all. With wrap 35 and 10 per character, "ab
// cde" reaches 40 at the c, goes back to the break after the space, and gives "ab " (20 wide) and
// "cde" (30 wide).
std::vector<LineSpan> breakLines(const std::u32string& text, const std::vector<double>& advances, double wrap,
                                 const std::string& language) {
    static std::once_flag ready;
    std::call_once(ready, [] { init_linebreak(); });
    std::vector<char> breaks(text.size());
    if (!text.empty()) {
        // Each mark tells about the place after its character, hence the + 1 wherever a mark
        // becomes a line end.
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), language.c_str(),
                             breaks.data());
    }
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    std::size_t lastBreak = text.size();  // none yet
    auto emit = [&](std::size_t end) {
        lines.push_back({start, end, spanWidth(text, advances, start, end)});
        start = end;
        // A break place from the finished line must not be used for the next one.
        lastBreak = text.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Asking for i > start leaves at least one character on a line, even when that character
        // alone is wider than the wrap width.
        if (wrap > 0 && i > start && spanWidth(text, advances, start, i + 1) > wrap) {
            emit(lastBreak < text.size() && lastBreak >= start ? lastBreak + 1 : i);
            // The rest of the word may still be too wide; the next round breaks it again.
        }
        // A mandatory break at the very end opens no further line, so "a\n" is one line and
        // "a\n\nb" is three.
        if (breaks[i] == LINEBREAK_MUSTBREAK && i + 1 < text.size()) {
            emit(i + 1);
        } else if (breaks[i] == LINEBREAK_ALLOWBREAK) {
            // Korean is set word by word: never between two syllables.
            const bool hangulPair = i + 1 < text.size() && isHangul(text[i]) && isHangul(text[i + 1]);
            if (!hangulPair) lastBreak = i;
        }
    }
    // An empty text still gets one empty line, so it has a height.
    if (start < text.size() || lines.empty()) emit(text.size());
    return lines;
}

}  // namespace

TextLayout layoutText(FontLibrary& fonts, const TextStyle& style) {
    TextLayout layout;
    layout.fontSize = style.fontSize;
    const std::u32string text = decodeUtf8(style.text);
    std::vector<double> advances(text.size(), 0.0);
    const std::vector<Shaped> glyphs = shape(fonts, style, text, advances);
    const std::vector<LineSpan> lines = breakLines(text, advances, style.wrapWidth, fonts.language());

    FontFace& primary = fonts.face(style.font);
    double ascent = 0.8 * style.fontSize, descent = 0.2 * style.fontSize, ratio = 1.2;
    if (primary.ok()) {
        const double em = primary.face->units_per_EM;
        ascent = primary.face->ascender / em * style.fontSize;
        // FreeType gives the descender as negative below the baseline, hence the sign.
        descent = -primary.face->descender / em * style.fontSize;
        ratio = primary.face->height / em;
    }
    // With 1000 units to the em, ascender 800, descender -200 and height 1000, size 20 gives
    // ascent 16 and descent 4; the ratio 1 is raised to 1.05, so lines are 21 high and the first
    // baseline lies at 16.5.
    layout.lineHeight = std::clamp(ratio, 1.05, 1.4) * style.fontSize;
    layout.lines = static_cast<int>(lines.size());
    layout.height = layout.lineHeight * layout.lines;
    double widest = 0;
    for (const LineSpan& l : lines) widest = std::max(widest, l.width);
    layout.width = style.wrapWidth > 0 ? style.wrapWidth : std::ceil(widest);

    // Runs on across the lines without a restart, as glyphs and lines are both in text order.
    std::size_t g = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const LineSpan& line = lines[k];
        const double free = layout.width - line.width;
        double pen = style.align == TextAlign::left ? 0 : style.align == TextAlign::center ? free / 2 : free;
        const double baseline =
            layout.lineHeight * static_cast<double>(k) + (layout.lineHeight - (ascent + descent)) / 2 + ascent;
        while (g < glyphs.size() && glyphs[g].cluster < line.start) ++g;
        for (; g < glyphs.size() && glyphs[g].cluster < line.end; ++g) {
            const Shaped& s = glyphs[g];
            // HarfBuzz offsets grow upwards while y here grows downwards.
            layout.glyphs.push_back({s.face, s.glyph, pen + s.xOffset, baseline - s.yOffset});
            pen += s.advance;
        }
    }
    return layout;
}

// In content units, not pixels: 6 for size 24, 8 for size 30. The picture has it on all four
// sides, so its origin lies this far outside the text's.
int textMargin(const TextLayout& layout) {
    return static_cast<int>(std::ceil(layout.fontSize * 0.25));
}

Texture rasterizeText(const TextLayout& layout, double scale) {
    const double margin = textMargin(layout);
    Texture out;
    out.key = "text";
    // A width of 100.2 with margin 6 at scale 2 becomes (101 + 12) * 2 + 1 = 227 pixels.
    out.width = static_cast<int>(std::ceil((std::ceil(layout.width) + 2 * margin) * scale)) + 1;
    out.height = static_cast<int>(std::ceil((std::ceil(layout.height) + 2 * margin) * scale)) + 1;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.face == nullptr || !g.face->ok()) continue;
        g.face->setSize(layout.fontSize * scale);
        // A glyph that cannot be loaded or rendered is left out and the rest are still drawn.
        if (FT_Load_Glyph(g.face->face, g.glyph, FT_LOAD_TARGET_LIGHT) != 0) continue;
        if (FT_Render_Glyph(g.face->face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_GlyphSlotRec* slot = g.face->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = static_cast<int>(std::lround((margin + g.x) * scale)) + slot->bitmap_left;
        // bitmap_top counts up from the baseline to the first row: a baseline at pixel 45 with
        // bitmap_top 30 puts that row at 15.
        const int top = static_cast<int>(std::lround((margin + g.y) * scale)) - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= out.height) continue;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = left + static_cast<int>(col);
                if (x < 0 || x >= out.width) continue;
                std::uint8_t& c = coverage[static_cast<std::size_t>(y) * out.width + x];
                // Rows are pitch bytes apart, which can be more than the bitmap's width.
                const unsigned v = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                // Overlapping glyphs add up and stop at 255, where a plain byte sum would wrap
                // round to dark.
                c = static_cast<std::uint8_t>(std::min(255u, c + v));
            }
        }
    }
    out.format = PixelFormat::coverage;
    out.pixels = std::move(coverage);
    return out;
}

}  // namespace platform
