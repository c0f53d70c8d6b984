/*
 * Keeps scenes by name, builds them on first use and moves between them one change at a time. A
 * request goes through start, which sends the "will" phases and launches transitions; their
 * completion callbacks end in finish, which sends the "did" phases and turns to a waiting request.
 * A scene that was left stays in the map, hidden, and is reused on the next visit. Removal takes a
 * scene out of the map at once but parks its object until freeRemoved.
 */
#include "platform/scene/scenes.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/system/heap.hpp"
#include "platform/time/transitions.hpp"

namespace platform {

// A change runs on transitions of the scene views: with "fade" the leaving view fades out and then
// the entering one in, half the time each; with "crossFade" the entering view, in front, fades in
// over the leaving one, which stays as it is until the change ends, so the screen never dims
// between two scenes. A change without effect also finishes on the next frame, so no handler runs
// inside the request.
struct Scenes::Impl {
    explicit Impl(Engine& e) : engine(e) {}

    struct Request {
        std::string name;
        SceneChange change;
    };

    // The factory runs only from start, after entries with a dead owner have been dropped.
    struct Registered {
        LifeToken owner;
        Factory make;
    };

    Engine& engine;
    Lifetime lifetime;  // silences the change's callbacks once the manager is gone
    std::map<std::string, Registered> factories;
    std::map<std::string, std::unique_ptr<Scene>> scenes;
    std::vector<std::unique_ptr<Scene>> removed;
    Scene* current = nullptr;
    Scene* leaving = nullptr;  // the scene still on screen while a change is under way
    bool changing = false;
    std::optional<Request> pending;  // asked for during a change; the last request wins

