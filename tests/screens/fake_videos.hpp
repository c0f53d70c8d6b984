/*
 * Replaces the menu's videos with plain rects that replay a list of timed events. A test fills the
 * script and passes maker() to the app; each view made from it adds a record to a shared list, and
 * load() starts one timer per step that hands its event to the listener. The test reads the list
 * afterwards to see which files were asked for.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.hpp"
#include "misc/menu_video.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"

namespace menutest {

// Video views that play a script of events after their load, and remember how they were made.
struct FakeVideos {
    struct Made {
        double w = 0, h = 0;
        std::string file;
        platform::Ref<platform::Rect> object;
    };
    struct Step {
        double ms;
        misc::MenuVideoEvent event;
    };
    std::vector<Step> script;
    // Shared by the test, the makers and their views, so records stay readable after a view is
    // gone.
    std::shared_ptr<std::vector<Made>> made = std::make_shared<std::vector<Made>>();

    [[nodiscard]] misc::VideoMaker maker() const {
        // The script is copied when maker() is called, so later changes to it don't reach this
        // maker; the list of records is the same one.
        return [script = script, made = made](app::App& app, platform::Group* parent, double w, double h) {
            return std::unique_ptr<misc::MenuVideo>(std::make_unique<View>(app, parent, w, h, script, made));
        };
    }

  private:
    class View : public misc::MenuVideo {
      public:
        View(app::App& app, platform::Group* parent, double w, double h, std::vector<Step> script,
             std::shared_ptr<std::vector<Made>> made)
            : app_(app), script_(std::move(script)), made_(std::move(made)) {
            auto* box = app.engine().stage().create<platform::Rect>(parent, w, h);
            box->setName("video");
            box_ = box;
            made_->push_back({w, h, "", box});
        }
        ~View() override { View::remove(); }
        [[nodiscard]] platform::DisplayObject* object() const override { return box_.get(); }
        void load(const std::string& file) override {
            // Writes to the newest record, so a view has to be loaded before the next one is made.
            made_->back().file = file;
            // Delays all count from load(). The timers are tied to the box's token, and the
            // listener is looked up when a timer fires, so it may be set after load().
            for (const Step& s : script_)
                app_.engine().timers().start(
                    box_->token(), {.delay = s.ms, .onTick = [this, e = s.event](const platform::TimerEvent&) {
                                        if (listener_) listener_(e);
                                    }});
        }
        void play() override {}
        void pause() override {}
        void setListener(std::function<void(const misc::MenuVideoEvent&)> l) override { listener_ = std::move(l); }
        void remove() override {
            // Cleared before the box goes, so no event reaches the owner during or after the
            // removal.
            listener_ = nullptr;
            if (platform::Rect* b = box_.get()) b->removeSelf();
        }

      private:
        app::App& app_;
        std::vector<Step> script_;
        std::shared_ptr<std::vector<Made>> made_;
        platform::Ref<platform::Rect> box_;
        std::function<void(const misc::MenuVideoEvent&)> listener_;
    };
};

}  // namespace menutest
