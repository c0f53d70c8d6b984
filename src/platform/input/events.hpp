#pragma once

#include <string>

namespace platform {

class DisplayObject;

enum class TouchPhase { began, moved, ended, cancelled };

// One finger's event, in content units. `id` names the finger (the left mouse button is one
// finger); `xStart`, `yStart` is where it went down.
struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    int id = 0;
    double x = 0;
    double y = 0;
    double xStart = 0;
    double yStart = 0;
    double time = 0;                  // ms on the engine clock
    DisplayObject* target = nullptr;  // the object whose listener is being called
};

// Sent after a short, still touch, even when that touch was swallowed or focused.
struct TapEvent {
    double x = 0;
    double y = 0;
    int numTaps = 1;
    DisplayObject* target = nullptr;
};

enum class KeyPhase { down, up };

// Device keys by name: "back", "deleteBack", "escape", letters and the like.
struct KeyEvent {
    std::string name;
    KeyPhase phase = KeyPhase::down;
};

// Typed text, UTF-8, for the object that has the text focus.
struct TextEvent {
    std::string text;
};

enum class AppEvent { start, suspend, resume, exit };

}  // namespace platform
