/*
 * Turns one HTML page into premultiplied RGBA pixels: litehtml parses and lays it out and calls
 * back into PagePainter, which measures text, resolves addresses and draws onto a Canvas. Nothing
 * is fetched: create() records the sheets and pictures it could not find, the caller hands them in
 * through addSheet() and addImage(), and a further create() finds them. paint() lays out again and
 * sets canvas_ for the length of the draw; the drawing callbacks do nothing without it. litehtml
 * speaks in CSS pixels and Canvas in picture pixels, with px() between them. decodePicture() makes
 * pictures in the premultiplied form Canvas needs, and nestingDepth() works on raw markup alone.
 */
#include "platform/web/page_painter.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/display/font_face.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/text_layout.hpp"
#include "platform/net/network.hpp"

namespace platform {
namespace {

// Adding 127 before the division rounds to the nearest value instead of down: 200 at alpha 129 is
// 25800, and 25927 / 255 gives 101. The product is computed as int, so it cannot overflow the byte
// type.
std::uint8_t premultiply(std::uint8_t value, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

}  // namespace

// ---- Canvas -----------------------------------------------------------------------------------

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {
    // The bottom clip is the whole canvas. Drawing relies on it for bounds, as blend() does no
    // check of its own.
    clips_.push_back({0, 0, width, height});
}

// The new clip is cut to the current one, so a nested clip can only shrink and no clip reaches
// outside the canvas. Rectangles that do not overlap give an empty clip with x0 >= x1 or y0 >= y1,
// and the drawing loops then run zero times.
void Canvas::pushClip(int x0, int y0, int x1, int y1) {
    const Clip c = clip();
    clips_.push_back({std::max(x0, c.x0), std::max(y0, c.y0), std::min(x1, c.x1), std::min(y1, c.y1)});
}

void Canvas::popClip() {
    // The bottom clip stays even after one pop too many, since clip() reads back() and needs an
    // entry.
    if (clips_.size() > 1) clips_.pop_back();
}

// `at` is the byte index of a pixel's red value, already inside the clip. The colours are 0 to 1
// and already multiplied by `a`, so none should exceed it; that keeps the sums within a byte.
// Half-transparent red over opaque white has r = 0.5 and a = 0.5: red becomes 127.5 + 127.5 = 255,
// green 0 + 127.5, rounded to 128, and alpha stays 255.
void Canvas::blend(std::size_t at, double r, double g, double b, double a) {
    // Source over, both premultiplied.
    std::uint8_t* p = &pixels_[at];
    const double keep = 1 - a;
    p[0] = static_cast<std::uint8_t>(std::lround(r * 255 + p[0] * keep));
    p[1] = static_cast<std::uint8_t>(std::lround(g * 255 + p[1] * keep));
    p[2] = static_cast<std::uint8_t>(std::lround(b * 255 + p[2] * keep));
    p[3] = static_cast<std::uint8_t>(std::lround(a * 255 + p[3] * keep));
}

void Canvas::fill(int x0, int y0, int x1, int y1, const litehtml::web_color& color) {
    if (color.alpha == 0) return;
    const Clip c = clip();
    // The right and bottom edges are exclusive, so boxes that share an edge neither overlap nor
    // leave a gap.
    x0 = std::max(x0, c.x0), y0 = std::max(y0, c.y0), x1 = std::min(x1, c.x1), y1 = std::min(y1, c.y1);
    const double a = color.alpha / 255.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            blend((static_cast<std::size_t>(y) * width_ + x) * 4, color.red / 255.0 * a, color.green / 255.0 * a,
                  color.blue / 255.0 * a, a);
}

void Canvas::dot(int x0, int y0, int x1, int y1, const litehtml::web_color& color, bool ring) {
    // The shorter side sets the radius, so in a box that is not square the dot stays round and
    // centred.
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, r = std::min(x1 - x0, y1 - y0) / 2.0;
    // The rim is a third of the radius but at least one pixel: a 12 pixel box has r = 6 and inner
    // = 4, a rim of 2. The inner radius is used for rings only.
    const double inner = ring ? std::max(0.0, r - std::max(1.0, r / 3)) : -1;
    const Clip c = clip();
    const double a = color.alpha / 255.0;
    for (int y = std::max(y0, c.y0); y < std::min(y1, c.y1); ++y)
        for (int x = std::max(x0, c.x0); x < std::min(x1, c.x1); ++x) {
            // Distance is taken from the pixel's centre, hence the 0.5. With r = 6, a pixel at 5.5
            // is fully covered, at 6 half covered and at 6.5 not at all.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // A pixel's worth of soft edge outside and, for a ring, inside.
            double k = std::clamp(r - d + 0.5, 0.0, 1.0);
            if (ring) k = std::min(k, std::clamp(d - inner + 0.5, 0.0, 1.0));
            k *= a;
            if (k > 0)
                blend((static_cast<std::size_t>(y) * width_ + x) * 4, color.red / 255.0 * k, color.green / 255.0 * k,
                      color.blue / 255.0 * k, k);
        }
}

// The coverage is read as one byte per pixel, unlike the four bytes of picture(). Each byte scales
// the colour's alpha, and parts outside the clip are skipped pixel by pixel, so x and y may be
// negative.
void Canvas::tint(const Texture& coverage, int x, int y, const litehtml::web_color& color) {
    const Clip c = clip();
    const double a = color.alpha / 255.0;
    for (int row = 0; row < coverage.height; ++row) {
        const int ty = y + row;
        if (ty < c.y0 || ty >= c.y1) continue;
        for (int col = 0; col < coverage.width; ++col) {
            const int tx = x + col;
            if (tx < c.x0 || tx >= c.x1) continue;
            const double k = coverage.pixels[static_cast<std::size_t>(row) * coverage.width + col] / 255.0 * a;
            if (k <= 0) continue;
            blend((static_cast<std::size_t>(ty) * width_ + tx) * 4, color.red / 255.0 * k, color.green / 255.0 * k,
                  color.blue / 255.0 * k, k);
        }
    }
}

void Canvas::picture(const Texture& image, int x0, int y0, int x1, int y1) {
    // An empty target would divide by zero below, and an empty image has no pixel to read.
    if (x1 <= x0 || y1 <= y0 || image.width <= 0 || image.height <= 0) return;
    const Clip c = clip();
    for (int y = std::max(y0, c.y0); y < std::min(y1, c.y1); ++y) {
        // Picks the nearest source row without smoothing: 100 rows drawn into 50 put row 50 at
        // offset 25. The offset counts from y0, not from the clipped start, so clipping cuts the
        // picture without shifting it.
        const int sy = std::min(image.height - 1, (y - y0) * image.height / (y1 - y0));
        for (int x = std::max(x0, c.x0); x < std::min(x1, c.x1); ++x) {
            const int sx = std::min(image.width - 1, (x - x0) * image.width / (x1 - x0));
            const std::uint8_t* s = &image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
            blend((static_cast<std::size_t>(y) * width_ + x) * 4, s[0] / 255.0, s[1] / 255.0, s[2] / 255.0,
                  s[3] / 255.0);
        }
    }
}

// Moves the pixels out, so this must be the last use of the canvas: the clip still describes the
// full size while the buffer behind it is gone.
Texture Canvas::take(std::string key) {
    Texture texture;
    texture.key = std::move(key);
    texture.width = width_;
    texture.height = height_;
    texture.pixels = std::move(pixels_);
    return texture;
}

// ---- Pictures ---------------------------------------------------------------------------------

TextureRef decodePicture(const std::string& bytes, const std::string& key, int maxSide) {
    // The size limit keeps the later cast to int in range, as stb_image takes its length as an
    // int.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(1 << 30)) return nullptr;
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    // Reads the header only, so a picture with too large a side is turned away before memory for
    // its pixels is allocated.
    if (stbi_info_from_memory(data, size, &w, &h, &channels) == 0) return nullptr;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return nullptr;
    // Asking for 4 channels gives RGBA whatever the file holds; pictures without alpha come out
    // opaque. `channels` still reports the file's own count and is not used further.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (pixels == nullptr) return nullptr;
    Texture texture;
    texture.key = key;
    texture.width = w;
    texture.height = h;
    // The pixels are copied because stb_image's buffer must go back through stbi_image_free().
    texture.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    // stb_image returns straight alpha while Canvas blends premultiplied colours, so the three
    // colour bytes are converted here and alpha is left as it is.
    for (std::size_t i = 0; i < texture.pixels.size(); i += 4) {
        const std::uint8_t a = texture.pixels[i + 3];
        for (int k = 0; k < 3; ++k) texture.pixels[i + k] = premultiply(texture.pixels[i + k], a);
    }
    return std::make_shared<const Texture>(std::move(texture));
}

// ---- Nesting ----------------------------------------------------------------------------------

int nestingDepth(const std::string& html) {
    // Names are compared in lower case, and "!doctype" can match because the name loop below
    // accepts '!'. A listed name is skipped for both its opening and closing tag, which keeps the
    // count balanced.
    static const std::set<std::string> uncounted{
        "area",   "base",  "br",    "col",   "embed",    "hr", "img", "input",  "link",     "meta", "param",
        "source", "track", "wbr",   "p",     "li",       "dt", "dd",  "option", "optgroup", "tr",   "td",
        "th",     "thead", "tbody", "tfoot", "colgroup", "rb", "rt",  "rp",     "!doctype"};
    int depth = 0;
    int deepest = 0;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        // Tags inside a comment do not count, so the scan jumps past its end. A comment that never
        // closes ends the scan with the depth found so far.
        if (html.compare(at, 4, "<!--") == 0) {
            const auto end = html.find("-->", at + 4);
            if (end == std::string::npos) break;
            at = end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t i = at + (closing ? 2 : 1);
        std::string name;
        while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) != 0 || html[i] == '!')) {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i])));
            ++i;
        }
        const auto end = html.find('>', i);
        if (end == std::string::npos) break;
        at = end + 1;
        if (name.empty() || uncounted.contains(name)) continue;
        if (closing) {
            // Stray closing tags cannot take the depth below zero, where they would hide nesting
            // that follows.
            depth = std::max(0, depth - 1);
        } else if (html[end - 1] != '/') {
            // For <div><p><b>x</b></p></div> the div gives 1, the p is not counted and the b gives
            // 2, so the result is 2. A tag ending in "/>" adds no level.
            deepest = std::max(deepest, ++depth);
            if (name == "script" || name == "style") {
                // Their text is no markup.
                const auto close = html.find("</" + name, at);
                if (close == std::string::npos) break;
                // Resumes at the closing tag itself, so that the closing branch takes this
                // element's level back.
                at = close;
            }
        }
    }
    return deepest;
}

