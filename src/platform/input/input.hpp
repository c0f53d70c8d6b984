#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/events.hpp"

namespace platform {

class Stage;
class DisplayObject;

// What holds the text focus (a text field): it hears typed text first, and device keys before
// the key listeners do.
class TextReceiver {
  public:
    virtual ~TextReceiver() = default;
    virtual void receiveText(const std::string& text) = 0;
    // True when the key was used.
    virtual bool receiveKey(const KeyEvent& event) = 0;
    // Called when the focus moves elsewhere or is cleared, not when its object is removed.
    virtual void focusLost() = 0;
};

// Raw input is queued (in content units) by the window or the driver and delivered at the start
// of the next frame. Touch goes to the front-most object under the finger first, then to those
// behind it and to the groups that contain them, each once, until a handler returns true.
// A focused finger goes to its object (and bubbles to its ancestors). Taps are separate events.
class Input {
  public:
    explicit Input(Stage& stage);
    ~Input();

    void touchDown(int id, Point content);
    void touchMove(int id, Point content);
    void touchUp(int id, Point content);
    // Losing the window: every finger down gets "cancelled".
    void cancelTouches();
    void key(KeyEvent event);
    void app(AppEvent event);
    void text(std::string utf8);

    // Delivers what was queued since the last frame; at most one "moved" per finger.
    void dispatch(double nowMs);

    // Focus is per finger and dies with its object; null clears it.
    void setFocus(DisplayObject* object, int id);
    [[nodiscard]] DisplayObject* focus(int id) const;
    [[nodiscard]] int fingersDown() const;

    // One object at a time has the text focus; it dies with the object. A touch that begins
    // anywhere but on that object takes the focus away. Null clears it.
    void setTextFocus(DisplayObject* object, TextReceiver* receiver);
    [[nodiscard]] DisplayObject* textFocus() const;

    using KeyListener = std::function<bool(const KeyEvent&)>;
    using AppListener = std::function<void(AppEvent)>;
    // Global listeners; each also dies with its owner. Key listeners are asked newest first
    // until one returns true.
    int addKeyListener(LifeToken owner, KeyListener listener);
    int addAppListener(LifeToken owner, AppListener listener);
    void removeListener(int id);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
