/*
 * Supplies a small app that the driver can run in place of the game. Its start registers one scene
 * and fades to it; the scene lays out a sheet of paper and three shapes, and gives each shape a
 * touch and a tap listener. The listeners act through the engine's input focus and transitions, so
 * the engine has to outlive the scene.
 */
#include <memory>

#include "drive/app.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/time/transitions.hpp"

namespace drive {
namespace {

using namespace platform;

// Follows the finger that grabbed it and springs back a little when let go; a tap turns it.
void makeDraggable(Engine& engine, DisplayObject& object) {
    // The listeners hold this instead of a plain pointer, so they can tell when the object is gone
    // and do nothing.
    Ref<DisplayObject> self(&object);
    // `grab` lives in the listener between events, which is why the lambda is mutable.
    object.setTouchListener([&engine, self, grab = Point{}](const TouchEvent& e) mutable {
        DisplayObject* o = self.get();
        if (o == nullptr) return false;
        switch (e.phase) {
            case TouchPhase::began:
                engine.input().setFocus(o, e.id);
                // Keeps the finger's distance from the object's position, so it does not jump:
                // grabbed at (470, 690) while at (450, 700), it goes to (580, 810) when the finger
                // reaches (600, 800).
                grab = {e.x - o->x(), e.y - o->y()};
                o->setScale(1.1);
                break;
            case TouchPhase::moved:
                o->setPosition(e.x - grab.x, e.y - grab.y);
                break;
            // A cancelled touch ends the same way, or the focus and the larger size would stay.
            case TouchPhase::ended:
            case TouchPhase::cancelled:
                engine.input().setFocus(nullptr, e.id);
                engine.transitions().to(
                    *o, {.time = 200, .ease = Ease::outBack, .targets = {{Prop::xScale, 1}, {Prop::yScale, 1}}});
                break;
        }
        return true;
    });
    object.setTapListener([&engine, self](const TapEvent&) {
        if (DisplayObject* o = self.get()) {
            // The target counts from the present angle, so taps on a resting shape turn it to 90,
            // then 180.
            engine.transitions().to(
                *o, {.time = 300, .ease = Ease::inOutQuad, .targets = {{Prop::rotation, o->rotation() + 90}}});
        }
        return true;
    });
}

class DemoScene : public Scene {
  public:
    explicit DemoScene(Engine& engine) : engine_(engine) {}

    void create() override {
        Stage& stage = engine_.stage();
        auto* back = stage.create<Rect>(&view(), 1536, 2048);
        // The position is the rectangle's middle, so the paper covers 0 to 1536 by 0 to 2048.
        back->setPosition(768, 1024);
        back->setFill({0.98, 0.93, 0.82});
        back->setName("paper");

        auto* square = stage.create<Rect>(&view(), 300, 300);
        square->setPosition(450, 700);
        square->setFill({0.93, 0.45, 0.35});
        square->setName("square");

        auto* ball = stage.create<Circle>(&view(), 160);
        ball->setPosition(1100, 900);
        ball->setFill({0.35, 0.62, 0.85});
        ball->setName("ball");

        auto* pebble = stage.create<RoundedRect>(&view(), 420, 240, 60);
        pebble->setPosition(768, 1500);
        pebble->setFill({0.55, 0.75, 0.4});
        pebble->setName("pebble");

        // The casts give the list one element type; the paper is left out and stays put.
        for (DisplayObject* o : {static_cast<DisplayObject*>(square), static_cast<DisplayObject*>(ball),
                                 static_cast<DisplayObject*>(pebble)}) {
            makeDraggable(engine_, *o);
        }
    }

  private:
    Engine& engine_;
};

class DemoApp : public App {
  public:
    void start(Engine& engine, const DriveOptions&) override {
        engine.scenes().add(lifetime_.token(), "demo", [&engine] { return std::make_unique<DemoScene>(engine); });
        engine.scenes().gotoScene("demo", {SceneEffect::fade, 300});
    }

  private:
    Lifetime lifetime_;  // of the scene's factory
};

}  // namespace

std::unique_ptr<App> makeDemoApp() {
    return std::make_unique<DemoApp>();
}

}  // namespace drive