// ---- The container ----------------------------------------------------------------------------

PagePainter::PagePainter(FontLibrary& fonts, double scale, int viewWidth, int viewHeight)
    : fonts_(fonts), scale_(scale), viewWidth_(viewWidth), viewHeight_(viewHeight) {
    // Loaded once into the context, which create() hands to each document it makes.
    context_.load_master_stylesheet(defaultPageStyle());
}

PagePainter::~PagePainter() {
    // Members are destroyed in reverse order of declaration, so fontsMade_ would go before
    // document_. The document calls delete_font() as it dies, which needs that list alive.
    document_.reset();  // its elements hand their fonts back first
}

// Halves round away from zero: at scale 1.5, 3 becomes 5. Callers convert both edges of a box
// rather than its width, so boxes 0 to 3 and 3 to 6 become 0 to 5 and 5 to 9 and still meet.
int PagePainter::px(int cssPixels) const {
    return static_cast<int>(std::lround(cssPixels * scale_));
}

std::string PagePainter::resolve(const std::string& src, const char* base) const {
    if (src.empty()) return {};
    // A null or empty base means the page's own address. The resulting whole address is also the
    // key into sheets_ and images_, so resources must be added under the names that
    // missingSheets() and missingImages() give.
    const std::string from = base != nullptr && *base != 0 ? std::string(base) : baseUrl_;
    std::string whole;
    try {
        whole = litehtml::resolve(litehtml::url(from), litehtml::url(src)).string();
    } catch (...) {
        // An address that cannot be parsed counts as none, and no exception reaches litehtml from
        // here.
        return {};
    }
    return isWebAddress(whole) ? whole : std::string();
}

