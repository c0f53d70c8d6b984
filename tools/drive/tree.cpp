#include "drive/tree.hpp"

#include <cmath>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/display/text_field.hpp"
#include "platform/video/video.hpp"
#include "platform/web/web_view.hpp"

namespace drive {
namespace {

using platform::DisplayObject;
using platform::Group;

// Thousandths are plenty for a reader and keep answers free of floating-point noise.
double rounded(double v) {
    return std::round(v * 1000) / 1000;
}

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
    return "object";
}

template <typename Visit>
void walk(DisplayObject& object, int depth, Visit& visit) {
    visit(object, depth);
    if (object.kind() != DisplayObject::Kind::group) return;
    auto& group = static_cast<Group&>(object);
    for (std::size_t i = 0; i < group.numChildren(); ++i) walk(group.child(i), depth + 1, visit);
}

template <typename Visit>
void walkBelowRoot(platform::Stage& stage, Visit visit) {
    Group& root = stage.root();
    for (std::size_t i = 0; i < root.numChildren(); ++i) walk(root.child(i), 0, visit);
}

}  // namespace

bool shown(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->visible() || o->alpha() <= 0) return false;
    }
    return true;
}

nlohmann::json describeTree(platform::Stage& stage) {
    auto objects = nlohmann::json::array();
    walkBelowRoot(stage, [&](DisplayObject& o, int depth) {
        nlohmann::json entry{{"kind", kindName(o.kind())}, {"depth", depth}};
        const auto b = o.contentBounds();
        entry["bounds"] = b.empty()
                              ? nlohmann::json(nullptr)
                              : nlohmann::json{rounded(b.xMin), rounded(b.yMin), rounded(b.xMax), rounded(b.yMax)};
        entry["rotation"] = rounded(o.rotation());
        entry["shown"] = shown(o);
        if (const auto* image = dynamic_cast<const platform::Image*>(&o); image != nullptr && !image->file().empty()) {
            entry["image"] = image->file();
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
        if (!o.name().empty()) entry["name"] = o.name();
        objects.push_back(std::move(entry));
    });
    return objects;
}

std::vector<DisplayObject*> touchables(platform::Stage& stage) {
    std::vector<DisplayObject*> out;
    walkBelowRoot(stage, [&](DisplayObject& o, int) {
        if ((o.touchListener() || o.tapListener()) && shown(o)) out.push_back(&o);
    });
    return out;
}

}  // namespace drive
