/*
 * Supplies a menu video that shows nothing and reports an error whenever it is loaded, so a screen
 * can follow its path for a failed video. The maker hands out a new object for each request; the
 * listener has to be set before the error arrives.
 */
#include "screens/menu_video.hpp"

#include "app/app.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"

namespace screens {
namespace {

// A blank, invisible box that answers every load with an error on the next frame.
class FailingVideo : public MenuVideo {
  public:
    FailingVideo(app::App& app, platform::Group* parent, double w, double h) : app_(app) {
        auto* box = app.engine().stage().create<platform::Rect>(parent, w, h);
        box->setVisible(false);
        box->setName("video");
        box_ = box;
    }
    // Named with its class because a destructor does not dispatch to a further override.
    ~FailingVideo() override { FailingVideo::remove(); }

    [[nodiscard]] platform::DisplayObject* object() const override { return box_.get(); }
    void load(const std::string&) override {
        platform::Rect* box = box_.get();
        if (box == nullptr) return;
        // The error goes through a timer, so the listener is not called from inside `load`. It is
        // looked up when the timer fires: one set just after `load` still hears the error, and
        // none is called after `remove`.
        app_.engine().timers().start({.delay = 0,
                                      .onTick =
                                          [this](const platform::TimerEvent&) {
                                              if (listener_) listener_({.phase = "error", .errorCode = 1});
                                          },
                                      .owner = box->token()});
    }
    void play() override {}
    void pause() override {}
    void setListener(std::function<void(const MenuVideoEvent&)> listener) override { listener_ = std::move(listener); }
    // Can be called again, as the destructor does after an explicit call: the emptied reference
    // makes the second one do nothing.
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

}  // namespace

VideoMaker videosThatFail() {
    return [](app::App& app, platform::Group* parent, double w, double h) -> std::unique_ptr<MenuVideo> {
        return std::make_unique<FailingVideo>(app, parent, w, h);
    };
}

}  // namespace screens