void PagePainter::create(const std::string& html, const std::string& baseUrl) {
    // Set before parsing, because the callbacks made during it resolve relative addresses against
    // this. sheets_ and images_ are deliberately not cleared, so resources added after an earlier
    // create() are found now.
    baseUrl_ = baseUrl;
    missingSheets_.clear();
    missingImages_.clear();
    // The old document goes before the font list, since it hands its fonts back through
    // delete_font().
    document_.reset();
    fontsMade_.clear();
    document_ = litehtml::document::createFromUTF8(html.c_str(), this, &context_);
    if (document_) document_->render(viewWidth_);
}

std::optional<Texture> PagePainter::paint(int maxHeight) {
    if (!document_) return std::nullopt;
    // Layout runs again so that pictures added since create() can take up their size.
    document_->render(viewWidth_);
    const int width = px(viewWidth_);
    // A page taller than maxHeight is cut at the bottom, not scaled down. maxHeight is in picture
    // pixels, hence the conversion first.
    const int height = std::min(maxHeight, px(document_->height()));
    if (width <= 0 || height <= 0) return std::nullopt;
    Canvas canvas(width, height);
    // The callbacks reach the canvas through this pointer, which is why draw() gets 0 as its
    // device handle. The canvas is local, so the pointer is cleared as soon as drawing ends.
    canvas_ = &canvas;
    litehtml::position clip(0, 0, viewWidth_, document_->height());
    document_->draw(0, 0, 0, &clip);
    canvas_ = nullptr;
    // baseUrl_ may by now differ from the address given to create(), if set_base_url() changed it.
    return canvas.take("page:" + baseUrl_);
}

