#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    Lifetime test;
    std::vector<std::string> keys;
    engine.input().addKeyListener(test.token(), [&](const KeyEvent& e) {
        if (e.phase == KeyPhase::down) keys.push_back(e.name);
        return false;
    });
    std::vector<AppEvent> apps;
    engine.input().addAppListener(test.token(), [&](AppEvent e) { apps.push_back(e); });

    engine.frameEvents().add(test.token(), [&](double) {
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

    // The window draws straight into itself what changed since its last picture: the pixels of drawing it whole,
    // and those of the offscreen picture but at a few pixels along triangles' edges, which the software GL
    // samples a little otherwise in a window than in a texture.
    left->setFill({0.8, 0.3, 0.1});
    left->setRotation(7);
    const Texture shown = window->picture();
    EXPECT_TRUE(shown.pixels == window->picture(true).pixels);
    const Texture offscreen = renderStage(engine.stage(), v.pixelWidth, v.pixelHeight);
    ASSERT_EQ(shown.width, offscreen.width);
    ASSERT_EQ(shown.pixels.size(), offscreen.pixels.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); i += 4)
        differ += std::equal(&shown.pixels[i], &shown.pixels[i + 3], &offscreen.pixels[i]) ? 0 : 1;
    EXPECT_LT(differ, shown.pixels.size() / 4 / 1000);
}

// The one window open in this process.
SDL_Window* openWindow() {
    SDL_Window* found = nullptr;
    for (Uint32 id = 1; id < 1000 && found == nullptr; ++id) found = SDL_GetWindowFromID(id);
    return found;
}

std::array<int, 3> rgb(const Texture& t, int x, int y) {
    const auto* p = &t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Fixed at a wide window, the screen keeps its edges through every resize: it is fitted into the
// window between black bars, and touches land where its picture shows.
TEST(Window, FitsTheFixedScreenIntoTheWindowAfterEachResize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = Window::open({.width = 480, .height = 320});
    ASSERT_TRUE(window);
    Engine engine(Services{});
    window->attach(engine.stage());
    Viewport& v = engine.stage().viewport();
    v.fixScreen();
    const Bounds screen = v.visibleContent();  // 3072 x 2048: 768 beyond the content area on each side
    ASSERT_LT(screen.xMin, -500);

    // A green plane far beyond the screen, and a red post at its left edge.
    Rect* plane = engine.stage().create<Rect>(nullptr, 20000, 20000);
    plane->setFill({0, 1, 0});
    Rect* post = engine.stage().create<Rect>(nullptr, 200, 2048);
    post->setAnchor(0, 0);
    post->setPosition(screen.xMin, 0);
    post->setFill({1, 0, 0});
    std::vector<Point> downs;  // on the post
    int planeDowns = 0;
    post->setTouchListener([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::began) downs.push_back({e.x, e.y});
        return true;
    });
    plane->setTouchListener([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::began) ++planeDowns;
        return true;
    });

    SDL_Window* sdl = openWindow();
    ASSERT_NE(sdl, nullptr);
    std::vector<Texture> pictures;
    TextureRef capture;
    Lifetime test;
    engine.frameEvents().add(test.token(), [&](double) {
        switch (engine.frame()) {
            case 2:  // taller: bars above and below
                SDL_SetWindowSize(sdl, 300, 600);
                break;
            case 4:
                pictures.push_back(window->picture());
                capture = engine.stage().captureScreen();
                pushMouse(SDL_MOUSEBUTTONDOWN, 10, 300);  // on the post
                pushMouse(SDL_MOUSEBUTTONUP, 10, 300);
                pushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);  // on the bar above it
                pushMouse(SDL_MOUSEBUTTONUP, 10, 20);
                break;
            case 6:
                SDL_SetWindowSize(sdl, 1, 1);
                break;
            case 8:
                SDL_SetWindowSize(sdl, 300, 600);
                break;
            case 10: {
                pictures.push_back(window->picture());
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                push(quit);
                break;
            }
            default:
                break;
        }
    });
    EXPECT_EQ(window->run(engine), 0);

    EXPECT_EQ(v.visibleContent(), screen);
    EXPECT_EQ(planeDowns, 0);  // the bar took nothing
    ASSERT_EQ(downs.size(), 1u);
    const double s = 300 / screen.width();
    EXPECT_NEAR(downs[0].x, screen.xMin + 10 / s, 1 / s);
    EXPECT_NEAR(downs[0].y, (300 - (600 - 2048 * s) / 2) / s, 1 / s);
    ASSERT_EQ(pictures.size(), 2u);
    for (const Texture& shown : pictures) {
        ASSERT_EQ(shown.width, 300);
        ASSERT_EQ(shown.height, 600);
        EXPECT_EQ(rgb(shown, 150, 20), (std::array<int, 3>{0, 0, 0}));   // the bar above
        EXPECT_EQ(rgb(shown, 150, 580), (std::array<int, 3>{0, 0, 0}));  // the bar below
        EXPECT_EQ(rgb(shown, 150, 300), (std::array<int, 3>{0, 255, 0}));
        EXPECT_EQ(rgb(shown, 5, 300), (std::array<int, 3>{255, 0, 0}));  // the screen's edge shows
    }
    EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels);  // down to a pixel and back
    // A capture of the screen leaves the bars out.
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width, 300);
    EXPECT_EQ(capture->height, 200);
    EXPECT_EQ(rgb(*capture, 5, 100), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(rgb(*capture, 150, 0), (std::array<int, 3>{0, 255, 0}));
}

}  // namespace
}  // namespace platform
