#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {
class App;
}
namespace platform {
class DisplayObject;
class Group;
}  // namespace platform

namespace misc {

// What a menu screen hears from its video: "ready", "ended", or an error with its code.
struct MenuVideoEvent {
    std::string phase;
    std::optional<int> errorCode;
};

// The little a menu screen asks of a video view: load a resource, play, pause, hear its events, hide and go.
// The view is drawn above the screen's objects; its position and scale are those of `object()`.
class MenuVideo {
  public:
    virtual ~MenuVideo() = default;
    [[nodiscard]] virtual platform::DisplayObject* object() const = 0;
    virtual void load(const std::string& file) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void setListener(std::function<void(const MenuVideoEvent&)> listener) = 0;
    // Stops listening and removes the view.
    virtual void remove() = 0;
};

// Makes a view of the given size in a group.
using VideoMaker = std::function<std::unique_ptr<MenuVideo>(app::App&, platform::Group* parent, double w, double h)>;

// The platform's video views.
VideoMaker platformVideos();

// Views that cannot play: each reports an error (code 1) on the frame after it is asked to load.
VideoMaker videosThatFail();

}  // namespace misc
