#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/time/transitions.hpp"
#include "platform/window/window.hpp"

namespace platform {
namespace {

void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.key.type = type;
    e.key.keysym.sym = key;
    push(e);
}

TEST(Window, ReadsItsOptionsAmongTheProgramsArguments) {
    const char* argv[] = {"quillomer", "--data-dir", "x", "--size", "300x400", "--fullscreen"};
    const WindowOptions o = WindowOptions::fromArguments(6, argv);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 400);
    const char* bad[] = {"quillomer", "--size", "300by400"};
    EXPECT_EQ(WindowOptions::fromArguments(3, bad).width, 0);
}

// The real window on SDL's windowless driver: its events become input and its close ends the loop.
TEST(Window, TurnsEventsIntoInputAndClosesWithExit) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = Window::open({});
    ASSERT_TRUE(window);
    Engine engine(Services{});
    window->attach(engine.stage());
    const Viewport& v = engine.stage().viewport();
    EXPECT_NEAR(v.pixelWidth * 4.0 / 3.0, v.pixelHeight, 2.0);  // opens 3:4

    // The left half of the content takes touches.
    Rect* left = engine.stage().create<Rect>(nullptr, 768, 2048);
    left->setAnchor(0, 0);
    std::vector<TouchPhase> phases;
    std::vector<Point> points;
    left->setTouchListener([&](const TouchEvent& e) {
        phases.push_back(e.phase);
        points.push_back({e.x, e.y});
        return true;
    });
    std::vector<std::string> keys;
    engine.input().addKeyListener([&](const KeyEvent& e) {
        if (e.phase == KeyPhase::down) keys.push_back(e.name);
        return false;
    });
    std::vector<AppEvent> apps;
    engine.input().addAppListener([&](AppEvent e) { apps.push_back(e); });

    engine.frameEvents().add([&](double) {
        if (engine.frame() == 2) pushMouse(SDL_MOUSEBUTTONDOWN, v.pixelWidth / 4, v.pixelHeight / 2);
        if (engine.frame() == 3) pushMouse(SDL_MOUSEBUTTONUP, v.pixelWidth / 4, v.pixelHeight / 2);
        if (engine.frame() == 4) pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
        if (engine.frame() == 5) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        }
    });
    EXPECT_EQ(window->run(engine), 0);

    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), TouchPhase::began);
    EXPECT_NEAR(points.front().x, 384, 4);  // a quarter across the content
    EXPECT_NEAR(points.front().y, 1024, 4);
    EXPECT_EQ(phases.back(), TouchPhase::ended);
    EXPECT_EQ(keys, std::vector<std::string>{"deleteBack"});
    EXPECT_EQ(apps, (std::vector<AppEvent>{AppEvent::start, AppEvent::exit}));
    EXPECT_LE(engine.frame(), 8);

    // The window shows the very pixels of the offscreen picture.
    left->setFill({0.8, 0.3, 0.1});
    left->setRotation(7);
    const Texture shown = window->picture();
    const Texture offscreen = renderStage(engine.stage(), v.pixelWidth, v.pixelHeight);
    ASSERT_EQ(shown.width, offscreen.width);
    EXPECT_TRUE(shown.pixels == offscreen.pixels);
}

}  // namespace
}  // namespace platform