litehtml::uint_ptr PagePainter::create_font(const litehtml::tchar_t* /*faceName*/, int size, int weight,
                                            litehtml::font_style /*italic*/, unsigned int decoration,
                                            litehtml::font_metrics* fm) {
    auto font = std::make_unique<Font>();
    // Only the weight chooses the face: 600 and above is bold. The family and the italic style
    // asked for are not used.
    font->name = weight >= 600 ? "Arial Bold" : "Arial";
    font->size = std::max(1, size);
    font->decoration = decoration;
    FontFace& face = fonts_.face(font->name);
    if (face.ok()) {
        // The size must be set before the metrics are read, as they belong to the face's current
        // size.
        face.setSize(font->size * scale_);
        const auto& m = face.face->size->metrics;
        // FreeType gives metrics in 64ths of a pixel at the scaled size. An ascender of 1280 at
        // scale 2 is 20 picture pixels, or 10 CSS pixels. The descender is negative below the
        // baseline, so it is negated to store a positive distance.
        font->ascent = static_cast<int>(std::lround(static_cast<double>(m.ascender) / 64.0 / scale_));
        font->descent = static_cast<int>(std::lround(static_cast<double>(-m.descender) / 64.0 / scale_));
    } else {
        // Without a usable face, a split of 80 to 20 still gives lines a height.
        font->ascent = static_cast<int>(font->size * 0.8);
        font->descent = static_cast<int>(font->size * 0.2);
    }
    if (fm != nullptr) {
        fm->ascent = font->ascent;
        fm->descent = font->descent;
        fm->height = font->ascent + font->descent;
        fm->x_height = static_cast<int>(font->size * 0.5);
        // Decorated fonts ask for their spaces to be drawn too, so that an underline runs on
        // between words.
        fm->draw_spaces = decoration != 0;
    }
    // The handle is the Font's address. Holding each one by unique_ptr keeps that address valid
    // when the vector grows.
    fontsMade_.push_back(std::move(font));
    return reinterpret_cast<litehtml::uint_ptr>(fontsMade_.back().get());
}

void PagePainter::delete_font(litehtml::uint_ptr font) {
    // A handle that is not in the list removes nothing.
    std::erase_if(fontsMade_, [font](const auto& f) { return reinterpret_cast<litehtml::uint_ptr>(f.get()) == font; });
}

int PagePainter::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) {
    const auto* font = reinterpret_cast<const Font*>(handle);
    if (font == nullptr || text == nullptr) return 0;
    // Measured between two bars, so that spaces at the ends count.
    auto measure = [&](const std::string& s) {
        return layoutText(fonts_, TextStyle{.text = s, .font = font->name, .fontSize = font->size * scale_}).width;
    };
    // The width of the two bars is taken off again. If "|a |" measures 50 and "||" measures 10 at
    // scale 2, the text is 40 picture pixels, or 20 CSS pixels. Measuring at the scaled size keeps
    // layout in step with what draw_text() draws.
    const double w = measure("|" + std::string(text) + "|") - measure("||");
    return static_cast<int>(std::lround(std::max(0.0, w) / scale_));
}

