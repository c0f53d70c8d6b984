/*
 * Reads the display tree for the driver, as a JSON list that describes each object or as pointers
 * to those that can be touched. Both go through `walkBelowRoot`, which visits a parent before its
 * children and siblings in child order. The JSON list is flat, so its order together with each
 * entry's `depth` is what lets a reader rebuild the hierarchy. `shown` decides visibility for
 * both, so they agree on what counts as hidden.
 */
#include "drive/tree.hpp"

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/display/text_field.hpp"
#include "platform/video/video.hpp"
#include "platform/web/web_view.hpp"

namespace drive {
namespace {

using platform::DisplayObject;
using platform::Group;

const char* kindName(DisplayObject::Kind kind) {
    switch (kind) {
        case DisplayObject::Kind::group:
            return "group";
        case DisplayObject::Kind::image:
            return "image";
        case DisplayObject::Kind::sprite:
            return "sprite";
        case DisplayObject::Kind::rect:
            return "rect";
        case DisplayObject::Kind::roundedRect:
            return "roundedRect";
        case DisplayObject::Kind::circle:
            return "circle";
        case DisplayObject::Kind::line:
            return "line";
        case DisplayObject::Kind::polygon:
            return "polygon";
        case DisplayObject::Kind::text:
            return "text";
        case DisplayObject::Kind::emitter:
            return "emitter";
        case DisplayObject::Kind::video:
            return "video";
        case DisplayObject::Kind::web:
            return "web";
    }
    // Reached by a kind that has no case above, so a newly added kind is still listed, under this
    // general name.
    return "object";
}

// Objects whose fill is their colour; on any other it is a tint, told only when it tints.
bool filledByColour(DisplayObject::Kind kind) {
    using Kind = DisplayObject::Kind;
    return kind == Kind::rect || kind == Kind::roundedRect || kind == Kind::circle || kind == Kind::polygon ||
           kind == Kind::text;
}

// A sheet's picture as an image names it, without the size suffix.
std::string sheetName(const platform::ImageSheet& sheet, const std::string& suffix) {
    std::filesystem::path file = sheet.file();
    const std::string stem = file.stem().string();
    if (!suffix.empty() && stem.ends_with(suffix))
        file.replace_filename(stem.substr(0, stem.size() - suffix.size()) + file.extension().string());
    return file.string();
}

// The visitor is passed by reference through the recursion, so one visitor with its state serves
// the whole walk. The cast to `Group` relies on the kind being `group` just for objects of that
// class.
template <typename Visit>
void walk(DisplayObject& object, int depth, Visit& visit) {
    visit(object, depth);
    if (object.kind() != DisplayObject::Kind::group) return;
    auto& group = static_cast<Group&>(object);
    for (std::size_t i = 0; i < group.numChildren(); ++i) walk(group.child(i), depth + 1, visit);
}

// The root itself is not visited; its direct children have depth 0.
template <typename Visit>
void walkBelowRoot(platform::Stage& stage, Visit visit) {
    Group& root = stage.root();
    for (std::size_t i = 0; i < root.numChildren(); ++i) walk(root.child(i), 0, visit);
}

}  // namespace

// Three decimals: 0.12345 becomes 123.45, rounds to 123 and comes back as 0.123.
double rounded(double value) {
    return std::round(value * 1000) / 1000;
}

// Each alpha is tested by itself, not multiplied: 0.5 inside 0.5 counts as shown, while a single 0
// anywhere up the chain hides everything below it. Place and size play no part, so an object
// outside the screen can count as shown.
bool shown(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->visible() || o->alpha() <= 0) return false;
    }
    return true;
}

nlohmann::json describeTree(platform::Stage& stage) {
    auto objects = nlohmann::json::array();
    const std::string& suffix = stage.imageSuffix();
    // Hidden objects are listed too, with `shown` false; a reader who wants what is on screen has
    // to filter.
    walkBelowRoot(stage, [&](DisplayObject& o, int depth) {
        nlohmann::json entry{{"kind", kindName(o.kind())}, {"depth", depth}};
        const auto b = o.contentBounds();
        // An object with empty bounds gets null in place of the four numbers xMin, yMin, xMax,
        // yMax.
        entry["bounds"] = b.empty()
                              ? nlohmann::json(nullptr)
                              : nlohmann::json{rounded(b.xMin), rounded(b.yMin), rounded(b.xMax), rounded(b.yMax)};
        entry["x"] = rounded(o.x());
        entry["y"] = rounded(o.y());
        entry["xScale"] = rounded(o.xScale());
        entry["yScale"] = rounded(o.yScale());
        entry["rotation"] = rounded(o.rotation());
        entry["alpha"] = rounded(o.alpha());
        entry["shown"] = shown(o);
        const platform::Color& fill = o.fill();
        // White leaves a picture's colours alone, so a white image gets no `fill` while a white
        // rect gets [1, 1, 1]. The fill's own alpha is not reported.
        const bool tinted = fill.r != 1 || fill.g != 1 || fill.b != 1;
        if (o.kind() != DisplayObject::Kind::group && (filledByColour(o.kind()) || tinted))
            entry["fill"] = {rounded(fill.r), rounded(fill.g), rounded(fill.b)};
        // The casts from here on are separate tests, not a chain, because they ask for the class
        // and not the kind. Where an object passes two of them, the later one overwrites keys they
        // share, such as `frame` or `text`.
        if (const auto* image = dynamic_cast<const platform::Image*>(&o)) {
            if (!image->file().empty()) entry["image"] = image->file();
            if (image->sheet() != nullptr) {
                entry["sheet"] = sheetName(*image->sheet(), suffix);
                entry["frame"] = image->frame();
            }
        }
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&o)) {
            // Without a sheet the `sheet` key is left out, but the sequence and frame are still
            // written.
            if (sprite->sheet() != nullptr) entry["sheet"] = sheetName(*sprite->sheet(), suffix);
            entry["sequence"] = sprite->sequence();
            entry["frame"] = sprite->sheetFrame();
        }
        if (const auto* text = dynamic_cast<const platform::Text*>(&o)) entry["text"] = text->text();
        if (const auto* video = dynamic_cast<const platform::VideoView*>(&o)) {
            entry["video"] = video->source();
            entry["playing"] = video->isPlaying();
            entry["position"] = rounded(video->position());
        }
        if (const auto* web = dynamic_cast<const platform::WebView*>(&o)) {
            entry["web"] = web->url();
            entry["loaded"] = !web->bands().empty();
            entry["scroll"] = rounded(web->scroll());
        }
        if (const auto* field = dynamic_cast<const platform::TextField*>(&o)) {
            entry["text"] = field->text();
            entry["focused"] = field->hasFocus();
        }
        // Unnamed objects have no `name` key at all, so look it up with that in mind.
        if (!o.name().empty()) entry["name"] = o.name();
        objects.push_back(std::move(entry));
    });
    return objects;
}

// The pointers are borrowed from the stage and hold only while the objects exist, so gather them
// anew after the game has run on. The last entry is the frontmost.
std::vector<DisplayObject*> touchables(platform::Stage& stage) {
    std::vector<DisplayObject*> out;
    walkBelowRoot(stage, [&](DisplayObject& o, int) {
        if ((o.touchListener() || o.tapListener()) && shown(o)) out.push_back(&o);
    });
    return out;
}

}  // namespace drive