    void start(const std::string& name, SceneChange change);
    Scene& make(const std::string& name);
    void fadeIn(double time);
    void leavingGone();
    void finish();
    void destroy(const std::string& name);
    std::function<void()> guard(std::function<void()> fn) { return guarded<>(lifetime.token(), std::move(fn)); }
};

// Builds the scene and its view but runs no handler: name and view must be set before create,
// which may use both. The view stays invisible until start has set its alpha.
Scene& Scenes::Impl::make(const std::string& name) {
    auto scene = factories.at(name).make();
    scene->name_ = name;
    scene->view_ = engine.stage().create<Group>(&engine.stage().scenesLayer());
    scene->view_->setName("scene " + name);
    scene->view_->setVisible(false);
    Scene& ref = *scene;
    scenes[name] = std::move(scene);
    return ref;
}

void Scenes::Impl::start(const std::string& name, SceneChange change) {
    // This comes before the lookup of built scenes, so a scene whose owner is gone can't be
    // entered again even if its object still exists.
    std::erase_if(factories, [](const auto& entry) { return !entry.second.owner.alive(); });
    if (!factories.contains(name)) {
        std::fprintf(stderr, "WARNING gotoScene: no scene named %s\n", name.c_str());
        return;
    }
    if (current != nullptr && current->name_ == name) return;
    // Set before any handler runs, so a gotoScene from create, show or hide is stored in pending
    // instead of starting a second change inside this one.
    changing = true;
    leaving = current;
    auto found = scenes.find(name);
    const bool fresh = found == scenes.end();
    Scene& entering = fresh ? make(name) : *found->second;
    current = &entering;
    entering.view().toFront();
    entering.view().setAlpha(change.effect == SceneEffect::none ? 1 : 0);
    entering.view().setVisible(true);
    if (fresh) entering.create();
    if (leaving != nullptr) leaving->hide(ScenePhase::will);
    entering.show(ScenePhase::will);

    // A negative time counts as 0. With 500 ms, a fade takes 250 out and 250 in, while a crossFade
    // takes the full 500; a fade with no leaving scene only runs its 250 in.
    const double time = change.effect == SceneEffect::none ? 0 : std::max(0.0, change.time);
    if (change.effect == SceneEffect::fade && leaving != nullptr) {
        TransitionSpec out{.time = time / 2, .targets = {{Prop::alpha, 0}}};
        out.onComplete = guard([this, time] {
            leavingGone();
            fadeIn(time / 2);
        });
        engine.transitions().to(leaving->view(), std::move(out));
        return;
    }
    fadeIn(change.effect == SceneEffect::fade ? time / 2 : time);
}

void Scenes::Impl::fadeIn(double time) {
    // The current scene can be missing here only after removeAll, which resets the change state
    // itself, so there is nothing left to finish.
    if (current == nullptr) return;
    TransitionSpec in{.time = time, .targets = {{Prop::alpha, 1}}};
    in.onComplete = guard([this] { finish(); });
    engine.transitions().to(current->view(), std::move(in));
}

void Scenes::Impl::leavingGone() {
    // Emptied before the handler runs, so the second call, from finish at the end of a fade, finds
    // nothing and hide "did" is not sent twice.
    Scene* gone = std::exchange(leaving, nullptr);
    if (gone == nullptr) return;
    gone->view().setVisible(false);
    gone->view().setAlpha(1);
    gone->hide(ScenePhase::did);
}

void Scenes::Impl::finish() {
    leavingGone();
    // Cleared before show "did", so a gotoScene from that handler starts at once.
    changing = false;
    if (current != nullptr) current->show(ScenePhase::did);
    if (auto next = std::exchange(pending, std::nullopt); next && !changing) start(next->name, next->change);
}

// The scene leaves the map and both pointers before its own destroy handler runs, so lookups from
// that handler no longer find it. Its lifetime ends only after the handler, and an unknown name is
// ignored.
void Scenes::Impl::destroy(const std::string& name) {
    auto it = scenes.find(name);
    if (it == scenes.end()) return;
    std::unique_ptr<Scene> scene = std::move(it->second);
    scenes.erase(it);
    if (current == scene.get()) current = nullptr;
    if (leaving == scene.get()) leaving = nullptr;
    scene->destroy();
    scene->lifetime_.end();
    if (scene->view_ != nullptr && scene->view_->alive()) scene->view_->removeSelf();
    removed.push_back(std::move(scene));
}

Scenes::Scenes(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Scenes::~Scenes() {
    removeAll();
}

// Adding a name again replaces its factory, but a scene already built under that name stays and is
// reused.
void Scenes::add(LifeToken owner, const std::string& name, Factory factory) {
    impl_->factories[name] = {std::move(owner), std::move(factory)};
}

void Scenes::gotoScene(const std::string& name, SceneChange change) {
    if (impl_->changing) {
        impl_->pending = Impl::Request{name, change};
        return;
    }
    impl_->start(name, change);
}

Scene* Scenes::find(const std::string& name) const {
    auto it = impl_->scenes.find(name);
    return it == impl_->scenes.end() ? nullptr : it->second.get();
}

Scene* Scenes::current() const {
    return impl_->current;
}
std::string Scenes::currentName() const {
    return impl_->current != nullptr ? impl_->current->name_ : std::string();
}
bool Scenes::changing() const {
    return impl_->changing;
}

void Scenes::removeHidden() {
    // Names are collected first because destroy erases from the map, which would invalidate the
    // iterator of a running loop.
    std::vector<std::string> hidden;
    for (const auto& [name, scene] : impl_->scenes) {
        if (scene.get() != impl_->current && scene.get() != impl_->leaving) hidden.push_back(name);
    }
    for (const auto& name : hidden) impl_->destroy(name);
}

void Scenes::removeAll() {
    std::vector<std::string> all;
    for (const auto& [name, scene] : impl_->scenes) all.push_back(name);
    for (const auto& name : all) impl_->destroy(name);
    impl_->changing = false;
    impl_->pending.reset();
}

void Scenes::freeRemoved() {
    // Most of the work is skipped on frames without a removal, as trimming the heap each time
    // would be wasteful. The objects must be freed first, or their pages could not be returned.
    if (impl_->removed.empty()) return;
    impl_->removed.clear();
    returnFreePages();
}

}  // namespace platform