void PagePainter::draw_text(litehtml::uint_ptr /*hdc*/, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                            litehtml::web_color color, const litehtml::position& pos) {
    const auto* font = reinterpret_cast<const Font*>(handle);
    if (canvas_ == nullptr || font == nullptr || text == nullptr) return;
    const std::string s(text);
    // Text of spaces has no glyphs to paint, so it matters only for its underline. An empty string
    // also takes this branch.
    if (std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; })) {
        if ((font->decoration & litehtml::font_decoration_underline) == 0) return;
    } else {
        const TextLayout layout =
            layoutText(fonts_, TextStyle{.text = s, .font = font->name, .fontSize = font->size * scale_});
        if (!layout.glyphs.empty()) {
            const Texture coverage = rasterizeText(layout);
            // The baseline lies the font's descent above the bottom of the box, the same descent
            // that create_font() reported to litehtml.
            const double baseline = (pos.bottom() - font->descent) * scale_;
            // Lines the first glyph's y up with the baseline. The margin around the rasterized
            // text is taken off here and from x, so that the glyphs and not the texture's edge
            // land on the position.
            const int top = static_cast<int>(std::lround(baseline - layout.glyphs.front().y)) - textMargin(layout);
            canvas_->tint(coverage, px(pos.x) - textMargin(layout), top, color);
        }
    }
    // A line is a fourteenth of the font size but never thinner than a pixel: 16 CSS pixels at
    // scale 2 give 32 / 14, rounded to 2.
    const int thick = std::max(1, static_cast<int>(std::lround(font->size * scale_ / 14)));
    auto line = [&](double cssY) {
        const int y = static_cast<int>(std::lround(cssY * scale_));
        canvas_->fill(px(pos.x), y, px(pos.x + pos.width), y + thick, color);
    };
    // Decoration heights are in CSS pixels from the baseline. With a baseline of 100 and an ascent
    // of 14, the underline starts at 101.5 and the strike at 95.1; the overline starts at the top
    // of the box.
    const int baselineCss = pos.bottom() - font->descent;
    if ((font->decoration & litehtml::font_decoration_underline) != 0) line(baselineCss + 1.5);
    if ((font->decoration & litehtml::font_decoration_linethrough) != 0) line(baselineCss - font->ascent * 0.35);
    if ((font->decoration & litehtml::font_decoration_overline) != 0) line(pos.y);
}

void PagePainter::draw_list_marker(litehtml::uint_ptr /*hdc*/, const litehtml::list_marker& marker) {
    if (canvas_ == nullptr) return;
    if (!marker.image.empty()) {
        // A marker picture that is not there, or was handed in as null, falls through to the drawn
        // shape below.
        const auto it = images_.find(resolve(marker.image, marker.baseurl));
        if (it != images_.end() && it->second) {
            canvas_->picture(*it->second, px(marker.pos.x), px(marker.pos.y), px(marker.pos.right()),
                             px(marker.pos.bottom()));
            return;
        }
    }
    const int x0 = px(marker.pos.x), y0 = px(marker.pos.y), x1 = px(marker.pos.right()), y1 = px(marker.pos.bottom());
    switch (marker.marker_type) {
        case litehtml::list_style_type_none:
            return;
        case litehtml::list_style_type_disc:
        case litehtml::list_style_type_circle:
            canvas_->dot(x0, y0, x1, y1, marker.color, marker.marker_type == litehtml::list_style_type_circle);
            return;
        default:
            // Marker types other than none, disc and circle become a filled box.
            canvas_->fill(x0, y0, x1, y1, marker.color);
    }
}

void PagePainter::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool /*redraw*/) {
    if (src == nullptr) return;
    const std::string url = resolve(src, baseurl);
    // Only notes the address for the caller. A picture stored as null counts as known and is not
    // asked for again, and the set drops repeats.
    if (!url.empty() && !images_.contains(url)) missingImages_.insert(url);
}

void PagePainter::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
    sz.width = sz.height = 0;
    if (src == nullptr) return;
    const auto it = images_.find(resolve(src, baseurl));
    // An unknown or failed picture keeps the size 0 by 0 set above.
    if (it == images_.end() || !it->second) return;
    // Pictures keep their pixel size in CSS pixels.
    sz.width = it->second->width;
    sz.height = it->second->height;
}

