#pragma once

#include <functional>

namespace platform {
class Group;
}

namespace app {

// The catalogue of the maker's other apps as the scene flow and the home screen reach it: its
// start, its end at exit, and the home card it owns.
class MoreAppsFile {
  public:
    virtual ~MoreAppsFile() = default;
    virtual void init() = 0;
    virtual void destroy() = 0;
    // Loads the catalogue and, when it yields a featured app, builds the card and then calls back.
    virtual void loadMoreAppsIcon(std::function<void()> callback = {}) = 0;
    virtual void hideMoreAppsIcon() = 0;
    virtual void alphaMoreAppsIcon(double alpha) = 0;
};

// What a scene offers the home card: whether it may be built, and shown and tapped, now, and the
// group a gate opens in. A scene without it allows the card.
class MoreAppsIconHost {
  public:
    virtual ~MoreAppsIconHost() = default;
    [[nodiscard]] virtual bool getAllowCreateMoreAppsIcon() const = 0;
    [[nodiscard]] virtual bool getAllowMoreAppsIcon() const = 0;
    [[nodiscard]] virtual platform::Group& getScreenGroup() const = 0;
};

}  // namespace app
