/*
 * Checks SVG text and draws it into an RGBA image. checkSvg searches the raw text for constructs
 * the renderer ignores, then parses it as XML and reduces the root's viewBox, width and height to
 * one whole-number SvgSize. renderSvg takes that size as given, draws through librsvg onto a cairo
 * surface and copies the pixels out. Nothing is kept between the two calls, so the caller carries
 * the size across.
 */
#include "svg.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "error.hpp"

namespace quillomer::bake {

namespace {

// The renderer accepts these and draws nothing for them, so the picture would look right in an editor and wrong in
// the game. Each is found by plain text search; a link counts when the value of an href starts with "../".
struct DroppedFeature {
    std::string_view text;
    std::string_view what;
};
constexpr std::array<DroppedFeature, 5> kDroppedFeatures{{
    {"feDropShadow", "feDropShadow"},
    {"var(", "CSS var()"},
    {"textPath", "textPath"},
    {"transform-origin", "transform-origin"},
    {"vector-effect", "vector-effect"},
}};

// Returns the offset of the word href, which the caller turns into a line number. The bare word
// also matches xlink:href; a hit without an equals sign and a quoted "../" is passed over.
std::optional<std::size_t> findParentLink(std::string_view text) {
    for (std::size_t at = text.find("href"); at != std::string_view::npos; at = text.find("href", at + 1)) {
        std::size_t i = at + 4;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && (text[i] == '"' || text[i] == '\'') && text.substr(i + 1, 3) == "../") return at;
    }
    return std::nullopt;
}

int lineOf(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

enum class Units { plain, pixelsAllowed };

// Reads numbers separated by blanks or commas, so "0 0 640 480" gives four. Empty text gives an
// empty list rather than an error, which is why callers check the count.
std::vector<double> parseNumbers(std::string_view text, const std::string& file, const char* attribute, Units units) {
    std::vector<double> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r') {
            ++i;
            continue;
        }
        double value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (ec != std::errc{}) throw BakeError(fmt::format("{}: cannot read the {} \"{}\"", file, attribute, text));
        numbers.push_back(value);
        i = static_cast<std::size_t>(end - text.data());
        // Only a px that ends the text is accepted: "500px" passes, while in "500 px" the space
        // leaves the letters to a later turn, which throws.
        if (units == Units::pixelsAllowed && text.substr(i) == "px") i += 2;  // width="500px" is 500 units too
    }
    return numbers;
}

int wholeUnits(double value, const std::string& file, const char* what) {
    // NaN fails the floor comparison, since it equals nothing, and infinity fails the upper limit,
    // so the cast below only sees values an int can hold.
    if (value <= 0 || value != std::floor(value) || value > 16384) {
        throw BakeError(fmt::format("{}: the {} must be a positive whole number, not {}", file, what, value));
    }
    return static_cast<int>(value);
}

struct GObjectDeleter {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectDeleter>;

}  // namespace

SvgSize checkSvg(std::string_view text, const std::string& file) {
    // The search runs on the raw text before any parsing, so a match inside an XML comment is
    // refused too. With several matches, table order decides which one is reported.
    for (const auto& feature : kDroppedFeatures) {
        const std::size_t at = text.find(feature.text);
        if (at != std::string_view::npos) {
            throw BakeError(
                fmt::format("{}:{}: uses {}, which the renderer drops", file, lineOf(text, at), feature.what));
        }
    }
    if (const auto at = findParentLink(text)) {
        throw BakeError(
            fmt::format("{}:{}: links to a file outside its folder (href=\"../...\"), which the renderer drops", file,
                        lineOf(text, *at)));
    }

    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        throw BakeError(fmt::format("{}:{}: not well-formed XML: {}", file,
                                    lineOf(text, static_cast<std::size_t>(parsed.offset)), parsed.description()));
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "svg") throw BakeError(fmt::format("{}: the root element is not <svg>", file));

    const pugi::xml_attribute viewBox = root.attribute("viewBox");
    if (!viewBox) throw BakeError(fmt::format("{}: the <svg> has no viewBox", file));
    const auto box = parseNumbers(viewBox.value(), file, "viewBox", Units::plain);
    if (box.size() != 4) throw BakeError(fmt::format("{}: the viewBox needs four numbers", file));
    if (box[0] != 0 || box[1] != 0) throw BakeError(fmt::format("{}: the viewBox must start at 0 0", file));
    const SvgSize size{wholeUnits(box[2], file, "viewBox width"), wholeUnits(box[3], file, "viewBox height")};

    // With a viewBox of "0 0 500 300", width may be "500" or "500px", while "100%" throws in
    // parseNumbers at the percent sign.
    for (const char* side : {"width", "height"}) {
        const pugi::xml_attribute attribute = root.attribute(side);
        const int expected = side[0] == 'w' ? size.width : size.height;
        if (!attribute) throw BakeError(fmt::format("{}: the <svg> has no {} (it must be {})", file, side, expected));
        const auto value = parseNumbers(attribute.value(), file, side, Units::pixelsAllowed);
        if (value.size() != 1 || value[0] != expected) {
            throw BakeError(fmt::format("{}: {}=\"{}\" disagrees with the viewBox, which makes it {}", file, side,
                                        attribute.value(), expected));
        }
    }
    return size;
}

Image renderSvg(std::string_view text, const std::string& file, SvgSize size, Scale scale) {
    const double factor = scale == Scale::full ? 1.0 : 0.5;
    // The image has whole pixels but the viewport keeps the exact half: a width of 501 gives 251
    // pixels and a viewport 250.5 wide, so the drawing is not stretched.
    const int width = scale == Scale::full ? size.width : halfUp(size.width);
    const int height = scale == Scale::full ? size.height : halfUp(size.height);

    // The stream reads the caller's buffer without copying it, so text must stay alive until the
    // handle has loaded.
    GPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr));
    GPtr<GFile> base(g_file_new_for_path(file.c_str()));
    GError* error = nullptr;
    GPtr<RsvgHandle> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &error));
    if (!handle) {
        const std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw BakeError(fmt::format("{}: cannot load: {}", file, message));
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, size.width * factor, size.height * factor};
    const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
    cairo_destroy(cr);
    // The surface is a plain cairo pointer, so this path frees it by hand before throwing.
    if (!drawn) {
        const std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        cairo_surface_destroy(surface);
        throw BakeError(fmt::format("{}: cannot render: {}", file, message));
    }

    cairo_surface_flush(surface);
    Image image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by cairo's stride, which may be larger than width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // Each pixel is a native-endian 32-bit word with alpha on top, so shifts work on
            // either byte order: 0x80400000 gives R 64, G 0, B 0, A 128. Colours stay
            // premultiplied, as flatten in video.cpp expects.
            const std::uint32_t argb = row[x];
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(argb >> 16);
            p[1] = static_cast<std::uint8_t>(argb >> 8);
            p[2] = static_cast<std::uint8_t>(argb);
            p[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace quillomer::bake
