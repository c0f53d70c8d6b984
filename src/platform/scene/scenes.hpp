#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/lifetime.hpp"
#include "platform/display/group.hpp"

namespace platform {

class Engine;

enum class ScenePhase { will, did };
enum class SceneEffect { none, fade, crossFade };

// A screen. The manager calls create once, then show and hide twice each (before and after the
// transition), then destroy when the scene is removed. Everything the scene made lives under
// `view()` or is owned by the scene object, and dies with it.
class Scene {
  public:
    virtual ~Scene() = default;
    virtual void create() {}
    virtual void show(ScenePhase) {}
    virtual void hide(ScenePhase) {}
    virtual void destroy() {}

    [[nodiscard]] Group& view() const { return *view_; }
    [[nodiscard]] const std::string& sceneName() const { return name_; }
    [[nodiscard]] LifeToken token() const { return lifetime_.token(); }

  private:
    friend class Scenes;
    Group* view_ = nullptr;
    std::string name_;
    Lifetime lifetime_;
};

struct SceneChange {
    SceneEffect effect = SceneEffect::none;
    double time = 0;  // ms
};

// Scenes by name. The entering scene is already the current one during its create and its show
// "will". "fade" shows one after the other, "crossFade" both at once.
class Scenes {
  public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    explicit Scenes(Engine& engine);
    ~Scenes();

    // Registers a scene by name. The factory dies with its owner: from then on the name is unknown.
    void add(LifeToken owner, const std::string& name, Factory factory);
    void gotoScene(const std::string& name, SceneChange change = {});
    [[nodiscard]] Scene* find(const std::string& name) const;
    [[nodiscard]] Scene* current() const;
    [[nodiscard]] std::string currentName() const;
    [[nodiscard]] bool changing() const;
    // Destroys every scene that is not showing.
    void removeHidden();
    // Destroys all scenes (at exit).
    void removeAll();
    // Frees the scene objects destroyed during the frame; a scene may remove itself from its own
    // callback, so its object outlives the call. The engine calls this at the end of a frame.
    void freeRemoved();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