void PagePainter::draw_background(litehtml::uint_ptr /*hdc*/, const litehtml::background_paint& bg) {
    if (canvas_ == nullptr) return;
    const auto& box = bg.clip_box;
    // Keeps the picture inside the box, as its position and size may reach beyond it. The pop at
    // the end must match this push.
    canvas_->pushClip(px(box.x), px(box.y), px(box.right()), px(box.bottom()));
    // The colour goes first, so that it shows through the transparent parts of the picture.
    canvas_->fill(px(box.x), px(box.y), px(box.right()), px(box.bottom()), bg.color);
    if (!bg.image.empty()) {
        const auto it = images_.find(resolve(bg.image, bg.baseurl.c_str()));
        if (it != images_.end() && it->second) {
            // A size of zero or less means none was given, and the picture's own pixels then count
            // as CSS pixels: 100 wide covers 200 picture pixels at scale 2.
            const int w = bg.image_size.width > 0 ? bg.image_size.width : it->second->width;
            const int h = bg.image_size.height > 0 ? bg.image_size.height : it->second->height;
            canvas_->picture(*it->second, px(bg.position_x), px(bg.position_y), px(bg.position_x + w),
                             px(bg.position_y + h));
        }
    }
    canvas_->popClip();
}

void PagePainter::draw_borders(litehtml::uint_ptr /*hdc*/, const litehtml::borders& borders,
                               const litehtml::position& p, bool /*root*/) {
    if (canvas_ == nullptr) return;
    auto shown = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
    };
    // Borders are solid strips inside the box, whatever visible style they have. The sides are
    // painted after top and bottom, so an opaque left or right border owns the corners.
    const int x0 = px(p.x), y0 = px(p.y), x1 = px(p.right()), y1 = px(p.bottom());
    if (shown(borders.top)) canvas_->fill(x0, y0, x1, y0 + px(borders.top.width), borders.top.color);
    if (shown(borders.bottom)) canvas_->fill(x0, y1 - px(borders.bottom.width), x1, y1, borders.bottom.color);
    if (shown(borders.left)) canvas_->fill(x0, y0, x0 + px(borders.left.width), y1, borders.left.color);
    if (shown(borders.right)) canvas_->fill(x1 - px(borders.right.width), y0, x1, y1, borders.right.color);
}

void PagePainter::set_base_url(const litehtml::tchar_t* base_url) {
    if (base_url == nullptr) return;
    // Resolved against the current base, so a relative address works. One that yields no web
    // address leaves the base unchanged.
    const std::string url = resolve(base_url);
    if (!url.empty()) baseUrl_ = url;
}

void PagePainter::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (text.empty()) return;
    auto ascii = [](char c, bool upper) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are parts of multi-byte UTF-8 characters, and changing one alone
        // would break the character.
        if (u >= 0x80) return c;
        return static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
    };
    if (tt == litehtml::text_transform_uppercase) {
        for (char& c : text) c = ascii(c, true);
    } else if (tt == litehtml::text_transform_lowercase) {
        for (char& c : text) c = ascii(c, false);
    } else if (tt == litehtml::text_transform_capitalize) {
        // Changes only the first byte of the text passed in; later words in the same string stay
        // as they are.
        text[0] = ascii(text[0], true);
    }
}

void PagePainter::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    const std::string whole = resolve(url, baseurl.c_str());
    // Cleared first, so that a sheet that is not there contributes no rules.
    text.clear();
    if (whole.empty()) return;
    if (const auto it = sheets_.find(whole); it != sheets_.end()) {
        text = it->second;
        // Addresses inside the sheet are relative to the sheet and not to the page, so its own
        // address becomes the base.
        baseurl = whole;
    } else {
        missingSheets_.insert(whole);
    }
}

void PagePainter::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& /*radius*/, bool /*valid_x*/,
                           bool /*valid_y*/) {
    // Rounded corners are not followed; the clip is the plain rectangle. Each push here is undone
    // by del_clip(), and both do nothing outside paint().
    if (canvas_ != nullptr) canvas_->pushClip(px(pos.x), px(pos.y), px(pos.right()), px(pos.bottom()));
}

void PagePainter::del_clip() {
    if (canvas_ != nullptr) canvas_->popClip();
}

void PagePainter::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, viewWidth_, viewHeight_);
}

void PagePainter::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // Sizes are given in CSS pixels, so media queries see the view's width and not the scaled
    // picture's.
    media.width = media.device_width = viewWidth_;
    media.height = media.device_height = viewHeight_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // 96 dots per inch is CSS's one-to-one density, so a scale of 1.5 reports 144.
    media.resolution = static_cast<int>(96 * scale_);
}

void PagePainter::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    // Keeps the first two characters, so "de-DE" becomes "de", and falls back to "en" when the
    // font library names no language.
    language = fonts_.language().empty() ? "en" : fonts_.language().substr(0, 2);
    culture.clear();
}

}  // namespace platform
