#pragma once

// Inside the platform only: lays out one page and paints it into pixels.

#include <litehtml/litehtml.h>
#include <litehtml/url.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/texture.hpp"

namespace platform {

class FontLibrary;

// Premultiplied RGBA pixels with a stack of clip rectangles.
class Canvas {
  public:
    Canvas(int width, int height);
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    void pushClip(int x0, int y0, int x1, int y1);
    void popClip();
    void fill(int x0, int y0, int x1, int y1, const litehtml::web_color& color);
    // A round dot filling the box, or only its rim.
    void dot(int x0, int y0, int x1, int y1, const litehtml::web_color& color, bool ring);
    // White coverage (a rasterized text) tinted by the colour, its top left at (x, y).
    void tint(const Texture& coverage, int x, int y, const litehtml::web_color& color);
    // A picture scaled into the rectangle.
    void picture(const Texture& image, int x0, int y0, int x1, int y1);
    [[nodiscard]] Texture take(std::string key);

  private:
    struct Clip {
        int x0, y0, x1, y1;
    };
    [[nodiscard]] Clip clip() const { return clips_.back(); }
    void blend(std::size_t at, double r, double g, double b, double a);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Clip> clips_;
};

// The page's own container: fonts from the font library, images and style sheets handed in
// already fetched (nothing is fetched or read here), and no scripts. One CSS pixel is `scale`
// pixels of the picture.
class PagePainter final : public litehtml::document_container {
  public:
    PagePainter(FontLibrary& fonts, double scale, int viewWidth, int viewHeight);
    ~PagePainter();

    // Parses the page; afterwards `missing()` names the style sheets and pictures it asked for
    // that are not among the resources yet.
    void create(const std::string& html, const std::string& baseUrl);
    [[nodiscard]] const std::set<std::string>& missingSheets() const { return missingSheets_; }
    [[nodiscard]] const std::set<std::string>& missingImages() const { return missingImages_; }
    void addSheet(const std::string& url, std::string css) { sheets_[url] = std::move(css); }
    // A picture that could not be had is handed in as null, so that it is not asked for again.
    void addImage(const std::string& url, TextureRef picture) { images_[url] = std::move(picture); }

    // Lays the page out at the view's width and paints the whole of it (up to `maxHeight`
    // pixels); nothing when there is nothing to show.
    std::optional<Texture> paint(int maxHeight);

    // litehtml's container.
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& p,
                      bool root) override;
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

    // An address relative to the page made whole; empty when it is no http(s) address.
    [[nodiscard]] std::string resolve(const std::string& src, const char* base = nullptr) const;

  private:
    struct Font {
        std::string name;
        double size = 16;  // CSS pixels
        unsigned decoration = 0;
        int ascent = 0;
        int descent = 0;
    };
    [[nodiscard]] int px(int cssPixels) const;

    FontLibrary& fonts_;
    double scale_;
    int viewWidth_;   // CSS pixels
    int viewHeight_;  // CSS pixels
    std::string baseUrl_;
    litehtml::context context_;
    litehtml::document::ptr document_;
    std::map<std::string, std::string> sheets_;
    std::map<std::string, TextureRef> images_;
    std::set<std::string> missingSheets_;
    std::set<std::string> missingImages_;
    std::vector<std::unique_ptr<Font>> fontsMade_;
    Canvas* canvas_ = nullptr;  // while painting
};

// Pixels from a PNG, JPEG or GIF in memory, premultiplied; null when it is none or larger than
// `maxSide` on a side.
TextureRef decodePicture(const std::string& bytes, const std::string& key, int maxSide = 4096);

// How deeply the elements of a page nest, as written (elements whose end the page may leave out,
// and those that never have one, do not count). Layout takes time that grows fast with depth.
int nestingDepth(const std::string& html);
inline constexpr int maxPageNesting = 256;

// The style sheet every page starts from.
const char* defaultPageStyle();

}  // namespace platform
