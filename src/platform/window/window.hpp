#pragma once

#include <memory>
#include <string>

#include "platform/display/texture.hpp"

namespace platform {

class Engine;
class Stage;

struct WindowOptions {
    std::string title = "Quillomer";
    bool fullscreen = false;
    int width = 0;  // pixels; 0: 3:4 and as tall as the desktop allows
    int height = 0;

    // Reads "--fullscreen" and "--size WxH" among the program's arguments; the others are left to
    // the caller.
    static WindowOptions fromArguments(int argc, const char* const* argv);
};

// The desktop window: 3:4 and as large as the desktop allows, sharp on high-DPI screens, its
// picture scaled with it. It runs the engine at a fixed 30 frames a second and turns the mouse,
// touch, keys and window events into input; the app hears "start" in the first frame.
class Window {
  public:
    // Opens the window; without a display it prints one line on standard error and gives null.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Sets the stage's viewport to the window and draws its captures with the window's context.
    void attach(Stage& stage);
    // Runs until the window is closed or the app quits; gives the exit status.
    int run(Engine& engine);
    // Draws the attached stage into the window as a frame of the loop does, only what changed since the last
    // picture (or the whole of it), and reads it back, top-down.
    [[nodiscard]] Texture picture(bool whole = false);
    // How many pictures the loop has put on the screen so far (a still screen adds none).
    [[nodiscard]] long pictures() const;

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
