/*
 * Gives a menu screen two interchangeable videos, one that drives a platform view and one that
 * fails its loads. The screen gets a maker and sees only the common interface, so its error path
 * can be exercised without a broken file. Both kinds hold their display object through a reference
 * that they check before use, so a load, play or pause after removal does nothing and the object
 * reads as null.
 */
#include "misc/menu_video.hpp"

#include "app/app.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/video/video.hpp"

namespace misc {
namespace {

// A blank, invisible box that answers every load with an error on the next frame.
class FailingVideo : public MenuVideo {
  public:
    FailingVideo(app::App& app, platform::Group* parent, double w, double h) : app_(app) {
        // The box has the size asked for, so the screen can place and scale it as it would a real
        // view.
        auto* box = app.engine().stage().create<platform::Rect>(parent, w, h);
        box->setVisible(false);
        box->setName("video");
        box_ = box;
    }
    // Removal may already have been asked for; the second run finds no box and changes nothing.
    ~FailingVideo() override { FailingVideo::remove(); }

    [[nodiscard]] platform::DisplayObject* object() const override { return box_.get(); }
    void load(const std::string&) override {
        platform::Rect* box = box_.get();
        if (box == nullptr) return;
        // Even with delay 0 the error comes from a timer tick, not from inside `load`, so the
        // caller finishes its own set-up first.
        app_.engine().timers().start(box->token(), {.delay = 0, .onTick = [this](const platform::TimerEvent&) {
                                                        if (listener_) listener_({.phase = "error", .errorCode = 1});
                                                    }});
    }
    void play() override {}
    void pause() override {}
    void setListener(std::function<void(const MenuVideoEvent&)> listener) override { listener_ = std::move(listener); }
    void remove() override {
        listener_ = nullptr;
        if (platform::Rect* box = box_.get()) box->removeSelf();
        box_ = {};
    }

  private:
    app::App& app_;
    platform::Ref<platform::Rect> box_;
    std::function<void(const MenuVideoEvent&)> listener_;
};

// A platform view, its events told in the menu's words.
class PlatformVideo : public MenuVideo {
  public:
    PlatformVideo(app::App& app, platform::Group* parent, double w, double h)
        : view_(app.engine().videos().create(parent, w, h)) {
        // Without a view, this object still exists but its methods do nothing and no event
        // arrives, so callers must allow for a null `object()`.
        if (platform::VideoView* v = view_.get()) v->setName("video");
    }
    ~PlatformVideo() override { PlatformVideo::remove(); }

    [[nodiscard]] platform::DisplayObject* object() const override { return view_.get(); }
    void load(const std::string& file) override {
        if (platform::VideoView* v = view_.get()) v->load(file);
    }
    void play() override {
        if (platform::VideoView* v = view_.get()) v->play();
    }
    void pause() override {
        if (platform::VideoView* v = view_.get()) v->pause();
    }
    void setListener(std::function<void(const MenuVideoEvent&)> listener) override {
        platform::VideoView* v = view_.get();
        if (v == nullptr) return;
        // The callback owns the listener and does not capture this object; it is registered under
        // the view's token.
        v->setListener(
            [listener = std::move(listener)](const platform::VideoEvent& e) {
                if (!listener) return;
                // Only a failure carries a code, so a listener can recognise one by the code
                // alone, as the splash does.
                switch (e.phase) {
                    case platform::VideoPhase::ready:
                        return listener({.phase = "ready"});
                    case platform::VideoPhase::ended:
                        return listener({.phase = "ended"});
                    case platform::VideoPhase::failed:
                        return listener({.phase = "error", .errorCode = e.errorCode});
                }
            },
            v->token());
    }
    void remove() override {
        if (platform::VideoView* v = view_.get()) {
            // The listener goes first, so that nothing set off by the removal is told to the
            // screen.
            v->clearListener();
            v->removeSelf();
        }
        view_ = {};
    }

  private:
    platform::Ref<platform::VideoView> view_;
};

}  // namespace

// Returns a maker, not a video: no view exists until a screen calls it with its group and size.
VideoMaker platformVideos() {
    return [](app::App& app, platform::Group* parent, double w, double h) -> std::unique_ptr<MenuVideo> {
        return std::make_unique<PlatformVideo>(app, parent, w, h);
    };
}

VideoMaker videosThatFail() {
    return [](app::App& app, platform::Group* parent, double w, double h) -> std::unique_ptr<MenuVideo> {
        return std::make_unique<FailingVideo>(app, parent, w, h);
    };
}

}  // namespace misc
